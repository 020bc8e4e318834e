/*
 * Checks the CAST-256 decryption at two levels: single blocks of 32-bit words against the
 * published vectors, then byte streams of any length. Only deciphering is exercised, so the
 * expected plain text is given or derived from another call.
 */
#include <gtest/gtest.h>

#include "uidesc/Cast256Key.h"

namespace {

std::string decipher(const Cast256Key& key, const std::string& bytes) {
    std::string out;
    decipherStream(key, bytes, out);
    return out;
}

TEST(Cipher, GivesTheAnswersOfRfc2612) {
    const struct {
        std::vector<std::uint32_t> key;
        Cast256Block enciphered;
    } cases[] = {
        {{0x2342bb9e, 0xfa38542c, 0x0af75647, 0xf29f615d}, {0xc842a089, 0x72b43d20, 0x836c91d1, 0xb7530f6b}},
        {{0x2342bb9e, 0xfa38542c, 0xbed0ac83, 0x940ac298, 0xbac77a77, 0x17942863},
         {0x1b386c02, 0x10dcadcb, 0xdd0e41aa, 0x08a7a7e8}},
        {{0x2342bb9e, 0xfa38542c, 0xbed0ac83, 0x940ac298, 0x8d7c47ce, 0x26490846, 0x1cc1b513, 0x7ae6b604},
         {0x4f6a2038, 0x286897b9, 0xc9870136, 0x553317fa}},
    };
    // Taken by value, because the block is decrypted in place and the cases are constant.
    for (auto [key, block] : cases) {
        Cast256Schedule schedule;
        // The schedule wants the key's length in bits: 4, 6 and 8 words make 128, 192 and 256.
        cast256KeySchedule(key.data(), static_cast<int>(key.size()) * 32, schedule);
        cast256DecryptBlock(block, block, schedule);
        // The vectors all encipher a block of zeros, which is what a new block holds.
        EXPECT_EQ(block, Cast256Block{}) << key.size() * 32 << " bits";
    }
}

TEST(Cipher, ReadsStreamsBigEndianInWholeBlocks) {
    const Cast256Key key(keyFromHex("000102030405060708090A0b0c0d0e0f").data());
    const std::string block = "\xec\x62\x99\xab\x61\xb8\x0d\x5d\xeb\xa4\x81\x32\xdb\x1d\x82\xb0";
    // The length is given because the text begins with a zero byte, at which a plain literal would
    // end.
    const std::string plain("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    EXPECT_EQ(decipher(key, ""), "");
    // Equal blocks give equal text, so no block depends on the one before it.
    EXPECT_EQ(decipher(key, block + block), plain + plain);
    // A short last block is filled up with zero bytes: one 'x' deciphers like 'x' and 15 zeros,
    // and yields 16 bytes.
    EXPECT_EQ(decipher(key, block + 'x'), plain + decipher(key, 'x' + std::string(15, '\0')));
    EXPECT_EQ(decipher(Cast256Key(nullptr), block), decipher(Cast256Key(kDefaultCipherKey.data()), block));
}

} // namespace
