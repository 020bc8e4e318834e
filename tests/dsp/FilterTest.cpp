/*
 * Tests the single filters without a parameter store: the bell, the shelves and the cuts. A test
 * builds a filter, tunes both channels and sends an impulse or noise through it in one block.
 * Gains are checked twice, in the audio and in the coefficients that the filter reports, so that a
 * drawn curve and the sound cannot drift apart. The tests at the end apply the same rules to all
 * three classes, covering channels that are off, frequencies that are too high and samples that
 * are not finite.
 */
#include <gtest/gtest.h>

#include <limits>

#include "dsp/Cut.h"
#include "dsp/ParaEQ.h"
#include "dsp/Shelving.h"
#include "tests/support/Audio.h"

namespace {

using test::Stereo;
constexpr float kRate = 44100;

// Uses the same four setters on any filter, so a class has to offer them even where they have no
// effect, as with the gain of a cut.
template <typename Filter>
void tune(Filter& filter, float hz, float gainDb = 0, float octaves = 1) {
    for (const int channel : {0, 1}) {
        filter.setOn(channel, 1);
        filter.setGain(channel, gainDb);
        filter.setBandwidth(channel, octaves);
        filter.setFrequency(channel, hz);
    }
}

template <typename Filter>
Stereo run(Filter& filter, const Stereo& signal) {
    return test::inBlocks(signal, signal.frames(), [&](float** io, int frames) { filter.process(io, io, frames); });
}

/// Both the audio and the reported coefficients have the wanted gain.
template <typename Filter>
void expectGain(Filter& filter, double probeHz, double wantDb) {
    // The right channel is measured because the coefficients below are asked for channel 1. The
    // impulse is long enough for the tail of a filter at 100 Hz to die away.
    EXPECT_NEAR(test::gainDb(run(filter, test::impulse(30000)).right, probeHz, kRate), wantDb, 0.02) << probeHz;
    std::vector<float> a(3), b(3);
    filter.getCoefficients(1, a.data(), b.data());
    // Three coefficients are treated as a short impulse response. The gain is that of the
    // numerator b over the denominator a, which in decibels is a difference.
    EXPECT_NEAR(test::gainDb(b, probeHz, kRate) - test::gainDb(a, probeHz, kRate), wantDb, 0.02) << probeHz;
}

TEST(ParaEQ, MeetsItsGainsAtCentreEdgeAndBothEnds) {
    // The edge of a bell one octave wide is at 1000 / sqrt(2) = 707.1 Hz. There a gain of 12, 7 or
    // 6 dB has dropped by 3 dB, but the smaller -4 dB is halved to -2. Near half the sample rate
    // the bell must not be squeezed to 0 dB.
    const struct {
        float hz, gainDb, probeHz, wantDb;
    } cases[] = {
        {1000, +12, 1000, +12},    {1000, +12, 707.1f, +9}, {1000, +12, 22050, +0.06f}, {1000, +12, 0, 0},
        {1000, -12, 1000, -12},    {1000, -12, 707.1f, -9}, {1000, -12, 22050, -0.06f}, {1000, +6, 707.1f, +3},
        {1000, -4, 707.1f, -2},    {1000, +7, 707.1f, +4},  {16000, +12, 16000, +12},   {12000, +12, 8485.3f, +9},
        {16000, 12, 22050, 9.31f}, // the analog bell's gain there
    };
    for (const auto& c : cases) {
        ParaEQ bell(kPeaking, kRate, 2);
        tune(bell, c.hz, c.gainDb);
        expectGain(bell, c.probeHz, c.wantDb);
    }
}

TEST(ParaEQ, AsABandPassRejectsZeroHertz) {
    ParaEQ band(kBandPass, kRate, 2);
    tune(band, 1000, 12);
    EXPECT_LT(test::gainDb(run(band, test::impulse(30000)).left, 0, kRate), -60);
    expectGain(band, 1000, 12);
}

TEST(ParaEQ, PassesAudioUnchangedAtZeroGainOrWithoutAFiniteDesign) {
    // In turn: no gain, a centre of 0 Hz and a width of 0 octaves. The output must equal the input
    // exactly, not just closely.
    const struct { float hz, gainDb, octaves; } cases[] = {{1000, 0, 1}, {0, 6, 1}, {1000, 6, 0}};
    for (const auto& c : cases) {
        ParaEQ bell(kPeaking, kRate, 2);
        tune(bell, c.hz, c.gainDb, c.octaves);
        EXPECT_EQ(run(bell, test::noise(64)), test::noise(64)) << c.hz << " Hz, " << c.octaves << " oct";
    }
}

TEST(ParaEQ, StaysStableWhereRoundingWouldCarryAPoleOut) {
    // The poles lie at an angle of 2 * pi * 20 / 768000 = 1.6e-4. Its square, 2.7e-8, is less than
    // the step between floats just below 1, so coefficients rounded to float could put a pole on
    // or outside the unit circle.
    ParaEQ bell(kPeaking, 768000, 2);
    tune(bell, 20, -16.6f, 0.6f);
    const Stereo ring = run(bell, test::impulse(1000000));
    EXPECT_LT(std::abs(ring.left.back()), 1e-9);
}

TEST(Cut, IsDesignedWhenItsFirstFrequencyIsItsDefault) {
    Cut cut(kHighPass, kRate, 2, 2);
    for (const int channel : {0, 1}) {
        cut.setOn(channel, 1);
        // Even if the filter already holds 20 Hz, this first call must design it; skipping it as
        // no change would miss the -3.01 dB at the corner.
        cut.setFrequency(channel, 20);
    }
    EXPECT_NEAR(test::gainDb(run(cut, test::impulse(30000)).left, 20, kRate), -3.01, 0.02);
}

TEST(Shelving, ReachesItsGainOnOneSideOfTheCorner) {
    // At the corner the power is the mean of both sides: 12 dB is a power of 15.85, and (1 +
    // 15.85) / 2 = 8.42 is 9.26 dB. A cut mirrors this, both orders agree, and a type that is
    // neither shelf stays flat.
    const struct {
        int type, order;
        float corner, gainDb, atZero, atCorner, atNyquist;
    } cases[] = {
        {kLowShelf, 2, 100, +12, +12, +9.26f, 0},
        {kLowShelf, 2, 100, -12, -12, -9.26f, 0},
        {kHighShelf, 2, 5000, +12, 0, +9.26f, +12},
        {kHighShelf, 2, 5000, -12, 0, -9.26f, -12},
        {kLowShelf, 1, 100, +12, +12, +9.26f, 0},
        {kLowShelf, 1, 100, -12, -12, -9.26f, 0},
        {kHighShelf, 1, 5000, +12, 0, +9.26f, +12},
        {kHighShelf, 1, 5000, -12, 0, -9.26f, -12},
        {kLowShelf, 2, 100, 0, 0, 0, 0},
        {1, 2, 100, +12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", order " << c.order << ", " << c.gainDb << " dB");
        Shelving shelf(c.type, kRate, 2, c.order);
        tune(shelf, c.corner, c.gainDb);
        expectGain(shelf, 0, c.atZero);
        expectGain(shelf, c.corner, c.atCorner);
        expectGain(shelf, kRate / 2, c.atNyquist);
    }
}

TEST(Cut, IsAButterworthFilter) {
    // At a fifth of its corner the second-order high-pass loses 10 * log10(1 + 5^4) = 27.97 dB.
    // The table has 27.99, as the digital filter bends the frequency axis a little. The gain of 12
    // dB given to tune() must not show.
    const struct {
        int type, order;
        float probeHz, wantDb;
    } cases[] = {
        {kHighPass, 2, 1000, -3.01f}, {kHighPass, 2, 200, -27.99f}, {kHighPass, 2, 22050, 0},
        {kLowPass, 2, 1000, -3.01f},  {kLowPass, 2, 3000, -19.37f}, {kLowPass, 2, 0, 0},
        {kHighPass, 1, 1000, -3.01f}, {kHighPass, 1, 22050, 0},     {kLowPass, 1, 1000, -3.01f},
        {kLowPass, 1, 0, 0},
    };
    for (const auto& c : cases) {
        Cut cut(c.type, kRate, 2, c.order);
        tune(cut, 1000, 12);
        expectGain(cut, c.probeHz, c.wantDb);
    }
}

/// Runs `check` on a tuned filter of every class and order.
template <typename Check>
void forEveryFilter(Check check) {
    // The filters arrive as temporaries, but the named parameter is an lvalue, so `check` can take
    // it by plain reference and change it. Each check gets a new filter.
    const auto tuned = [&](auto&& filter) {
        tune(filter, 1000, 9);
        check(filter);
    };
    tuned(ParaEQ(kPeaking, kRate, 2));
    for (const int order : {1, 2}) {
        tuned(Shelving(kLowShelf, kRate, 2, order));
        tuned(Cut(kLowPass, kRate, 2, order));
    }
}

TEST(Filters, LeaveAChannelThatIsOffUntouched) {
    forEveryFilter([](auto& filter) {
        const Stereo both = run(filter, test::noise(64));
        // At this level only a full 1 is on, so 0.9 switches the left channel off. Channel 2 does
        // not exist in a filter of two channels, and the call must do no harm.
        filter.setOn(0, 0.9f);
        filter.setOn(2, 1);
        Stereo in = test::noise(64), out(64, 7);
        filter.process(in.at().data(), out.at().data(), 64);
        // The output of a channel that is off is not written at all, neither with the input nor
        // with zeros.
        EXPECT_EQ(out.left, Stereo(64, 7).left);
        EXPECT_EQ(out.right, both.right) << "switching clears the state of all channels";
    });
}

TEST(Filters, PullTheirFrequencyBelowHalfTheSampleRate) {
    forEveryFilter([](auto& filter) {
        // Half the sample rate is 22050 Hz. Equal output for 22049 and 30000 Hz means that the
        // limit is already at work just below it.
        tune(filter, 22049, 9);
        const Stereo want = run(filter, test::noise(64));
        tune(filter, 30000, 9);
        EXPECT_EQ(run(filter, test::noise(64)), want);
        EXPECT_TRUE(want.isFinite());
    });
}

TEST(Filters, RecoverFromANonFiniteSampleInThatChannelOnly) {
    forEveryFilter([](auto& filter) {
        for (const float poison : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            filter.reset();
            const Stereo first = run(filter, test::noise(64));
            const Stereo second = run(filter, test::noise(64));

            filter.reset();
            Stereo poisoned = test::noise(64);
            // The poison sits in the last frame, so it can only be noticed through the state that
            // it leaves for the next block.
            poisoned.left[63] = poison;
            run(filter, poisoned);
            const Stereo after = run(filter, test::noise(64));
            EXPECT_EQ(after.left, first.left);
            // The left channel starts over like a new filter, while the right one carries on as in
            // the second of two ordinary blocks.
            EXPECT_EQ(after.right, second.right);
        }
    });
}

} // namespace
