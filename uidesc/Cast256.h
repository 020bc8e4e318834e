#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// CAST-256 (RFC 2612), in the direction that the product needs. Words are big-endian, as in the RFC.

using Cast256Block = std::array<std::uint32_t, 4>;

struct Cast256QuadRound {
    std::array<std::uint32_t, 4> rotations, masks;
};

using Cast256Schedule = std::array<Cast256QuadRound, 12>;

/// `keyBits` is a multiple of 32 up to 256.
void cast256KeySchedule(const std::uint32_t* keyWords, int keyBits, Cast256Schedule& schedule);

/// `in` and `out` may be the same block. With the schedule's rounds reversed, this enciphers.
void cast256DecryptBlock(const Cast256Block& in, Cast256Block& out, const Cast256Schedule& schedule);

/// Runs cast256DecryptBlock over all of `in`, each block by itself, and appends to `out`.
/// A short last block is filled with zeros.
void cast256DecryptBlocks(const Cast256Schedule& schedule, std::string_view in, std::string& out);

/// The four words of a 128-bit key written as 32 hexadecimal digits.
constexpr Cast256Block keyFromHex(std::string_view digits) {
    Cast256Block words{};
    for (std::size_t i = 0; i < 32; ++i) {
        const char digit = digits.at(i);
        words[i / 8] = words[i / 8] << 4 | (digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10);
    }
    return words;
}
