// Times mean little from one machine to the next, so the run ends with the ratios that we hold ourselves to.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>

#include "dsp/ZelAlgo.h"
#include "tests/support/Audio.h"
#include "tests/support/EqualiserStore.h"
#include "tools/host/HostedPlugin.h"

namespace {

constexpr int kRate = 44100, kBlock = 512;

/// With five bands on.
std::unique_ptr<ZelAlgo> makeAlgo(int channels, int blockSize) {
    test::EqualiserStore store;
    store.switchAllBandsOn();
    auto algo = std::make_unique<ZelAlgo>(channels, kRate, channels, blockSize);
    algo->updateParameters(&store);
    return algo;
}

// Starts the plugin itself, at the shared rate and block size, so a caller can process blocks
// straight afterwards.
void switchAllBandsOn(const host::HostedPlugin& plugin) {
    plugin.start(kRate, kBlock);
    for (const BandParameters& band : kBandParameters) {
        plugin.set(band.on, 1);
        plugin.set(band.gain, 0.6f);
    }
}

void stereo(benchmark::State& state) {
    // The block size comes from the Arg of the registration. The algorithm and the noise are made
    // before the loop, so their cost stays out of the timing.
    const auto frames = static_cast<int>(state.range(0));
    const auto algo = makeAlgo(2, frames);
    test::Stereo in = test::noise(frames), out(frames);
    for ([[maybe_unused]] auto turn : state)
        algo->process(in.at().data(), out.at().data(), frames, false);
}

// Each turn runs both channels through their own one-channel instance. That is as much audio as
// one turn of the stereo case, so the two times can be divided directly.
void twoMono(benchmark::State& state) {
    const auto frames = static_cast<int>(state.range(0));
    const auto left = makeAlgo(1, frames), right = makeAlgo(1, frames);
    test::Stereo in = test::noise(frames), out(frames);
    for ([[maybe_unused]] auto turn : state) {
        left->process(&in.at()[0], &out.at()[0], frames, false);
        right->process(&in.at()[1], &out.at()[1], frames, false);
    }
}

/// The filters have rung down into the range where denormals would be.
void silenceAfterSignal(benchmark::State& state) {
    const auto algo = makeAlgo(2, kBlock);
    test::Stereo signal = test::noise(kBlock), silence(kBlock), out(kBlock);
    algo->process(signal.at().data(), out.at().data(), kBlock, false);
    // 200 blocks of 512 frames are 102400 frames, about 2.3 seconds at 44100 Hz, and none of them
    // is timed.
    for (int block = 0; block < 200; ++block)
        algo->process(silence.at().data(), out.at().data(), kBlock, false);
    for ([[maybe_unused]] auto turn : state)
        algo->process(silence.at().data(), out.at().data(), kBlock, false);
}

void runBlocks(benchmark::State& state, bool automate) {
    const host::HostedPlugin plugin;
    switchAllBandsOn(plugin);
    test::Stereo in = test::noise(kBlock), out(kBlock);
    float value = 0.1f;
    for ([[maybe_unused]] auto turn : state) {
        // The value swaps between 0.1 and 0.2 (0.3 - 0.1 = 0.2, then 0.3 - 0.2 = 0.1), so each
        // block follows a real change. The call sits inside the loop, so its cost is part of the
        // result.
        if (automate)
            plugin.set(kMid2Frequency, value = 0.3f - value);
        plugin.process(in.at().data(), out.at().data(), kBlock);
    }
}

void plainBlock(benchmark::State& state) {
    runBlocks(state, false);
}

void automatedBlock(benchmark::State& state) {
    runBlocks(state, true);
}

// The loop's instance dies at the end of each turn, so the time covers destruction as well as
// creation.
void createInstance(benchmark::State& state) {
    const host::HostedPlugin keepsTheLibraryLoaded;
    for ([[maybe_unused]] auto turn : state)
        const host::HostedPlugin plugin;
}

double megabytesOfAnInstance() {
    // Large allocations get their own memory mappings, which uordblks leaves out, so hblkhd is
    // added to count them.
    const auto heapInUse = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const host::HostedPlugin keepsTheLibraryLoaded;
    // Read while the first instance already exists, so what that one allocated is not charged to
    // the second.
    const double before = heapInUse();
    const host::HostedPlugin plugin;
    switchAllBandsOn(plugin);
    return (heapInUse() - before) / 1e6;
}

/// Keeps each benchmark's fastest repetition, which is the least disturbed.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The first run of a name enters infinity, which any finite time beats; later runs
            // find the entry and can only lower it.
            double& fastest = m_times.try_emplace(run.benchmark_name(), HUGE_VAL).first->second;
            fastest = std::min(fastest, run.GetAdjustedCPUTime());
        }
    }

    // Prints nothing when either benchmark did not run, for example because a filter left it out.
    // `references` says how many reference turns one measured turn is set against.
    void printRatio(const char* what, const char* measured, const char* reference, double limit,
                    double references = 1) {
        if (m_times.contains(measured) && m_times.contains(reference))
            print(what, m_times[measured] / (m_times[reference] * references), limit);
    }

    static void print(const char* what, double value, double limit) {
        std::printf("%-52s %6.2f   (at most %.1f%s)\n", what, value, limit, value <= limit ? "" : ": MISSED");
    }

private:
    std::map<std::string, double> m_times;
};

// The argument becomes part of the name, as in "stereo/64". main looks results up by these
// strings, so a renamed benchmark silently loses its ratio.
BENCHMARK(stereo)->Arg(64)->Arg(kBlock);
BENCHMARK(twoMono)->Arg(64)->Arg(kBlock);
BENCHMARK(silenceAfterSignal);
BENCHMARK(plainBlock);
BENCHMARK(automatedBlock);
BENCHMARK(createInstance);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::puts("");
    reporter.printRatio("stereo / two mono, blocks of 64", "stereo/64", "twoMono/64", 0.6);
    reporter.printRatio("stereo / two mono, blocks of 512", "stereo/512", "twoMono/512", 0.6);
    reporter.printRatio("silence after a signal / signal", "silenceAfterSignal", "stereo/512", 1.2);
    reporter.printRatio("a parameter change before each block / plain block", "automatedBlock", "plainBlock", 3);
    // 30 s at 44100 Hz in blocks of 512 make about 2584 turns of plainBlock.
    reporter.printRatio("creating an instance / 30 s of audio", "createInstance", "plainBlock", 1,
                        30.0 * kRate / kBlock);
    // Measured here and not as a benchmark, so a filter does not suppress it.
    Reporter::print("megabytes held by an instance, editor closed", megabytesOfAnInstance(), 1);
}
