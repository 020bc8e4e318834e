/*
 * Drives the shipped editor inside the real plug-in and checks what the user sees and what the
 * host hears. Parameters are changed through the plug-in, by gestures on the frame or from a
 * second thread; the results are read as field texts, back buffer pixels and the log of host
 * calls. Changes made on the editor's own thread show at once, while those from another thread
 * wait for the next idle. Later tests replace the host callback to close, reopen or disturb the
 * editor in the middle of an edit.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "controls/CNumberEdit.h"
#include "editor/ZelEditor.h"
#include "tests/support/Allocations.h"
#include "tests/support/Description.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkedPlugin.h"

namespace {

using namespace test;

/// The shipped description, on the real plug-in.
struct ProductEditor : testing::Test {
    ProductEditor() { plugin.start(44100, 256); }

    ZelEditor& editor() const { return static_cast<ZelEditor&>(*plugin.object().getEditor()); }
    CFrame* frame() const { return editor().getFrame(); }
    // The lookup is not checked for null and the cast is unchecked, so the name must belong to a
    // text field of an open editor. The same goes for the plot below.
    std::string field(const char* name) const { return static_cast<CTextEdit*>(editor().findControl(name))->getText(); }
    CPoint handle(int index) const {
        return static_cast<CEditPlot*>(editor().findControl("TFPlot"))->getHandles().getPoint(index);
    }
    // Opens into the same window without closing first.
    void reopen() const { plugin.dispatch(effEditOpen, 0, 0, view.window->handle()); }

    /// The back buffer, once the curve has caught up.
    std::vector<std::uint32_t> picture() const {
        // The editor asks for a new curve while idle and the audio side answers in its next block.
        // The second turn therefore computes and paints what the first one requested.
        for (int turn = 0; turn < 2; ++turn) {
            run(plugin, Stereo(1));
            editor().idle();
        }
        return frame()->getBackBuffer().pixels;
    }

    // The order counts: the log and the view both use the plug-in, so it has to be built before
    // them and destroyed after them.
    LinkedPlugin<> plugin;
    // The log writes a begun edit as "(20", a sent value as "=20" and an ended edit as "20)", with
    // the parameter's index. The values themselves are kept apart in its values member.
    EditLog log{plugin};
    OpenEditor view{plugin};
};

TEST_F(ProductEditor, TheDescriptionGivesEachParameterItsPlaceAndEachControlATooltip) {
    for (const ControlRecord& control : productControls()) {
        if (control.controlIndex < kNumControlsVST) {
            EXPECT_EQ(control.parameterIndex, control.controlIndex);
        }
        // The comparison rejects bytes from 0x80 up where char is signed, which leaves plain
        // ASCII.
        const std::string_view tip = control.toolTip;
        EXPECT_TRUE(!tip.empty() && std::ranges::all_of(tip, [](char c) { return c > 0; }))
            << control.name << ": " << tip;
    }
}

TEST_F(ProductEditor, TheFirstPictureShowsUnitsAndCutModes) {
    plugin.setProgram(8);
    reopen();
    EXPECT_EQ(
        field("DspOutGain") + field("DspLowFreq") + field("DspMid2Q") + field("DspMid1Gain") + field("DspHighGain"),
        "1.2 dB241 Hz3.00 oct-20.0 dB---");
    // While the gain is dashed out, neither the knob nor typed text may send an edit.
    dragBy(frame(), centreOf("KnobLowGain"), 0, 10);
    click(frame(), centreOf("DspHighGain"));
    type(frame(), "3\n");
    EXPECT_EQ(log.take(), "");

    // Leaving the cut mode brings the gain back. With the caret at the start, typing 1 in front of
    // "0.0 dB" gives 10.0 dB.
    pressButton(frame(), kHighCutMode);
    click(frame(), centreOf("DspHighGain"));
    frame()->onKey({sys::Key::kHome});
    type(frame(), "1\n");
    EXPECT_EQ(log.take(), "(20 =20 20) (19 =19 19)");
    EXPECT_EQ(field("DspHighGain"), "10.0 dB") << "the field opened on 0.0 dB, not on dashes";
}

TEST_F(ProductEditor, EveryWayToAProgramGivesTheSamePicture) {
    for (const int program : {8, 2, 3, 5, 0}) {
        plugin.setProgram(program);
        const auto changed = picture();
        reopen();
        ASSERT_TRUE(frame()->getBackBuffer().pixels == changed) << "reopened on " << program;

        // Going to program 8 first makes the next change a real one for the programs other than 8.
        // The thread is joined before the idle, so the picture depends on that single idle alone.
        plugin.setProgram(8);
        std::jthread([&] { plugin.setProgram(program); }).join();
        editor().idle();
        ASSERT_TRUE(frame()->getBackBuffer().pixels == changed) << "from another thread to " << program;
    }
}

TEST_F(ProductEditor, TheCurveIsRightWhileNoAudioRuns) {
    const LinkedPlugin<> other;
    other.setProgram(8);
    const std::function<void()> changes[] = {
        [&] { plugin.setChunk(other.getChunk(true), true); },
        [&] { plugin.type(kMid2Gain, "-3"); },
        [&] { plugin.start(8000, 256); },
        [&] { plugin.type(kMid2Gain, "9"), run(plugin, Stereo(1)), plugin.dispatch(effEditIdle); },
    };
    for (const bool isOpen : {true, false}) {
        // Restores the rate, because the third change leaves it at 8000.
        plugin.start(44100, 256);
        for (const auto& change : changes) {
            const auto before = picture();
            run(plugin, Stereo(1)); // answers the editor's last request
            if (!isOpen)
                plugin.dispatch(effEditClose);
            change();
            // No audio block runs between the change and this look, so a single idle or opening
            // must already show the final curve. The call to picture() then settles the editor and
            // has to find nothing different.
            isOpen ? view.idle() : reopen();
            const auto shown = frame()->getBackBuffer().pixels;
            EXPECT_TRUE(shown != before && shown == picture()) << "change " << &change - changes << ", open " << isOpen;
        }
    }
}

TEST_F(ProductEditor, AnotherThreadTouchesNoViewAndAllocatesNothing) {
    // Starts at 1 so that the check fails if the thread never stores its count. Starting a thread
    // may itself allocate, which is why the counting is done inside it.
    std::size_t allocations = 1;
    std::jthread([&] {
        const std::size_t before = allocationCount();
        plugin.set(kMid1Gain, 1);
        run(plugin, Stereo(0));
        allocations = allocationCount() - before;
    }).join();
    EXPECT_EQ(allocations, 0u);
    // The text still shows the old value, since the other thread left the views alone; the idle
    // brings it up to date. Typing on this thread needs no idle.
    EXPECT_EQ(field("DspMid1Gain"), "0.0 dB");
    editor().idle();
    EXPECT_EQ(field("DspMid1Gain"), "20.0 dB");
    plugin.type(kMid1Gain, "-3");
    EXPECT_EQ(field("DspMid1Gain"), "-3.0 dB");
}

TEST_F(ProductEditor, AnIdleWithNothingChangedPaintsNothing) {
    // Lies over the whole frame and counts its own drawings, so a repaint anywhere beneath it is
    // noticed.
    struct Cover : CView {
        using CView::CView;
        void draw(CDrawContext* context) override { ++drawings, CView::draw(context); }
        int drawings = 0;
    };
    plugin.setProgram(8);
    const auto cover = makeShared<Cover>(frame()->getViewSize());
    frame()->addView(cover);
    picture();
    // Resets the count and also proves that the cover is drawn when something changes; without
    // that, the zero below would mean little.
    ASSERT_GT(std::exchange(cover->drawings, 0), 0);
    picture();
    EXPECT_EQ(cover->drawings, 0);
}

TEST_F(ProductEditor, HandlesAndCurveLieOnTheGrid) {
    // Just the lowest byte of the pixel is compared.
    const auto brightness = [&](CPoint p) { return pixel(frame(), p) & 0xFF; };
    for (const int hz : {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000}) {
        plugin.type(kMid1Frequency, std::to_string(hz));
        const int x = handle(kHandleMid1).x;
        // A grid line is brighter than the pixels on either side of it, so the handle's column
        // must coincide with one. The gains are checked the same way by row.
        EXPECT_GT(brightness({x, 144}), std::max(brightness({x - 1, 144}), brightness({x + 1, 144}))) << hz;
    }
    for (const int gainDb : {-20, -10, 10, 20}) {
        plugin.type(kMid1Gain, std::to_string(gainDb));
        const int y = handle(kHandleMid1).y;
        EXPECT_GT(brightness({45, y}), std::max(brightness({45, y - 1}), brightness({45, y + 1}))) << gainDb;
    }
    // Raising the output gain lifts the curve to 10 dB, where the pixel at 300 Hz must have the
    // curve's colour. The picture has to settle before it is read.
    plugin.type(kOutputGain, "10");
    picture();
    EXPECT_EQ(pixel(frame(), plotPoint(300, 10)), 0xD8D8D8u);
}

TEST_F(ProductEditor, EveryKnobMovesUnderASlowDragFromEitherEnd) {
    for (const ControlRecord& control : productControls()) {
        if (!std::string_view(control.name).starts_with("Knob"))
            continue;
        for (const long modifiers : {0L, long{kShift}}) {
            for (const int direction : {1, -1}) {
                // An upward drag starts from 0 and a downward one from 1, so the end of the range
                // cannot swallow the movement.
                const float end = direction > 0 ? 0 : 1;
                plugin.set(control.parameterIndex, end);
                const std::string before = display(plugin, control.parameterIndex);
                dragBy(frame(), centreOf(control.name), 0, 10 * direction, modifiers);
                EXPECT_NE(display(plugin, control.parameterIndex), before) << control.name << ' ' << modifiers;
            }
        }
    }
    // The range is 20 to 20000 Hz, and halfway up a logarithmic scale lies the square root of 20 *
    // 20000, about 632.
    plugin.set(kMid1Frequency, 0);
    dragBy(frame(), centreOf("KnobMid1Freq"), 0, 100);
    EXPECT_EQ(field("DspMid1Freq"), "632 Hz") << "half the travel is half the octaves";
}

TEST_F(ProductEditor, EachHandleSendsItsOwnParameters) {
    const std::pair<int, const char*> cases[] = {
        {kHandleLow, "(2 (3 =2 =3 2) 3)"},    {kHandleMid2, "(10 (11 =10 =11 10) 11)"},
        {kHandleHigh, "(18 (19 =18 18) 19)"}, {kHandleMid1Lower, "(8 =8 8)"},
        {kHandleMid3Upper, "(16 =16 16)"},
    };
    plugin.setProgram(1);
    plugin.set(kHighCutMode, 1);
    // The drag moves in both directions, yet the two edge handles report one parameter each. The
    // high handle begins edits of both 18 and 19 but sends just 18, as its gain is out of use in
    // cut mode.
    for (const auto& [index, want] : cases) {
        plugin.setProgram(1);
        plugin.set(kMid1Gain, 0.9f);
        plugin.set(kMid3Gain, 0.1f);
        dragBy(frame(), handle(index), 3, 2);
        EXPECT_EQ(log.take(), want);
    }
}

TEST_F(ProductEditor, ARecallCancelsWhatIsBeingTyped) {
    const std::vector<char> bank = plugin.getChunk(false);
    const std::function<void()> recalls[] = {
        [&] { plugin.setProgram(8); },
        [&] { plugin.setChunk(bank, false); },
        [&] { std::jthread([&] { plugin.setProgram(3); }).join(); },
    };
    // The first three would normally commit the pending text. After a recall they must drop it, or
    // the old typing would overwrite the recalled program.
    const std::function<void()> endings[] = {
        [&] { click(frame(), centreOf("DspOutGain")); },
        [&] { type(frame(), "\n"); },
        [&] { reopen(); },
        [&] {
            editor().idle();
            EXPECT_FALSE(frame()->onKey({sys::Key::kCharacter, '3'})) << "the field has closed";
        },
    };
    for (const auto& recall : recalls) {
        for (const auto& end : endings) {
            click(frame(), centreOf("DspHighFreq"));
            type(frame(), "12");
            recall();
            end();
            EXPECT_EQ(log.take(), "") << "recall " << &recall - recalls << ", ending " << &end - endings;
        }
        // The field is opened after the recall this time. The idle may still have that recall to
        // deal with, and must not close a field that is newer than it.
        recall();
        click(frame(), centreOf("DspHighFreq"));
        editor().idle();
        type(frame(), "1234\n");
        EXPECT_EQ(log.take(), "(18 =18 18)") << "what is typed after a recall counts";
    }
}

TEST_F(ProductEditor, ASlowShiftDragMovesAndStaysWithinTheRange) {
    plugin.set(kLowOn, 1);
    dragBy(frame(), handle(kHandleLow), 100, 25, kShift);
    EXPECT_EQ(field("DspLowFreq") + field("DspLowGain"), "54 Hz1.0 dB");

    plugin.type(kLowFrequency, "1990");
    dragBy(frame(), handle(kHandleLow), 100, 0, kShift);
    // 2000 Hz is the top of the low band's range, and the drag must stop there without sending a
    // normalised value above 1.
    EXPECT_EQ(field("DspLowFreq"), "2000 Hz");
    EXPECT_LE(std::ranges::max(log.values), 1);

    // The first move overshoots the top of the range. The excess must not be stored up, or moving
    // back 10 pixels would leave the value at 2000 Hz.
    frame()->onPointerDown(handle(kHandleLow), kLButton | kShift);
    for (const int x : {531, 521})
        frame()->onPointerMoved({x, handle(kHandleLow).y}, kLButton | kShift);
    EXPECT_EQ(field("DspLowFreq"), "1986 Hz") << "the way back begins at once";
}

TEST_F(ProductEditor, TheHostGetsATurnDuringADragButNotAtEveryMove) {
    const auto start = std::chrono::steady_clock::now();
    dragBy(frame(), centreOf("KnobMid1Gain"), 0, 90);
    EXPECT_GE(log.idleCalls, 1);
    // The limit grows with the time the drag took: after 250 ms it is 2 + 2 = 4 calls.
    EXPECT_LE(log.idleCalls, 2 + (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(100));
}

TEST_F(ProductEditor, SurvivesAHostThatClosesItInTheMiddleOfAGesture) {
    const std::function<void()> gestures[] = {
        [&] { dragBy(frame(), handle(kHandleMid1), 5, 5); },
        [&] { dragBy(frame(), centreOf("KnobMid1Freq"), 0, 5); },
        [&] {
            click(frame(), {centreOf("FaderOutGain").x + 40, centreOf("FaderOutGain").y});
        },
        [&] { pressButton(frame(), kLowOn); },
        [&] { pressButton(frame(), editor().findControlIndex("ResetBut")); },
        [&] { click(frame(), centreOf("DspOutGain")), type(frame(), "1\n"); },
    };
    for (const int trigger : {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}) {
        for (const auto& gesture : gestures) {
            int openEdits = 0;
            plugin.onHostCall = [&](int opcode, int, float) {
                // Adds one for a begun edit and takes one off for an ended edit, so a balance of
                // zero means that none was left open.
                openEdits += (opcode == audioMasterBeginEdit) - (opcode == audioMasterEndEdit);
                if (opcode == trigger)
                    plugin.dispatch(effEditClose);
            };
            plugin.set(kMid1On, 1);
            // The previous gesture ended with the editor closed, so it has to be opened again
            // here.
            reopen();
            gesture();
            // A closed editor also shows that the gesture did make the host call that triggers the
            // closing.
            EXPECT_FALSE(editor().isOpen());
            EXPECT_EQ(openEdits, 0) << "gesture " << &gesture - gestures;
        }
    }
}

TEST_F(ProductEditor, NoEditStaysOpenWhenTheHostTakesTheCaptureAsOneBegins) {
    plugin.set(kMid1On, 1);
    // Wraps the log's own callback, so that the calls are still recorded.
    plugin.onHostCall = [&, record = plugin.onHostCall](int opcode, int index, float value) {
        record(opcode, index, value);
        if (opcode == audioMasterBeginEdit)
            frame()->onCaptureLost();
    };
    frame()->onPointerDown(handle(kHandleMid1), kLButton);
    EXPECT_EQ(log.take(), "(6 6)");
    frame()->onPointerDown(centreOf("KnobMid1Gain"), kLButton);
    EXPECT_EQ(log.take(), "(7 7)");

    // Committing the text begins an edit of parameter 0, and it is there that the capture is lost.
    // The knob under the pointer therefore starts no edit of parameter 7.
    click(frame(), centreOf("DspOutGain"));
    type(frame(), "1");
    frame()->onPointerDown(centreOf("KnobMid1Gain"), kLButton);
    EXPECT_EQ(log.take(), "(0 =0 0)") << "the press commits the text first, and then has no capture to drag with";
}

TEST_F(ProductEditor, AHostThatRepeatsTheOldValueWhenAnEditBeginsUndoesNothing) {
    plugin.onHostCall = [&](int opcode, int index, float) {
        // The echo arrives before the new value is sent, so the editor must not take the old value
        // for the result of the gesture.
        if (opcode == audioMasterBeginEdit)
            plugin.set(index, plugin.get(index));
    };
    plugin.set(kMid2Gain, 1);
    pressButton(frame(), kMid1On);
    click(frame(), centreOf("KnobMid2Gain"), kLButton | kControl);
    click(frame(), centreOf("DspMid1Gain"));
    type(frame(), "6\n");
    EXPECT_EQ(display(plugin, kMid1On) + ' ' + display(plugin, kMid2Gain) + ' ' + display(plugin, kMid1Gain),
              "On 0.0 6.0");
}

TEST_F(ProductEditor, AHostMayOpenItAgainWhileItCloses) {
    plugin.onHostCall = [&](int opcode, int, float) {
        if (opcode == audioMasterEndEdit)
            reopen();
    };
    // The press leaves an edit open. Closing has to end it, and the host's answer to that opens
    // the editor while the close is still under way.
    frame()->onPointerDown(centreOf("KnobMid1Gain"), kLButton);
    plugin.dispatch(effEditClose);
    plugin.set(kMid1Gain, 1);
    EXPECT_EQ(field("DspMid1Gain"), "20.0 dB");
}

TEST(ProductEditorInAnotherLocale, ReadsAndWritesNumbersWithAPoint) {
    ASSERT_TRUE(useDecimalComma());
    {
        // The inner block destroys the view and the plug-in while the comma is still in force.
        LinkedPlugin<> plugin;
        const OpenEditor view(plugin);
        auto& editor = static_cast<ZelEditor&>(*plugin.object().getEditor());
        plugin.set(kMid1Bandwidth, 0);
        plugin.type(kOutputGain, "1.5");
        EXPECT_EQ(display(plugin, kMid1Bandwidth) + ' ' + display(plugin, kOutputGain), "0.05 1.5");
        click(editor.getFrame(), centreOf("DspMid2Q"));
        type(editor.getFrame(), "1.25\n");
        EXPECT_EQ(static_cast<CTextEdit*>(editor.findControl("DspMid2Q"))->getText(), "1.25 oct");
    }
    // The comma must still be there: the plug-in has to manage without changing the locale of the
    // whole process.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    // Later tests in the same process need the point back.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
