/*
 * Checks the conversions of numbers and text, above all for malformed or overflowing input, and
 * the lookup of embedded bitmaps by number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/CBitmap.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "platform/system/Text.h"

namespace {

TEST(Text, ReadsNumbersAsTheCLibraryWouldInItsOwnLocale) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.05", 0.05f}, {" \t+1e3 Hz", 1000}, {"-.5x", -0.5f}, {"3,25", 3},  {"1e999", INFINITY},
        {"1e-999", 0},   {"-1e60", -INFINITY}, {"", {}},        {"dB 3", {}}, {"+-3", {}},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(sys::parseFloat(text), want) << text;

    // The sevens show what was written: the large number is cut to INT_MAX, -2 follows, and the x
    // ends the reading before the 4.
    std::array values{7, 7, 7, 7};
    EXPECT_EQ(sys::parseInts("99999999999, -2,x,4", values), 2u);
    EXPECT_EQ(values, (std::array{INT_MAX, -2, 7, 7}));
}

TEST(Text, WritesNumbersAsPrintfWould) {
    EXPECT_EQ(sys::formatFixed(5, 2, 0), " 5");
    EXPECT_EQ(sys::formatFixed(-3.449f, 2, 1), "-3.4");
    // A sign, 39 digits, the point and 2 decimals make 43 characters.
    EXPECT_EQ(sys::formatFixed(-3.4e38f, 2, 2).size(), 43u);
}

TEST(Text, RepairsInvalidUtf8) {
    EXPECT_EQ(sys::toValidUtf8("é € 𝄞"), "é € 𝄞");
    // A byte that is not part of valid UTF-8 becomes the character with that number, so 0xE9 turns
    // into é.
    EXPECT_EQ(sys::toValidUtf8("caf\xE9 \xE2\x82"), "café â\u0082");
    EXPECT_EQ(sys::toValidUtf8("\xED\xA0\x80\xC0\xAF"), "í\u00A0\u0080À¯");
}

TEST(CodePage, ConvertsBothWays) {
    EXPECT_EQ(sys::ansiToUtf8("1940\xB4s \x80"), "1940´s €");
    EXPECT_EQ(sys::utf8ToAnsi("µs € 中"), "\xB5s \x80 ?");
}

TEST(Resources, HoldTheBitmapsInTheirSizes) {
    const int cases[][3] = {{1001, 361, 470}, {1002, 49, 4459}, {1003, 18, 30}, {1004, 42, 12}, {1005, 0, 0}};
    for (const auto& [id, width, height] : cases) {
        const auto bitmap = makeShared<CBitmap>(id);
        EXPECT_EQ((CPoint{bitmap->getWidth(), bitmap->getHeight()}), (CPoint{width, height})) << id;
    }
    // Type and number are looked up together: 1001 exists as a bitmap but not as BINARY.
    EXPECT_FALSE(sys::findResource("BINARY", 1001));
}

} // namespace
