/*
 * Checks the equaliser from its parameters to its sound: settings go into a store, ZelAlgo pulls
 * them, and audio or a published response curve comes out. Most tests go through Equaliser, which
 * pulls before it processes or publishes, so a setting made in between takes effect at the next
 * call. Impulses reveal a filter's gain at a chosen frequency, noise serves for exact comparisons,
 * and play() moves parameters while audio runs. Pulling takes the change flags, so a second
 * algorithm on the same store needs them set again first.
 */
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "dsp/ZelAlgo.h"
#include "tests/support/Allocations.h"
#include "tests/support/Audio.h"
#include "tests/support/EqualiserStore.h"

namespace {

using test::EqualiserStore;
using test::Stereo;
constexpr int kBlock = 512;

/// A stereo algorithm that has pulled everything from `store`.
struct Equaliser {
    explicit Equaliser(COpcodesBasis& parameters, int sampleRate = 48000)
        : store(parameters), algo(2, sampleRate, 2, kBlock) {
        // Another algorithm may already have taken the flags of this store, and without them this
        // one would not see the settings that are in it.
        store.setAllChanged();
        algo.updateParameters(&store);
    }

    // Pulls once and then filters in place, so the settings stay fixed within a run. The filters
    // keep their state from run to run; a test that needs silence to start from calls
    // algo.resume() first.
    Stereo run(const Stereo& signal, int blockSize = kBlock) {
        algo.updateParameters(&store);
        return test::inBlocks(signal, blockSize, [&](float** io, int frames) { algo.process(io, io, frames, false); });
    }

    // The pull comes before the display update so that the curve belongs to the current settings.
    // Reading the entry also clears it, which lets a test see whether a later update publishes
    // again.
    ResponseBlock response() {
        algo.updateParameters(&store);
        algo.updateDisplay(&store);
        ResponseBlock block;
        store.getDataAndClear(kResponseEntry, &block, 0, 0);
        return block;
    }

    // Held by reference, so the store has to outlive this object. Several equalisers may take
    // turns on one store.
    COpcodesBasis& store;
    ZelAlgo algo;
};

TEST(Algorithm, PassesAudioUnchangedUntilItsFirstPull) {
    ZelAlgo algo(2, 44100, 0, kBlock);
    // The sevens must be overwritten: an algorithm that simply returned before its first pull
    // would leave them in place.
    Stereo in = test::noise(kBlock), out(kBlock, 7);
    algo.process(in.at().data(), out.at().data(), kBlock, false);
    EXPECT_EQ(out, in);
}

TEST(Algorithm, AccumulatesTheLastInputIntoFurtherOutputs) {
    EqualiserStore store{{kOutputGain, -20}};
    ZelAlgo algo(1, 44100, 2, 4);
    algo.updateParameters(&store);
    Stereo in(4, 5), out(4, 1);
    algo.process(in.at().data(), out.at().data(), 4, true);
    // An output gain of -20 dB is a factor of 0.1, and the flag passed as true adds to what the
    // output holds: 1 + 0.1 * 5 = 1.5, on both outputs.
    EXPECT_EQ(out, Stereo(4, 1.5f));
}

TEST(Algorithm, PublishesTheResponseThatIsHeard) {
    EqualiserStore store;
    store.switchAllBandsOn();
    Equaliser eq(store);
    const std::initializer_list<test::Setting> changes[] = {
        {},
        {{kLowCutMode, 1}, {kHighFrequency, 12000}},
        {{kHighCutMode, 1}, {kMid2On, 0}, {kLowFrequency, 200}},
        {{kOutputGain, 6}},
        {{kLowCutMode, 0}, {kHighOn, 0}, {kMid3Bandwidth, 3}},
    };
    for (const auto& change : changes) {
        // The changes go into one store and one running equaliser, so this also covers switching a
        // mode on and back off, not just fresh designs.
        store.set(change);
        const ResponseBlock published = eq.response();
        const Stereo heard = eq.run(test::impulse(16384));
        for (int point = 0; point < kNumResponsePoints; point += 6) {
            // The points lie evenly by octaves: point 0 is 20 Hz, point 129 about 632 Hz and point
            // 258 is 20000 Hz. Steps of 6 hit both ends, since 258 = 43 * 6.
            const double hz = 20 * std::pow(1000, point / 258.0);
            ASSERT_NEAR(published[point], test::gainDb(heard.right, hz, 48000), 0.05) << hz;
        }
    }
}

TEST(Algorithm, EachBandRunsTheFilterThatItsSwitchesChoose) {
    // A switch counts as on from 0.5 upwards, as the pair 0.49 and 0.5 shows. A cut ignores the
    // band's gain and does nothing while the band is off. The bell of 2 octaves has its lower edge
    // one octave below the centre, at 500 Hz, where 12 dB has dropped to 9.
    const struct {
        std::initializer_list<test::Setting> settings;
        double probeHz, wantDb;
    } cases[] = {
        {{{kOutputGain, 6}}, 1000, 6},
        {{{kLowOn, 0.49f}, {kLowGain, 12}}, 0, 0},
        {{{kLowOn, 0.5f}, {kLowGain, 12}}, 0, 12},
        {{{kLowOn, 1}, {kLowGain, 12}, {kLowCutMode, 1}}, 200, -27.99},
        {{{kLowCutMode, 1}}, 200, 0},
        {{{kMid1On, 1}, {kMid1Gain, 3}, {kMid2Gain, 9}}, 1000, 3},
        {{{kMid2On, 1}, {kMid2Gain, 12}, {kMid2Bandwidth, 2}}, 500, 9},
        {{{kMid3On, 1}, {kMid3Gain, -7}, {kMid3Frequency, 5000}}, 5000, -7},
        {{{kHighOn, 1}, {kHighGain, -12}}, 24000, -12},
        {{{kHighOn, 1}, {kHighGain, -12}, {kHighCutMode, 1}}, 1000, -3.01},
    };
    for (const auto& c : cases) {
        EqualiserStore store(c.settings);
        EXPECT_NEAR(test::gainDb(Equaliser(store).run(test::impulse(8192)).left, c.probeHz, 48000), c.wantDb, 0.02)
            << "case " << &c - cases;
    }
}

TEST(Algorithm, LimitsWhatTheStoreHoldsToEachRange) {
    // Pairs of values that must sound the same: a switch of 1e30 is plain on and one of -3 is off,
    // -100 Hz becomes 20 Hz, a width of 0 becomes 0.05 octaves and 900 dB becomes 20 dB.
    EqualiserStore wild{{kLowOn, 1e30f},     {kLowCutMode, 2}, {kLowFrequency, -100}, {kMid1On, 1},
                        {kMid1Bandwidth, 0}, {kMid1Gain, 900}, {kHighOn, -3}};
    EqualiserStore tame{{kLowOn, 1},  {kLowCutMode, 1},        {kLowFrequency, 20},
                        {kMid1On, 1}, {kMid1Bandwidth, 0.05f}, {kMid1Gain, 20}};
    EXPECT_EQ(Equaliser(wild).run(test::noise(2000)), Equaliser(tame).run(test::noise(2000)));
    // The limits apply to what the algorithm uses and are not written back, so the store still
    // holds the raw value.
    EXPECT_EQ(wild.getValue(kLowFrequency), -100);
}

TEST(Algorithm, FollowsAModeThatFlipsBackBetweenTwoReads) {
    /// The mode returns to 0 just after the pull of the on switch has looked at it.
    struct FickleStore : EqualiserStore {
        // Changing the value before the base class reads it makes this very call return 0,
        // although an earlier look at the mode in the same pull saw 1.
        float getValueAndClear(int index) override {
            if (index == kLowCutMode)
                setValue(kLowCutMode, 0);
            return EqualiserStore::getValueAndClear(index);
        }
    } store;
    Equaliser eq(store);
    store.set({{kLowOn, 1}, {kLowCutMode, 1}});
    // What counts is the final mode. A low band in mode 0 at its default gain leaves the noise as
    // it was, whereas a high-pass chosen at the first look would colour it.
    EXPECT_EQ(eq.run(test::noise(64)), test::noise(64));
}

TEST(Algorithm, OutputDependsNeitherOnBlocksNorOnChannelPairing) {
    for (const float cutMode : {0.0f, 1.0f}) {
        EqualiserStore store{{kLowCutMode, cutMode}, {kHighCutMode, cutMode}};
        store.switchAllBandsOn();
        Equaliser eq(store);
        const Stereo want = eq.run(test::noise(kBlock));
        for (const int blockSize : {1, 7, 64}) {
            // Clears the filters, as the reference run started from silence; otherwise the tail of
            // the previous run would be added to this one.
            eq.algo.resume();
            EXPECT_EQ(eq.run(test::noise(kBlock), blockSize), want) << blockSize;
        }

        // Both channels now go through separate one-channel algorithms, in place, and must match
        // the stereo run bit for bit.
        Stereo separately = test::noise(kBlock);
        for (float* channel : separately.at()) {
            ZelAlgo mono(1, 48000, 1, kBlock);
            // The stereo equaliser, and then the first mono one, have taken the flags, so they are
            // set again for each new algorithm.
            store.setAllChanged();
            mono.updateParameters(&store);
            mono.process(&channel, &channel, kBlock, false);
        }
        EXPECT_EQ(separately, want);
    }
}

TEST(Algorithm, AValueThatDidNotChangeDisturbsNothing) {
    EqualiserStore store;
    store.switchAllBandsOn();
    const Stereo want = Equaliser(store).run(test::impulse(128));
    Equaliser eq(store);
    // Takes the first curve out of the store, so that the count of changes at the end can only
    // come from something published later.
    eq.response();
    eq.run(test::impulse(64));

    // Writes the values the store already holds. If that led to a new design or cleared the state,
    // the ringing of the impulse would break off here.
    store.switchAllBandsOn();
    // The last frame of these 64 silent ones is frame 127 since the impulse, the same as the last
    // frame of the unbroken run of 128.
    EXPECT_EQ(eq.run(Stereo(64)).left.back(), want.left.back()) << "the filters keep ringing";
    eq.algo.updateDisplay(&store);
    EXPECT_EQ(store.m_nNumChanged, 0) << "every flag is taken, and no response is published";
}

/// A parameter that glides from one value to another: a frequency or a width by octaves, anything else evenly.
struct Move {
    ParameterIndex index;
    float from, to = from;

    // Runs from `from` at 0 to `to` at 1. Halfway from 200 to 20000 Hz gives 200 * sqrt(100) =
    // 2000 Hz, not 10100. The start of a move by octaves must not be zero, as it is divided by.
    float at(float part) const {
        const ParameterKind kind = roleOf(index).kind;
        const bool byOctaves = kind == ParameterKind::kFrequency || kind == ParameterKind::kBandwidth;
        return byOctaves ? from * std::pow(to / from, part) : std::lerp(from, to, part);
    }
};

/// Plays `signal` in blocks of 32, while the moves take `frames` frames from frame `start` on.
std::vector<float> play(const Stereo& signal, int rate, const std::vector<Move>& moves, int start, int frames) {
    EqualiserStore store;
    Equaliser eq(store, rate);
    int frame = 0;
    const auto block = [&](float** io, int length) {
        // Counts the block in before working out the part, so a block gets the value that belongs
        // to its end. With `start` 0 and `frames` 1 even the first block is at the target.
        frame += length;
        const float part = std::clamp(static_cast<float>(frame - start) / static_cast<float>(frames), 0.0f, 1.0f);
        for (const Move& move : moves)
            store.setValue(move.index, move.at(part));
        eq.algo.updateParameters(&store);
        eq.algo.process(io, io, length, false);
    };
    return test::inBlocks(signal, 32, block).left;
}

double peakDb(const std::vector<float>& samples) {
    // The projection finds the sample of largest magnitude but returns it with its sign, hence the
    // outer abs. The samples must not be empty.
    return 20 * std::log10(std::abs(std::ranges::max(samples, {}, [](float x) { return std::abs(x); })));
}

TEST(Algorithm, NoJumpOrRampPeaksAboveTheSettingsAtRest) {
    const struct {
        int rate;
        std::vector<Move> moves;
    } cases[] = {
        {44100, {{kMid1On, 1}, {kMid1Gain, 4}, {kMid1Frequency, 60, 5000}}},
        {96000, {{kMid1On, 1}, {kMid1Gain, -20}, {kMid1Frequency, 100}, {kMid1Bandwidth, 0.05f, 5}}},
        {96000, {{kLowOn, 1}, {kLowGain, -9}, {kLowFrequency, 20, 2000}}},
        {44100, {{kHighOn, 1}, {kHighGain, -20, 3}, {kHighFrequency, 200, 20000}}},
        {44100, {{kLowOn, 1}, {kLowCutMode, 1}, {kLowFrequency, 20, 2000}}},
        {96000, {{kHighOn, 1}, {kHighCutMode, 1}, {kHighFrequency, 200, 20000}}},
        // To and from half the sample rate, where the state is just as large.
        {16000, {{kMid1On, 1}, {kMid1Gain, 20}, {kMid1Bandwidth, 0.05f}, {kMid1Frequency, 200, 20000}}},
        {16000, {{kMid1On, 1}, {kMid1Gain, 20}, {kMid1Bandwidth, 0.07f}, {kMid1Frequency, 7990, 4000}}},
        {32000, {{kMid1On, 1}, {kMid1Gain, -20}, {kMid1Bandwidth, 5}, {kMid1Frequency, 20000, 1200}}},
        {32000, {{kHighOn, 1}, {kHighGain, 6}, {kHighFrequency, 20000, 3000}}},
        {32000, {{kHighOn, 1}, {kHighCutMode, 1}, {kHighFrequency, 20000, 1000}}},
        // Presets that trade one boost for another.
        {44100,
         {{kOutputGain, 20, -20}, {kMid1On, 1}, {kMid1Gain, 0.1f, 20}, {kMid1Frequency, 20}, {kMid1Bandwidth, 5}}},
        {44100, {{kLowOn, 1}, {kLowGain, 20, 0}, {kMid1On, 1}, {kMid1Gain, 1, 20}, {kMid1Frequency, 100}}},
    };
    for (const auto& [rate, moves] : cases) {
        const Stereo signal = test::pinkNoise(rate);
        // A start one frame past the end of the signal keeps the parameters at their first values
        // throughout. The next line does the opposite and has them at their last values from the
        // first block on.
        const double before = peakDb(play(signal, rate, moves, rate + 1, 1));
        const double after = peakDb(play(signal, rate, moves, 0, 1));
        double moving = -99;
        // Ten starts spread over the middle half of the second, because a peak depends on what the
        // noise does at that moment. Each is tried as a jump and as a ramp of a fiftieth of a
        // second.
        for (int start = rate / 4; start < rate * 3 / 4; start += rate / 20) {
            for (const int frames : {1, rate / 50})
                moving = std::max(moving, peakDb(play(signal, rate, moves, start, frames)));
        }
        EXPECT_LT(moving, std::max(before, after) + 3) << "parameter " << moves.back().index << " at " << rate << " Hz";
    }
}

TEST(Algorithm, ASlowSweepLeavesALowToneClean) {
    constexpr int kRate = 48000;
    const std::pair<std::vector<Move>, double> cases[] = {
        {{{kMid1On, 1}, {kMid1Gain, 6}, {kMid1Frequency, 200, 2000}}, -76},
        {{{kHighOn, 1}, {kHighCutMode, 1}, {kHighFrequency, 200, 2000}}, -60},
        {{{kLowOn, 1}, {kLowGain, 6}, {kLowFrequency, 200, 2000}, {kHighOn, 1}, {kHighFrequency, 200, 2000}}, -78},
    };
    Stereo tone(kRate);
    for (int frame = 0; frame < kRate; ++frame)
        tone.left[frame] = static_cast<float>(std::sin(2 * std::numbers::pi * 50 * frame / kRate));
    for (const auto& [moves, loudestStepDb] : cases) {
        // A second difference takes out the tone, and leaves the steps in it.
        const std::vector<float> heard = play(tone, kRate, moves, kRate / 4, kRate * 3 / 4);
        std::vector<float> steps;
        // Starting where the sweep starts skips the onset of the tone. The tone itself leaves
        // about (2 * pi * 50 / 48000)^2 = 4.3e-5, or -87 dB, which is below the three limits.
        for (int frame = kRate / 4; frame < kRate; ++frame)
            steps.push_back(heard[frame] - 2 * heard[frame - 1] + heard[frame - 2]);
        EXPECT_LT(peakDb(steps), loudestStepDb);
    }
}

TEST(Algorithm, EveryCornerOfTheRangesGivesAFiniteCurveAndFiniteAudio) {
    // Half of the lowest rate is 22050 Hz, above the last point of the curve, so no point may be
    // NaN here. The equaliser is reused, so its state also passes from one extreme design to the
    // next.
    for (const int sampleRate : {44100, 192000, 768000}) {
        EqualiserStore store{{kMid1On, 1}, {kLowOn, 1}, {kLowCutMode, 1}, {kLowFrequency, 20}};
        Equaliser eq(store, sampleRate);
        for (const float hz : {20.0f, 21.0f, 27.0f, 20000.0f}) {
            for (const float gainDb : {-20.0f, -0.1f, 6.1f, 20.0f}) {
                for (const float octaves : {0.05f, 5.0f}) {
                    store.set({{kMid1Frequency, hz}, {kMid1Gain, gainDb}, {kMid1Bandwidth, octaves}});
                    ASSERT_TRUE(std::ranges::all_of(eq.response(), [](float db) { return std::isfinite(db); }) &&
                                eq.run(test::noise(kBlock)).isFinite())
                        << sampleRate << ": " << hz << " Hz, " << gainDb << " dB, " << octaves << " oct";
                }
            }
        }
    }
}

TEST(Algorithm, FlushesDenormalsAndRestoresTheCallersMode) {
    // Arithmetic sets the exception flags of the control register as it goes, so they are masked
    // out and only the modes are compared.
    constexpr unsigned kModeBits = ~static_cast<unsigned>(_MM_EXCEPT_MASK);
    EqualiserStore store;
    store.switchAllBandsOn();
    Equaliser eq(store);
    const unsigned mode = _mm_getcsr() & kModeBits;
    const Stereo decay = eq.run(test::impulse(48000));
    EXPECT_EQ(_mm_getcsr() & kModeBits, mode);
    // Over one second the decay passes through the range of subnormal floats, if nothing flushes
    // them to zero.
    EXPECT_TRUE(std::ranges::none_of(decay.left, [](float x) { return std::fpclassify(x) == FP_SUBNORMAL; }));
    EXPECT_LT(std::abs(decay.left.back()), 1e-30);
}

TEST(Algorithm, AllocatesNothingAfterConstruction) {
    EqualiserStore store;
    Equaliser eq(store);
    Stereo signal = test::noise(kBlock);
    const std::size_t before = test::allocationCount();
    store.switchAllBandsOn();
    eq.response();
    eq.algo.resume();
    // Calls the algorithm directly, since run() returns a new Stereo and that would count as an
    // allocation.
    eq.algo.process(signal.at().data(), signal.at().data(), kBlock, false);
    EXPECT_EQ(test::allocationCount(), before);
    // With a counter that never moves, the comparison above would hold as 0 == 0 and prove
    // nothing.
    EXPECT_GT(before, 0u) << "the counter is at work";
}

} // namespace
