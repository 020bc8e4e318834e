/*
 * Tests the buffers and the sample processors built on them, using small whole numbers so that the
 * results can be checked exactly. Processors get a channel pointer and a length, work in chunks of
 * limited size and keep their history between calls. The delay and the bypass tests therefore feed
 * several blocks in a row, where a slip at a border would show as a missing or repeated number.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "dsp/standardLib/CBypass.h"
#include "dsp/standardLib/CLimitSamples.h"

namespace {

using namespace standardLib;
using Samples = std::vector<float>;

Samples runInPlace(CProcessSamplesBasis<float>& processor, Samples samples) {
    float* channel = samples.data();
    processor.processBlockInPlace(&channel, static_cast<int>(samples.size()));
    return samples;
}

TEST(Buffers, ResizingLeavesZerosAndLinesAreBounded) {
    CBuffer<float> line(3);
    line.fill(1);
    // Even a resize to the same length has to clear the ones written above.
    line.resize(3);
    float* data = nullptr;
    ASSERT_TRUE(line.getData(0, data));
    EXPECT_EQ(Samples(data, data + 3), Samples(3, 0));
    // A line out of range returns false and also sets the pointer to null, so a caller cannot go
    // on with the previous line.
    EXPECT_FALSE(line.getData(1, data) || data);

    CBuffer2D<float> table(2, 3);
    table.fill(-1);
    table[0][2] = 5;
    ASSERT_TRUE(table.getData(1, data));
    EXPECT_EQ(Samples(data, data + 3), Samples(3, -1));
    EXPECT_FALSE(table.getData(-1, data) || table.getData(2, data) || data);

    int lines = -1;
    EXPECT_TRUE(table.getDimension(lines) && lines == 2);
    EXPECT_TRUE(CBuffer<int>().getDimension(lines) && lines == 1);
}

TEST(Buffers, AFailedResizeLeavesAnEmptyBuffer) {
    // Being volatile, the size is unknown at compile time, so the failure happens when the test
    // runs.
    const volatile int negative = -1;
    CBuffer<double> line(3);
    EXPECT_THROW(line.resize(negative), std::bad_alloc);
    // The old three elements are gone as well, and the size says so instead of naming storage that
    // no longer exists.
    EXPECT_EQ(line.size(), 0);

    CBuffer2D<double> table(2, 3);
    EXPECT_THROW(table.resize(2, negative), std::bad_alloc);
    double* row = nullptr;
    EXPECT_FALSE(table.getData(0, row));
}

TEST(LimitSamples, CutsEveryFormOfBlockIntoChunks) {
    /// Writes each chunk's length over its output, added to the input.
    struct Stamp : CLimitSamples<float> {
        Stamp() : CLimitSamples(1, 4, 1) {}
        void processChunk(float** in, float** out, int frames) override {
            for (int i = 0; i < frames; ++i)
                out[0][i] = in[0][i] + static_cast<float>(frames);
        }
    } stamp;
    // Ten frames at no more than four a chunk make 4 + 4 + 2.
    EXPECT_EQ(runInPlace(stamp, Samples(10)), (Samples{4, 4, 4, 4, 4, 4, 4, 4, 2, 2}));

    Samples in{0, 10, 20, 30, 40, 50, 60}, out(7);
    float *inChannel = in.data(), *outChannel = out.data();
    stamp.processBlock(&inChannel, &outChannel, -1);
    stamp.processBlockAt(&inChannel, 1, &outChannel, 2, 5);
    // The call with length -1 wrote nothing, as out[0] and out[1] are still 0. The five frames
    // from input 1 to output 2 went as 4 + 1, so the last is 50 + 1 = 51.
    EXPECT_EQ(out, (Samples{0, 0, 14, 24, 34, 44, 51}));
    stamp.processDefaultBlock(&inChannel, &outChannel);
    stamp.processDefaultBlockInPlace(&inChannel);
    stamp.processFrameInPlace(&in[6]);
    // The default block is four frames long: only the first four outputs are new.
    EXPECT_EQ(out, (Samples{4, 14, 24, 34, 34, 44, 51}));
    EXPECT_EQ(in, (Samples{4, 14, 24, 34, 40, 50, 61}));
}

TEST(Delay, DelaysAcrossBlocksOfAnyLength) {
    CDelay<float> delay(1, 3);
    Samples output;
    float next = 1;
    // Covers blocks shorter and longer than the delay of 3, and an empty one. They add up to 20
    // frames, and the single frame after the loop makes 21.
    for (const int length : {2, 2, 5, 1, 0, 7, 3}) {
        Samples block(length);
        std::iota(block.begin(), block.end(), next);
        next += static_cast<float>(length);
        block = runInPlace(delay, block);
        output.insert(output.end(), block.begin(), block.end());
    }
    delay.processFrame(&next, &output.emplace_back());

    Samples want(21);
    std::iota(want.begin() + 3, want.end(), 1.0f);
    EXPECT_EQ(output, want);
}

TEST(Delay, ANewDelayStartsFromSilence) {
    CDelay<float> delay(1, 3);
    runInPlace(delay, {1, 2, 3, 4});
    // The line still holds 2, 3 and 4 at this point. None of them may come out after the change of
    // length.
    delay.setDelay(2);
    EXPECT_EQ(delay.getDelay(), 2);
    EXPECT_EQ(runInPlace(delay, {7, 8, 9}), (Samples{0, 0, 7}));
    delay.setDelay(0);
    EXPECT_EQ(runInPlace(delay, {1, 2}), (Samples{1, 2}));
}

TEST(Bypass, SwitchesToTheDelayedInputWithoutAGap) {
    CBypass<float> bypass(1, 2, 3);
    EXPECT_EQ(runInPlace(bypass, {1, 2, 3}), (Samples{1, 2, 3}));
    bypass.setBypass(true);
    // The 2 and 3 come from the block before the switch, so the delay line has to be fed while the
    // bypass is off. Otherwise two zeros would lead.
    EXPECT_EQ(runInPlace(bypass, {4, 5, 6}), (Samples{2, 3, 4}));
}

} // namespace
