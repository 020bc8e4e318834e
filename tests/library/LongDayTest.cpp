/*
 * Runs two editors side by side, and repeats whole lifetimes of an editor and of the library to
 * find what they leave behind. For the repeated cases expectNoGrowth compares heap, windows and
 * handles before and after the rounds.
 */
#include <gtest/gtest.h>

#include "tests/support/Description.h"
#include "tests/support/Hosting.h"

namespace {

using namespace test;
using host::HostedPlugin;

/// After some rounds in which the system fills its caches, further rounds leave nothing behind.
void expectNoGrowth(int rounds, const std::function<void()>& round) {
    constexpr int kWarmUpRounds = 10;
    // The limit holds for the sum of the rounds: over 200 rounds a loss of 41 bytes each adds up
    // to 8200 and fails.
    constexpr std::ptrdiff_t kHeapNoise = 8 * 1024;
    for (int i = 0; i < kWarmUpRounds; ++i)
        round();
    const ResourceUse before = measureResources();
    for (int i = 0; i < rounds; ++i)
        round();
    const ResourceUse after = measureResources();
    EXPECT_LT(after.heapBytes - before.heapBytes, kHeapNoise);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.handles, before.handles);
}

TEST(LongDay, TwoEditorsAreIndependent) {
    const HostedPlugin first, second;
    first.start(44100, 256);
    second.start(44100, 256);
    second.setProgram(8);
    auto firstView = std::make_unique<OpenEditor>(first);
    const OpenEditor secondView(second, {600, 100});
    const Stereo secondSound = sound(second);
    const sys::Image secondLook = secondView.look();

    playInput(clickAt(centreOf("Mid1On")) + dragFrom(plotPoint(200, 0), plotPoint(2000, 8)), [&] {
        firstView->idle();
        secondView.idle();
    });
    EXPECT_EQ(display(first, kMid1Gain), "8.0");
    firstView.reset();
    EXPECT_EQ(sound(second), secondSound);
    EXPECT_TRUE(secondView.look().pixels == secondLook.pixels);

    // The second editor stands 500 to the right of the first, from whose position the gestures
    // count.
    const sys::Point button = centreOf("LowOn");
    playInput(clickAt({button.x + 500, button.y}) + moveTo({0, 500}), [&] { secondView.idle(); });
    EXPECT_EQ(display(second, kLowOn), "Off");
}

TEST(LongDay, OpeningAndClosingTheEditorLeavesNothingBehind) {
    const HostedPlugin plugin;
    plugin.setProgram(8);
    const auto window = plugin.createEditorWindow(kWindowOrigin);
    expectNoGrowth(200, [&] {
        // A failed ASSERT in here ends the current round, but the remaining rounds still run.
        ASSERT_TRUE(plugin.dispatch(effEditOpen, 0, 0, window->handle()));
        window->pump();
        plugin.dispatch(effEditIdle);
        plugin.dispatch(effEditClose);
        window->pump();
    });
}

TEST(LongDay, LoadingAndUnloadingTheLibraryLeavesNothingBehind) {
    // The parent window outlives the instances, so that its messages can still be pumped once the
    // library is unloaded. It exists before the first measurement and does not count as growth.
    const auto window = HostedPlugin().createEditorWindow(kWindowOrigin);
    expectNoGrowth(50, [&] {
        {
            const HostedPlugin plugin;
            sound(plugin);
            ASSERT_TRUE(plugin.dispatch(effEditOpen, 0, 0, window->handle()));
            plugin.dispatch(effEditIdle);
        } // the effect is closed with its editor open
        ASSERT_FALSE(host::Library::isLoaded(host::productPath()));
        window->pump(); // a timer or a window that had stayed would now call into nothing
    });
}

} // namespace
