/*
 * Drives the controls through simulated or real input and checks three things: the values they
 * hold, the pixels they draw and the notifications they send. The aliases give one fixture, Stage,
 * a separate suite name per control. The fixture passes itself to the controls as their listener,
 * and heard() answers what they reported since it was last asked. In that text "(7 7=0.09 7)"
 * means that the edit of tag 7 began, that its value became 0.09, and that the edit ended. Drawing
 * is checked by reading single pixels after the frame has redrawn or idled.
 */
#include <cmath>

#include "controls/CAboutBox.h"
#include "controls/CLogKnob.h"
#include "controls/CNumberEdit.h"
#include "controls/CVstWButton.h"
#include "controls/CVuMeterPH.h"
#include "tests/support/Pointer.h"
#include "tests/support/Stage.h"

namespace {

using namespace test;
using NumberEdit = Stage;
using LogKnob = Stage;
using NativeButton = Stage;
using AboutBox = Stage;
using PeakMeter = Stage;

constexpr CRect kBox{100, 100, 150, 150};
constexpr CPoint kCentre{125, 125};

void inHertz(float value, char* text) {
    sys::copyText({text, kMaxTextSize}, sys::formatFixed(value, 0, 1) + " Hz");
}

// Each case starts at 0.5, which is 20 + 0.5 * 19980 = 10010, so a result of 10010 means that the
// input was refused and the old value kept. That is the case for "nan", "-inf" and Escape. Text
// without a number ends at the minimum instead, "5e4" is held at the maximum, and a comma counts
// as a decimal point.
TEST_F(NumberEdit, ReadsWhatIsTyped) {
    const auto field = add<CNumberEdit>(kBox, this, 7);
    field->setMin(20);
    field->setMax(20000);
    field->setStringConvert(inHertz);
    const std::pair<const char*, float> cases[] = {{"440 Hz\n", 440}, {" 99,5\n", 99.5f}, {"abc\n", 20},
                                                   {"5e4\n", 20000},  {"nan\n", 10010},   {"-inf\n", 10010},
                                                   {"440\x1b", 10010}};
    for (const auto& [keys, want] : cases) {
        field->setValue(0.5f);
        ASSERT_EQ(field->getText(), "10010.0 Hz");
        click(frame, kCentre);
        type(frame, keys);
        EXPECT_EQ(field->getPlainValue(), want) << keys;
        // The normalised value must follow the plain one: 440 Hz gives 420 / 19980, about 0.021.
        EXPECT_FLOAT_EQ(field->getValue(), (want - 20) / 19980);
    }
}

// The converter writes the value it is asked to draw into `drawn`, so the test sees what reaches
// the display. The plain 7 is held at 1, and text that was set but not applied must not show.
TEST_F(NumberEdit, DrawsItsValueNotItsText) {
    const auto field = add<CNumberEdit>(kBox, this, 7);
    float drawn = 0;
    field->setStringConvert([](float value, char*, void* seen) { *static_cast<float*>(seen) = value; }, &drawn);
    field->setPlainValue(7);
    field->setText("50000");
    frame->redraw();
    EXPECT_EQ(drawn, 1);
    field->applyText();
    frame->redraw();
    EXPECT_EQ(drawn, 50000) << "applyText does not clamp";
}

TEST_F(NumberEdit, ACopyKeepsItsSettings) {
    const auto field = add<CNumberEdit>(kBox, this, 7);
    field->setStringConvert(inHertz);
    field->setStepCount(5);
    // A step count of 0 is ignored, which is why the copy still answers 5 below.
    field->setStepCount(0);
    field->setIncrements(0.5f, 0.25f);
    const SharedPointer<CView> view = field->newCopy();
    ASSERT_TRUE(view->isTypeOf("CNumberEdit") && view->isTypeOf("CTextEdit") && view->isTypeOf("CParamDisplay"));
    auto* copy = static_cast<CNumberEdit*>(view.get());
    copy->setValue(1);
    EXPECT_EQ(std::tuple(copy->getText(), copy->getStepCount(), copy->getIncrement(true)),
              std::tuple("1.0 Hz", 5, 0.25f));
}

// The position is log(1 + value * (base - 1)) / log(base). With base 10 a value of 0.1 gives
// log10(1.9) = 0.2788. Bases that have no such curve, here 1 and -3, behave as base 2: 0.5 gives
// log2(1.5) = 0.585.
TEST_F(LogKnob, FollowsItsLaw) {
    const struct {
        float base, value, position;
    } cases[] = {{2, 0.5f, 0.585f},  {10, 0.1f, 0.2788f}, {1, 0.4142f, 0.5f},
                 {-3, 0.5f, 0.585f}, {1000, 1, 1},        {100, 0, 0}};
    for (const auto& c : cases) {
        const auto knob = makeShared<CLogKnob>(kBox, this, 7, nullptr, nullptr, CPoint{}, c.base);
        EXPECT_NEAR(knob->valueToKnob(c.value), c.position, 1e-4) << c.base;
        EXPECT_NEAR(knob->knobToValue(c.position), c.value, 1e-4) << c.base;
    }
}

// The knob stores positions, so a new base has to convert them to keep the values, while a new
// range leaves them alone and the values move.
TEST_F(LogKnob, ANewBaseKeepsValuesAndANewRangeKeepsPositions) {
    const auto knob = add<CLogKnob>(kBox, this, 7, nullptr, nullptr, CPoint{}, 2.0f);
    knob->setValue(0.3f);
    knob->setDefaultValue(0.5f);
    knob->setLogBase(10);
    EXPECT_NEAR(knob->getValue(), 0.3f, 1e-6);
    EXPECT_NEAR(knob->getDefaultValue(), 0.5f, 1e-6);
    // The 7 is held at the maximum, 1, which is also position 1. With a maximum of 2 that position
    // stands for 2 * (10^1 - 1) / (10^2 - 1), about 0.18. The old value sits at the same position
    // and must move along with it.
    knob->setValue(7);
    knob->setOldValue(1);
    knob->setMax(2);
    EXPECT_NEAR(knob->getValue(), 2 * 9 / 99.0, 1e-6);
    EXPECT_EQ(knob->getOldValue(), knob->getValue());
}

// With base 100 the middle position has the value (10 - 1) / 99 = 0.09. In linear mode 100 pixels
// up make half the range, with Shift it takes 150, and equal moves right and down cancel out.
// Circular mode turns the knob towards the pointer, so straight up is the middle. Alt swaps the
// two modes, and a Control click takes the default without opening an edit.
TEST_F(LogKnob, TurnsItsPositionInBothModes) {
    const auto knob = add<CLogKnob>(kBox, this, 7, nullptr, nullptr, CPoint{}, 100.0f);
    knob->setDefaultValue(0.25f);
    const struct {
        int mode;
        CPoint from, to;
        long modifiers;
        const char* want;
    } cases[] = {
        {kLinearMode, kCentre, {125, 25}, 0, "(7 7=0.09 7)"},
        {kLinearMode, kCentre, {275, 125}, kShift, "(7 7=0.09 7)"},
        {kLinearMode, kCentre, {135, 135}, 0, "(7 7)"},
        {kLinearMode, {105, 125}, {125, 105}, kAlt, "(7 7=0.09 7)"},
        {kCircularMode, {105, 125}, {125, 105}, 0, "(7 7=0.09 7)"},
        {kCircularMode, {105, 120}, {145, 120}, 0, "(7 7=0.00 7)"}, // more than half a range from where it began
        {kCircularMode, kCentre, {125, 25}, kAlt, "(7 7=0.09 7)"},
        {kLinearMode, kCentre, {125, 25}, kControl, "7=0.25"},
    };
    for (const auto& c : cases) {
        knobMode = c.mode;
        knob->setValue(0);
        frame->redraw();
        drag(frame, c.from, c.to, c.modifiers);
        // The pointer difference is the index of the case in the table.
        EXPECT_EQ(heard(), c.want) << "case " << &c - cases;
    }
}

// Picture n is filled with colour n, so the pixel read back is the number of the picture shown.
// The last of the 91 pictures belongs to position 1 alone: 0.999 * 90 = 89.91 still shows 89.
TEST_F(LogKnob, AFilmStripRoundsItsPositionDown) {
    std::vector<std::uint32_t> numbered;
    for (std::uint32_t picture = 0; picture < 91; ++picture)
        numbered.push_back(0xFF000000 | picture);
    const auto knob = add<CAnimLogKnob>(kBox, this, 7, 91, 49, stripes(50, 49, numbered), CPoint{}, 1000.0f);
    for (const auto& [position, picture] : {std::pair(0.0f, 0u), {0.501f, 45u}, {0.999f, 89u}, {1.0f, 90u}}) {
        knob->setValue(knob->knobToValue(position));
        // Row 148 is the last row of a picture 49 pixels high that starts at 100, so a wrong
        // picture height would show a neighbour's colour here.
        EXPECT_EQ(pixel(frame, {100, 148}), picture);
    }
}

TEST_F(NativeButton, TogglesAtARealClickInsideAnEdit) {
    sys::initNativeControls();
    add<CVstWButton>({10, 10, 90, 30}, this, frame, 1, "Check", kWinCheckBox, "Tip");
    const auto kick = add<CVstWButton>({10, 40, 90, 60}, this, frame, 2, "Kick", kWinKickButton, "");
    // While the commands play, the window's messages must be pumped and the frame idled, or the
    // native buttons would not get to handle their clicks.
    const auto play = [&](const std::string& commands) {
        playInput(commands, [&] {
            window->pump();
            frame->idle();
        });
        return heard();
    };
    // The check box is clicked first and last, so it goes on and then off again; the kick button
    // between them reports 1.
    EXPECT_EQ(play(clickAt({20, 20}) + clickAt({20, 50}) + clickAt({20, 20})),
              "(1 1=1.00 1) (2 2=1.00 2) (1 1=0.00 1)");
    EXPECT_EQ(play(dragFrom({20, 50}, {200, 50})), "") << "released elsewhere";
    kick->setEnabled(false);
    EXPECT_EQ(play(clickAt({20, 50})), "");
    kick->setEnabled(true);
    frame->removeView(kick);
    EXPECT_EQ(play(clickAt({20, 50})), "");
}

// A result of 1 means that the command belongs to another control, and 0 that it was recognised.
// The low word carries the control's number and the high word the notification, so 0x60005 is for
// button 5 but is no click, and nothing is reported. Tag 0x10006 does not fit in the low word and
// must not be taken for 6.
TEST_F(NativeButton, KnowsOnlyItsOwnClicks) {
    const auto button = add<CVstWButton>(kBox, this, frame, 5, "", kWinButton, "");
    const auto wide = add<CVstWButton>(kBox, this, frame, 0x10006, "", kWinButton, "");
    EXPECT_EQ(button->onCommand(nullptr, nullptr, 0, 4, 0), 1);
    EXPECT_EQ(button->onCommand(nullptr, nullptr, 0, 0x60005, 0), 0);
    EXPECT_EQ(wide->onCommand(nullptr, nullptr, 0, 6, 0), 1);
    EXPECT_EQ(heard(), "");
}

TEST_F(AboutBox, ShowsItsPictureUntilThatIsClicked) {
    const auto box = add<CAboutBox>(kBox, this, -1, stripes(400, 300, {0xFF0000FF}), CRect{0, 0, 400, 300}, CPoint{});
    box->m_caption1 = {"HHHHHHHH", {0, 265, 312, 278}, {255, 0, 0}, CHoriTxtAlign::kLeft, true};
    // Counts pixels with a strong red part. The picture is pure blue, so it adds none and what
    // remains is the caption.
    const auto captionPixels = [&] {
        return std::ranges::count_if(frame->getBackBuffer().pixels, [](std::uint32_t p) { return p & 0x800000; });
    };
    click(frame, kCentre, kRButton);
    EXPECT_EQ(heard(), "");

    // The second round proves that closing leaves the box ready to open again.
    for (int round = 0; round < 2; ++round) {
        // This is the bottom right corner of the box, which still counts as inside.
        click(frame, {150, 150});
        EXPECT_EQ(heard(), "-1=1.00");
        EXPECT_EQ(pixel(frame, {5, 5}), 0x0000FFu);
        EXPECT_GT(captionPixels(), 50);
        // This point lies outside the box but on the picture, so the click arrives only because
        // the open picture takes the mouse.
        click(frame, {5, 5});
        EXPECT_EQ(heard(), "-1=0.00");
        EXPECT_EQ(pixel(frame, {5, 5}), 0u);
        EXPECT_EQ(captionPixels(), 0);
    }
}

// With another view already modal, a click must neither open the picture nor report a value, and
// unSplash must not end a modal state that the box did not begin.
TEST_F(AboutBox, LeavesAnotherModalViewAlone) {
    const auto box = add<CAboutBox>(kBox, this, -1, nullptr, kBox, CPoint{});
    const auto other = makeShared<CView>(kBox);
    frame->setModalView(other);
    box->onMouseDown(kCentre, kLButton);
    EXPECT_TRUE(box->hitTest({0, 0}, 0));
    box->unSplash();
    EXPECT_EQ(frame->getModalView(), other);
    EXPECT_EQ(heard(), "");
}

/// Every drawing takes ten milliseconds.
struct SteadyMeter : CVuMeterPH {
    using CVuMeterPH::CVuMeterPH;
    // The fixed step makes the fall countable: 100 drawings are one second.
    float getElapsedSeconds() override { return 0.01f; }
};

// A second of release halves the bar, from 80 LEDs to 40 and then to 20. The peak adds two LEDs of
// its own, which stay at 80 during the first second and have sunk to 57 after the next. With a
// release of 0.1 a second leaves a tenth, so 20 LEDs become 2, and without peak hold nothing is
// lit above them.
TEST_F(PeakMeter, FallsWithTimeAndHoldsItsPeak) {
    const struct {
        long style;
        CPoint zero, step; ///< The first LED, and the way to the next.
    } cases[] = {{kHorizontal, {0, 5}, {1, 0}}, {kRight, {99, 5}, {-1, 0}}, {kVertical, {5, 99}, {0, -1}}};
    for (const auto& c : cases) {
        const auto meter = add<SteadyMeter>({0, 0, 100, 100}, stripes(100, 100, {0xFF000001}),
                                            stripes(100, 100, {0xFF000000}), 100, c.style);
        // After so many drawings: how many LEDs are lit, and how far the last of them is.
        const auto after = [&](int drawings) {
            while (drawings-- > 0)
                frame->idle();
            std::pair lit(0, 0);
            for (int led = 0; led < 100; ++led) {
                if (pixel(frame->getBackBuffer(), {c.zero.x + led * c.step.x, c.zero.y + led * c.step.y}) == 1)
                    lit = {lit.first + 1, led + 1};
            }
            return lit;
        };
        EXPECT_EQ(after(1), std::pair(0, 0));
        meter->setValue(0.8f);
        EXPECT_EQ(after(1), std::pair(80, 80));
        meter->setValue(0);
        EXPECT_EQ(after(100), std::pair(40 + 2, 80));
        EXPECT_EQ(after(100), std::pair(20 + 2, 57));
        meter->setPeakHold(false);
        meter->setRelease(0.1f, 0, 0);
        EXPECT_EQ(after(100), std::pair(2, 2));
        meter->reset();
        EXPECT_EQ(after(1), std::pair(0, 0));
        // The next meter takes the same place, so the old one has to go first.
        frame->removeAll();
    }
}

// Each pair in the table holds the output first and then the input, from the highest down. An
// input of 0.5 lies a third of the way from 0.25 to 1, so it gives 0.5 + 0.5 / 3 = 0.6667. Inputs
// beyond the ends take the end's output.
TEST_F(PeakMeter, MapsItsInputThroughATableThatFits) {
    const auto meter = makeShared<CVuMeterPH>(kBox, nullptr, nullptr, 3, kVertical);
    const float table[] = {1, 1, 0.5f, 0.25f, 0, 0, 9, -9};
    meter->setMappingTable(table, 3);
    // Four pairs are more than the meter's 3 LEDs, and 0 and -1 are no table. These calls pass
    // different data, so a table taken by mistake would change the results below.
    for (const int refused : {4, 0, -1})
        meter->setMappingTable(table + 2 * (refused < 4), refused);
    for (const auto& [input, want] : {std::pair(2.0f, 1.0f), {0.5f, 0.6667f}, {0.1f, 0.2f}, {-1.0f, 0.0f}}) {
        meter->setValue(input);
        EXPECT_NEAR(meter->getValue(), want, 1e-4);
    }
}

// The first call sets the starting point and the second measures from it. A clock that counts
// processor time would hardly move during the sleep, and an answer in milliseconds would be about
// 50 and break the upper bound.
TEST_F(PeakMeter, ItsClockRunsWhileTheProcessSleeps) {
    const auto meter = makeShared<CVuMeterPH>(kBox, nullptr, nullptr, 3, kVertical);
    meter->getElapsedSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const float elapsed = meter->getElapsedSeconds();
    EXPECT_TRUE(elapsed > 0.03f && elapsed < 30) << elapsed;
}

} // namespace
