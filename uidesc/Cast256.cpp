/*
 * Expands a key into twelve round records and deciphers 16-byte blocks with them. The key schedule
 * runs the cipher's own three round functions over eight words, and keeps four rotations and four
 * masks after each pair of octaves. Decryption walks those records from the last to the first. The
 * stream function packs bytes into big-endian words before each block and unpacks them after it.
 */
#include "uidesc/Cast256.h"

#include <algorithm>
#include <bit>

#include "uidesc/Cast256Boxes.h"

namespace {

using Word = std::uint32_t;

/// Rotates `word` and looks each of its bytes up in a box, the most significant in the first.
std::array<Word, 4> substitute(Word word, Word rotation) {
    word = std::rotl(word, static_cast<int>(rotation));
    return {kCast256Boxes[0][word >> 24], kCast256Boxes[1][word >> 16 & 0xFF], kCast256Boxes[2][word >> 8 & 0xFF],
            kCast256Boxes[3][word & 0xFF]};
}

Word f1(Word data, Word rotation, Word mask) {
    const auto [a, b, c, d] = substitute(mask + data, rotation);
    return ((a ^ b) - c) + d;
}

Word f2(Word data, Word rotation, Word mask) {
    const auto [a, b, c, d] = substitute(mask ^ data, rotation);
    return ((a - b) + c) ^ d;
}

Word f3(Word data, Word rotation, Word mask) {
    const auto [a, b, c, d] = substitute(mask - data, rotation);
    return ((a + b) ^ c) - d;
}

} // namespace

void cast256KeySchedule(const std::uint32_t* keyWords, int keyBits, Cast256Schedule& schedule) {
    // A key shorter than 256 bits leaves the remaining words zero: 128 bits fill four of the
    // eight.
    std::array<Word, 8> kappa{};
    std::copy_n(keyWords, keyBits / 32, kappa.begin());

    // The RFC's tables Tm and Tr are arithmetic progressions, used in order.
    Word mask = 0x5A827999, rotation = 19;
    const auto forwardOctave = [&] {
        for (int step = 0; step < 8; ++step) {
            constexpr std::array kFunctions{f1, f2, f3};
            // Step 0 changes word 6 from word 7, and step 6 word 0 from word 1. Step 7 wraps
            // round: (14 - 7) % 8 is 7, so word 7 changes from word 0.
            kappa[(14 - step) % 8] ^= kFunctions[step % 3](kappa[7 - step], rotation, mask);
            mask += 0x6ED9EBA1;
            rotation = (rotation + 17) % 32;
        }
    };

    for (Cast256QuadRound& round : schedule) {
        forwardOctave();
        forwardOctave();
        const auto [A, B, C, D, E, F, G, H] = kappa;
        round = {.rotations = {A % 32, C % 32, E % 32, G % 32}, .masks = {H, F, D, B}};
    }
}

void cast256DecryptBlock(const Cast256Block& in, Cast256Block& out, const Cast256Schedule& schedule) {
    auto [A, B, C, D] = in;
    for (int round = 11; round >= 6; --round) {
        const auto& [r, m] = schedule[round];
        C ^= f1(D, r[0], m[0]);
        B ^= f2(C, r[1], m[1]);
        A ^= f3(B, r[2], m[2]);
        D ^= f1(A, r[3], m[3]);
    }
    // The lower six records take their four steps in the opposite order. XOR undoes itself only if
    // the word that a step reads is in the same state as when enciphering.
    for (int round = 5; round >= 0; --round) {
        const auto& [r, m] = schedule[round];
        D ^= f1(A, r[3], m[3]);
        A ^= f3(B, r[2], m[2]);
        B ^= f2(C, r[1], m[1]);
        C ^= f1(D, r[0], m[0]);
    }
    out = {A, B, C, D};
}

void cast256DecryptBlocks(const Cast256Schedule& schedule, std::string_view in, std::string& out) {
    constexpr int kBlockBytes = sizeof(Cast256Block);
    // The output grows by whole blocks, so 20 bytes in append 32.
    for (std::size_t at = 0; at < in.size(); at += kBlockBytes) {
        char bytes[kBlockBytes] = {};
        in.copy(bytes, kBlockBytes, at);
        Cast256Block block{};
        for (int i = 0; i < kBlockBytes; ++i)
            block[i / 4] = block[i / 4] << 8 | static_cast<unsigned char>(bytes[i]);
        cast256DecryptBlock(block, block, schedule);
        for (int i = 0; i < kBlockBytes; ++i)
            out += static_cast<char>(block[i / 4] >> (24 - i % 4 * 8));
    }
}
