#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Text helpers that never consult the process's locale. The host owns the locale, and under one with a decimal
/// comma the C library would read "0.05" as 0.
namespace sys {

/// Copies as much of `text` as fits, followed by one NUL. Nothing is written behind the NUL, so `destination` may
/// name more room than a host's buffer has as long as the text is short.
void copyText(std::span<char> destination, std::string_view text);

/// Compares ASCII letters without regard to case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

/// Reads the decimal number at the start of `text`, after white space, and ignores what follows it.
/// "inf" and "nan" are numbers, and a number too large for a float is infinite.
std::optional<float> parseFloat(std::string_view text);

/// Reads integers separated by single commas until one is missing, and answers how many it stored.
/// A number beyond the range of an int gives the nearest limit.
std::size_t parseInts(std::string_view text, std::span<int> values);

/// What printf's "%<width>.<decimals>f" gives in the C locale.
std::string formatFixed(float value, int width, int decimals);

/// `text` with every byte that is not part of valid UTF-8 read as Latin-1, which is what a stray accented letter
/// most likely is.
std::string toValidUtf8(std::string_view text);

/// Appends one code point below U+10000.
void appendUtf8(std::string& text, char16_t codePoint);

} // namespace sys
