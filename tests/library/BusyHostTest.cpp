/*
 * Plays, edits, recalls and restarts one plug-in from several threads while a user drags controls
 * and the editor opens and closes. Once the threads have ended, it must sound and look like a
 * second plug-in that gets the same values on one thread. A second round has a single writer, so
 * the final values are known beforehand instead of being read back.
 */
#include <gtest/gtest.h>

#include "tests/support/Description.h"
#include "tests/support/Hosting.h"

namespace {

using namespace test;
using host::HostedPlugin;

/// Repeats `work` on a thread of its own until the thread is destroyed.
template <typename Work>
std::jthread keepDoing(unsigned seed, std::chrono::microseconds pause, Work work) {
    // The work is copied into the thread, but what it refers to must outlive the thread.
    // Destroying the jthread requests a stop and joins, so the last piece of work is finished by
    // then.
    return std::jthread([=](const std::stop_token& stop) {
        for (std::minstd_rand random(seed); !stop.stop_requested(); std::this_thread::sleep_for(pause))
            work(random);
    });
}

float anyValue(std::minstd_rand& random) {
    return std::uniform_real_distribution<float>()(random);
}

/// The plug-in sounds and looks like a fresh one that is given these values in peace.
void expectHeardAndShown(const OpenEditor& view, const std::array<float, kNumControlsVST>& values, float rate) {
    // Built afresh and set without any competing thread, this one serves as the reference for both
    // sound and picture.
    const HostedPlugin calm;
    calm.start(rate, 256);
    for (int index = 0; index < kNumControlsVST; ++index)
        calm.set(index, values[index]);
    EXPECT_EQ(sound(view.plugin), sound(calm));
    const OpenEditor calmView(calm, {600, 100});
    EXPECT_TRUE(view.look().pixels == calmView.look().pixels);
}

TEST(BusyHost, EveryThreadHasItsWayAndTheLastValueWins) {
    using namespace std::chrono_literals;
    HostedPlugin plugin;
    // Atomic, because host calls can arrive on more than one thread.
    std::atomic<int> userEdits{0};
    plugin.onHostCall = [&](int opcode, int, float) { userEdits += opcode == audioMasterAutomate; };
    float rate = 44100;
    plugin.start(rate, 256);
    const OpenEditor view(plugin);
    const std::vector<char> bank = plugin.getChunk(false);

    const auto playAudio = [&](std::minstd_rand& random) {
        // Block lengths run from 0 to 299, so empty blocks are included.
        const int frames = static_cast<int>(random() % 300);
        EXPECT_TRUE(run(plugin, noise(frames), 300).isFinite());
    };
    std::string gestures;
    for (int round = 0; round < 4; ++round) {
        for (const char* name : {"KnobMid1Freq", "KnobMid3Gain", "FaderOutGain", "TFPlot"})
            gestures += dragFrom(centreOf(name), {centreOf(name).x + 30, centreOf(name).y - 10 * round});
    }

    std::array<float, kNumControlsVST> values{};
    {
        // The array's end joins the threads. From then on rate, which the fifth one writes, can be
        // read without a race.
        const std::jthread threads[] = {
            keepDoing(1, 20us, playAudio),
            keepDoing(2, 50us, [&](auto& random) { plugin.set(static_cast<int>(random() % 21), anyValue(random)); }),
            keepDoing(3, 1ms, [&](auto& random) { plugin.setProgram(static_cast<int>(random() % 10)); }),
            keepDoing(4, 1ms,
                      [&](auto&) {
                          void* unread = nullptr; // its bytes hold only until the other thread's next program change
                          plugin.dispatch(effGetChunk, 0, 0, &unread);
                          plugin.setChunk(bank, false);
                      }),
            keepDoing(5, 3ms, [&](auto& random) { plugin.start(rate = random() % 2 ? 48000 : 96000, 256); }),
        };
        playInput(gestures + moveTo({500, 0}), [&] { view.idle(); });
        // The closing and opening goes on while the other threads work, and ends with the editor
        // open, as the comparison needs it.
        for (int time = 0; time < 5; ++time) {
            plugin.dispatch(effEditClose);
            plugin.dispatch(effEditOpen, 0, 0, view.window->handle());
        }
    }
    EXPECT_GT(userEdits, 0);
    for (int index = 0; index < kNumControlsVST; ++index)
        values[index] = plugin.get(index);
    expectHeardAndShown(view, values, rate);

    // With one writer, the last value of each parameter is known.
    {
        const std::jthread threads[] = {
            keepDoing(6, 0us, playAudio),
            keepDoing(7, 0us,
                      [&](auto& random) {
                          const auto index = static_cast<int>(random() % 21);
                          // This thread alone touches the array until it is joined, so the array
                          // holds exactly the last value sent for each parameter.
                          plugin.set(index, values[index] = anyValue(random));
                      }),
        };
        for (int turn = 0; turn < 100; ++turn)
            view.idle();
    }
    expectHeardAndShown(view, values, rate);
}

} // namespace
