// The services that need no window.

#include <pthread.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <thread>

#include "platform/system/Alert.h"
#include "platform/system/CodePage.h"
#include "platform/system/Text.h"
#include "platform/system/Thread.h"

namespace sys {

void showNativeAlert(const char* text, const char* caption) {
    std::string line = std::string(caption) + ": " + text;
    // Keeps an alert of several lines on one line of stderr.
    std::ranges::replace(line, '\n', ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string ansiToUtf8(std::string_view ansi) {
    // Windows-1252 is Latin-1 but for these, from 0x80 on.
    constexpr std::u16string_view kExtras = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
    static_assert(kExtras.size() == 32);
    std::string utf8;
    for (const char character : ansi) {
        const auto byte = static_cast<unsigned char>(character);
        // Byte 0x80 takes entry 0, the euro sign, while 0xE9 is already the code point of é. The
        // escaped entries in the table map to themselves.
        appendUtf8(utf8, byte >= 0x80 && byte < 0xA0 ? kExtras[byte - 0x80] : byte);
    }
    return utf8;
}

// Finds the byte for a character by converting each of the upper 128 bytes to UTF-8 and comparing.
// A character without a match becomes a single question mark.
std::string utf8ToAnsi(std::string_view utf8) {
    const std::string valid = toValidUtf8(utf8);
    std::string ansi;
    for (std::string_view rest = valid; !rest.empty();) {
        // The leading one bits of the first byte give the length: 0xC3 has two, ASCII has none and
        // counts as 1. The text must be valid UTF-8 for this, or the step forward could pass its
        // end.
        const int length = std::max(std::countl_one(static_cast<unsigned char>(rest.front())), 1);
        char match = length == 1 ? rest.front() : '?';
        for (int code = 0x80; length > 1 && code <= 0xFF; ++code) {
            const auto byte = static_cast<char>(code);
            if (rest.starts_with(ansiToUtf8({&byte, 1})))
                match = byte;
        }
        ansi += match;
        rest.remove_prefix(length);
    }
    return ansi;
}

std::uintptr_t currentThreadId() {
    return pthread_self();
}

void sleepBriefly() {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}

} // namespace sys
