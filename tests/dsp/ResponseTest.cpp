/*
 * Tests the arithmetic behind the response plot: Transform maps between two axes, and
 * Coeff2Transfkt turns filter coefficients into decibel curves and adds up those that are switched
 * on.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "dsp/Coeff2Transfkt.h"
#include "dsp/Transform.h"

namespace {

ResponseBlock sum(const Coeff2Transfkt& calc) {
    ResponseBlock block;
    calc.sumResponses(block.data());
    return block;
}

TEST(Transform, MapsBothWaysAndExtrapolates) {
    // Halfway on a logarithmic axis is the geometric mean: sqrt(20 * 20000) = 632.456. The linear
    // axis from -20 to 20 goes on past its end to 40 at 1.5, and one whose start is above its end,
    // 140 to 50, works too.
    const struct {
        Transform transform;
        float x, y;
    } cases[] = {
        {{0, 258, 20, 20000, true}, 129, 632.456f}, {{0, 258, 20, 20000, true}, 258, 20000},
        {{0, 1, 0.05f, 5, true}, 0.5f, 0.5f},       {{0, 1, -20, 20, false}, 1.5f, 40},
        {{140, 50, 0, 1, false}, 95, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.transform.forward(c.x), c.y, c.y * 1e-5);
        EXPECT_NEAR(c.transform.inverse(c.y), c.x, c.x * 1e-5);
    }
}

TEST(Response, EndsInNaNAtHalfTheSampleRate) {
    Coeff2Transfkt calc;
    calc.setMid2On(true);
    const struct {
        float sampleRate;
        int finitePoints;
    } cases[] = {{44100, 259}, {32000, 250}, {22050, 236}};
    // At 32000 Hz the limit of 16000 Hz falls at 258 * log10(800) / 3 = 249.7, so points 0 to 249
    // are finite, which makes 250. Bits are compared because NaN never equals itself.
    for (const auto& c : cases) {
        calc.updateMid2({1, 0, 0, 0, 0, 1, c.sampleRate});
        const ResponseBlock block = sum(calc);
        for (int point = 0; point < kNumResponsePoints; ++point)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(block[point]), point < c.finitePoints ? 0 : 0x7FC00000) << point;
    }
    calc.setMid2On(false);
    EXPECT_EQ(sum(calc), ResponseBlock{});
}

TEST(Response, AnUpdateOfACurveThatIsOffZeroesIt) {
    // A factor of 10 is 20 dB, so two such curves add up to 40.
    const TransferCoefficients tenfold{10, 0, 0, 0, 0, 1, 48000};
    Coeff2Transfkt calc;
    calc.setLowCutOn(true);
    calc.setHighShelfOn(true);
    calc.updateLowCut(tenfold);
    calc.updateHighShelf(tenfold);
    EXPECT_FLOAT_EQ(sum(calc)[100], 40);

    calc.setLowCutOn(false);
    calc.updateLowCut(tenfold);
    // Switching back on does not bring the curve back, since the update while it was off stored
    // zeros. Only the shelf's 20 dB remain.
    calc.setLowCutOn(true);
    EXPECT_FLOAT_EQ(sum(calc)[100], 20);
}

} // namespace
