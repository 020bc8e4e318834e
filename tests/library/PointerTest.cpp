/*
 * Drives the open editor with real pointer and keyboard input and checks the edits reported to the
 * host, the values displayed and the curve on the screen. In the log, (9 =9 9) means that an edit
 * of parameter 9 began, set a value and ended. The steps of the first test build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "tests/support/Description.h"
#include "tests/support/Gestures.h"
#include "tests/support/Hosting.h"

namespace {

using namespace test;

TEST(RealPointer, ShapesTheSoundFromSwitchingOnToReset) {
    host::HostedPlugin plugin;
    plugin.start(44100, 256);
    EditLog log(plugin);
    const OpenEditor view(plugin);

    // Plays the gesture, then leaves the window so that no tooltip gets into the picture.
    const auto play = [&](const std::string& gesture) {
        playInput(gesture + moveTo({500, 0}), [&] { view.idle(); });
        return log.take();
    };
    // Where the curve crosses a column of the plot, in dB. Only the curve and the handles' labels are a light grey.
    const auto curveAt = [&](double hz) {
        // Row 95 is 0 dB and 2.25 rows make one dB, so a hit in row 122 gives (95 - 122) / 2.25 =
        // -12. A result of -99 means that the column holds no light pixel.
        const sys::Image screen = view.look();
        for (CPoint p = plotPoint(hz, 20); p.y <= plotPoint(hz, -20).y; ++p.y) {
            if ((pixel(screen, p) & 0xFF) > 0x80)
                return (95 - p.y) / 2.25;
        }
        return -99.0;
    };
    const auto values = [&] {
        return display(plugin, kMid2Frequency) + ' ' + display(plugin, kMid2Gain) + ' ' +
               display(plugin, kMid2Bandwidth);
    };
    EXPECT_EQ(curveAt(1000), 0);

    EXPECT_EQ(play(clickAt(centreOf("Mid2On"))), "(9 =9 9)");
    EXPECT_EQ(display(plugin, kMid2On), "On");

    // One drag of the handle moves two parameters, so both edits are open before either value
    // changes.
    EXPECT_EQ(play(dragFrom(plotPoint(2000, 0), plotPoint(200, -12))), "(10 (11 =10 =11 10) 11)");
    EXPECT_EQ(values(), "200 -12.0 0.50");
    EXPECT_LT(curveAt(300), -1.5);

    const CPoint knob = centreOf("KnobMid2Q");
    EXPECT_EQ(play(dragFrom(knob, {knob.x, knob.y - 100})), "(12 =12 12)");
    EXPECT_EQ(values(), "200 -12.0 5.00");
    EXPECT_NEAR(curveAt(1300), -8.4, 0.5);

    // The comma key serves as the decimal point, which makes the number 15.5.
    EXPECT_EQ(play(clickAt(centreOf("DspMid2Gain")) + "key 1 5 comma 5 Return"), "(11 =11 11)");
    EXPECT_EQ(values(), "200 15.5 5.00");
    EXPECT_NEAR(curveAt(2000), 8.7, 0.7);

    EXPECT_EQ(play(clickAt(centreOf("DspMid2Gain")) + "key 3 Escape"), "");
    // The click on the next control commits the typed number first, so parameter 0 comes before
    // parameter 1 in the log.
    EXPECT_EQ(play(clickAt(centreOf("DspOutGain")) + "key minus 4" + clickAt(centreOf("LowOn"))), "(0 =0 0) (1 =1 1)");
    EXPECT_EQ(display(plugin, kOutputGain), "-4.0");

    playInput(moveTo(centreOf("FaderOutGain")), [&] { view.idle(); });
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, 0x73744341, 0x57686565, nullptr, 2), 1);
    EXPECT_EQ(log.take() + display(plugin, kOutputGain), "(0 =0 0)-3.2");

    std::string everyParameter;
    for (int index = 0; index < kNumControlsVST; ++index)
        everyParameter +=
            " (" + std::to_string(index) + " =" + std::to_string(index) + ' ' + std::to_string(index) + ')';
    EXPECT_EQ(play(clickAt(centreOf("ResetBut"))), everyParameter.substr(1));
    EXPECT_EQ(plugin.getChunk(true), host::HostedPlugin().getChunk(true));
    EXPECT_EQ(curveAt(1000), 0);
}

// The log and the view are built from the plug-in, so it must be declared before them; it is then
// also destroyed after them.
struct RealHands : testing::Test {
    std::string play(const std::string& gesture) {
        playInput(gesture, [&] { view.idle(); });
        return log.take();
    }

    host::HostedPlugin plugin;
    EditLog log{plugin};
    OpenEditor view{plugin};
};

TEST_F(RealHands, SpaceDoesNotPressAButtonThatThePointerSlidOff) {
    for (const char* name : {"ResetBut", "LowOn"})
        EXPECT_EQ(play(dragFrom(centreOf(name), {180, 20}) + "key space"), "") << name;
}

TEST_F(RealHands, ADoubleClickLeavesANumberSelectedAndALaterClickPlacesTheCaret) {
    const CPoint field = centreOf("DspMid1Gain");
    const std::string beforeTheText = moveTo({field.x - 19, field.y});
    // After 0.05 s the second click selects the whole number, and the typed 1 replaces it. After 1
    // s it just sets the caret before 5.5, which gives 15.5.
    for (const auto& [pause, want] : {std::pair("0.05", "1.0"), {"1", "15.5"}}) {
        plugin.type(kMid1Gain, "5.5");
        play(beforeTheText + "click --delay 0 1 sleep " + pause + " click 1 key 1 Return");
        EXPECT_EQ(display(plugin, kMid1Gain), want) << pause;
    }
}

} // namespace
