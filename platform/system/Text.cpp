/*
 * Reads and writes numbers as text, and checks, repairs and builds UTF-8. Both parsers pass their
 * input through startOfNumber, leave the digits to std::from_chars and turn its range errors into
 * limits. toValidUtf8 walks its input by sequenceLength and hands each byte that starts no valid
 * sequence to appendUtf8. Nothing is kept between calls.
 */
#include "platform/system/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace sys {
namespace {

/// Drops what the C library's readers accept before a number and std::from_chars does not.
std::string_view startOfNumber(std::string_view text) {
    // In text that is all white space the search gives npos, which min turns into the full length.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    // "+-5" keeps its plus and so stays invalid; without the second test it would be read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

/// Length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    // The text must not be empty.
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80)
        return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Leads below 0xC2 are continuation bytes or could only start overlong pairs, so the check
    // further down needs no case for length 2.
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length)
        return 0;
    // The mask keeps the lead's payload bits. E2 82 AC has length 3 and mask 0x0F: 2, then 0x82,
    // then 0x20AC.
    char32_t codePoint = lead & (0x7Fu >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return overlong || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

} // namespace

void copyText(std::span<char> destination, std::string_view text) {
    // With no room even for the NUL, size() - 1 would wrap around.
    if (destination.empty())
        return;
    const std::size_t length = std::min(text.size(), destination.size() - 1);
    // Unlike a copy, move allows the text to overlap the destination.
    std::char_traits<char>::move(destination.data(), text.data(), length);
    destination[length] = '\0';
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::optional<float> parseFloat(std::string_view text) {
    text = startOfNumber(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // from_chars leaves the value untouched here, so it is chosen by hand: "1e-999" gives 0 and
    // "-1e999" minus infinity.
    if (error == std::errc::result_out_of_range) {
        // The number is too small rather than too large when it has a minus other than its sign: the exponent's.
        const bool tiny = std::find(text.data() + 1, end, '-') != end;
        value = tiny ? 0 : std::numeric_limits<double>::infinity();
        value = text.starts_with('-') ? -value : value;
    }
    return static_cast<float>(value);
}

std::size_t parseInts(std::string_view text, std::span<int> values) {
    std::size_t count = 0;
    while (count < values.size()) {
        text = startOfNumber(text);
        // On failure the element keeps its old value, so those from the returned count on are
        // unchanged.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), values[count]);
        if (error == std::errc::invalid_argument)
            break;
        // The end still lies behind all the digits, so reading goes on: "99999999999,5" stores the
        // largest int and then 5.
        if (error == std::errc::result_out_of_range)
            values[count] = text.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        ++count;
        text.remove_prefix(end - text.data());
        // White space is skipped before a number but not before a comma: "1, 2" gives two numbers,
        // "1 ,2" one.
        if (!text.starts_with(','))
            break;
        text.remove_prefix(1);
    }
    return count;
}

std::string formatFixed(float value, int width, int decimals) {
    constexpr int kRoomBeforeDecimals = 41; // a sign, the 39 digits of the largest float and the point
    std::string text(kRoomBeforeDecimals + decimals, ' ');
    // The buffer fits any float, so the result needs no error check. 3.14159 with width 6 and 2
    // decimals gives "3.14", then two spaces in front.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value),
                                      std::chars_format::fixed, decimals);
    text.resize(result.ptr - text.data());
    if (std::ssize(text) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string toValidUtf8(std::string_view text) {
    std::string valid;
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length > 0)
            valid += text.substr(0, length);
        else
            appendUtf8(valid, static_cast<unsigned char>(text.front()));
        // After a bad byte only that byte is dropped, so a valid sequence right behind it is still
        // found. A lone E9 becomes C3 A9.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return valid;
}

void appendUtf8(std::string& text, char16_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | codePoint >> 6);
    } else {
        // 0x20AC takes this path and gives E2, 82 and, from the last line, AC.
        text += static_cast<char>(0xE0 | codePoint >> 12);
        text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
}

} // namespace sys
