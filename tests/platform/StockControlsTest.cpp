/*
 * Plays simulated gestures on the stock controls and compares the edits that they report, and
 * often the pixels that they draw, with the expected ones. In heard(), (7 7=0.70 7) is an edit of
 * tag 7 that began, changed the value and ended; an empty text means that the gesture was ignored
 * or changed nothing worth reporting.
 */
#include <cmath>

#include "platform/kit/Buttons.h"
#include "platform/kit/CKnob.h"
#include "platform/kit/CSlider.h"
#include "platform/kit/CTextEdit.h"
#include "platform/kit/CVuMeter.h"
#include "tests/support/Stage.h"

namespace {

using namespace test;
using StockControls = Stage;

constexpr CRect kBox{100, 100, 150, 150};
constexpr CPoint kCentre{125, 125};

TEST_F(StockControls, AKnobFollowsEveryGesture) {
    const auto knob = add<CKnob>(kBox, this, 7, nullptr, nullptr);
    knob->setDefaultValue(0.75f);
    // Each case starts from 0.20. 100 pixels are worth 0.50, so the upward drag ends at 0.70 and
    // the downward one is stopped at 0. With Shift, 90 pixels give just 0.30.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { dragBy(frame, kCentre, 0, 100); }, "(7 7=0.70 7)"},
        {[&] { dragBy(frame, kCentre, 90, 0, kShift); }, "(7 7=0.50 7)"},
        {[&] { dragBy(frame, kCentre, 0, -100); }, "(7 7=0.00 7)"},
        {[&] {
             drag(frame, {105, 125}, {125, 105}, kAlt);
         },
         "(7 7=0.50 7)"},
        {[&] {
             // The pointer goes from the right past the bottom of the knob. The value has to stay
             // at the end that it reached instead of jumping to 0.
             drag(frame, {145, 130}, {110, 170}, kAlt);
         },
         "(7 7=1.00 7)"},
        {[&] { dragBy(frame, kCentre, 0, 9, kControl); }, "(7 7=0.75 7)"},
        {[&] { frame->onPointerWheel(kCentre, -3, 0); }, "(7 7=0.17 7)"},
        {[&] { click(frame, kCentre), frame->onKey({sys::Key::kUp}); }, "(7 7) (7 7=0.21 7)"},
        {[&] { click(frame, kCentre, kRButton); }, ""},
        {[&] { knob->setMouseEnabled(false), dragBy(frame, kCentre, 0, 9); }, ""},
    };
    for (const auto& c : cases) {
        knob->setValue(0.2f);
        c.first();
        EXPECT_EQ(heard(), c.second) << "case " << &c - cases;
    }
}

TEST_F(StockControls, SmallMovesAddUpAlthoughTheListenerRounds) {
    add<CKnob>(kBox, this, 7, nullptr, nullptr);
    // A step of less than 10 pixels is worth under 0.05 and would be rounded away if the next one
    // started from the listener's value. Together the 40 pixels must still give 0.20.
    onChange = [](CControl* control) { control->setValue(std::round(control->getValue() * 10) / 10); };
    dragBy(frame, kCentre, 0, 40);
    EXPECT_EQ(heard(), "(7 7=0.20 7)");
}

TEST_F(StockControls, AFilmStripShowsThePictureOfItsValue) {
    const auto knob = add<CAnimKnob>(kBox, this, 7, 3, 50, stripes(50, 50, {0xFF000001, 0xFF000002, 0xFF000003}));
    // Values outside 0 to 1 show the first or the last picture. Truncating 0.49 * 2 would pick the
    // first, but the second is wanted.
    for (const auto& [value, picture] : {std::pair(-4.0f, 1u), {0.49f, 2u}, {1.0f, 3u}, {1e30f, 3u}}) {
        knob->setValue(value);
        EXPECT_EQ(pixel(frame, kCentre), picture) << value;
    }
}

TEST_F(StockControls, ASliderIsGrabbedByItsHandleOrFetchesIt) {
    const auto handle = stripes(10, 10, {0xFFFF0000});
    const auto across = add<CHorizontalSlider>({0, 0, 110, 10}, this, 1, 0, 100, handle, nullptr, CPoint{}, kLeft);
    add<CVerticalSlider>({200, 0, 210, 110}, this, 2, 0, 100, handle, nullptr, CPoint{}, kBottom);

    // The handle of 10 pixels travels 100, so one pixel is worth 0.01, and grabbing it off its
    // centre must not make it jump.
    dragBy(frame, {8, 5}, 30, 0);
    EXPECT_EQ(pixel(frame, {30, 5}), 0xFF0000u);
    // Shift makes the drag ten times finer, 50 pixels for 0.05. The click at 85 then misses the
    // handle and centres it there, which puts its edge at 80.
    dragBy(frame, {35, 5}, 50, 0, kShift);
    click(frame, {85, 5});
    dragBy(frame, {205, 105}, 0, 25);
    EXPECT_EQ(heard(), "(1 1=0.30 1) (1 1=0.35 1) (1 1=0.80 1) (2 2=0.25 2)");

    across->setFreeClick(false);
    click(frame, {20, 5});
    EXPECT_EQ(heard(), "");
}

TEST_F(StockControls, ButtonsToggleOrKick) {
    const auto pictures = stripes(50, 50, {0xFF000001, 0xFF000002});
    add<COnOffButton>({0, 0, 50, 50}, this, 1, pictures);
    click(frame, {5, 5});
    EXPECT_EQ(pixel(frame, {5, 5}), 2u);
    click(frame, {5, 5});
    EXPECT_EQ(heard(), "(1 1=1.00 1) (1 1=0.00 1)");

    add<CKickButton>(kBox, this, 2, 50, pictures);
    std::vector<float> values;
    onChange = [&](CControl* control) { values.push_back(control->getValue()); };
    // A press that is released 60 pixels to the right, outside the button, reports nothing, and
    // neither does one that loses the capture.
    dragBy(frame, kCentre, 60, 0);
    frame->onPointerDown(kCentre, kLButton);
    frame->onCaptureLost();
    EXPECT_EQ(pixel(frame, kCentre), 1u);
    click(frame, kCentre);
    EXPECT_EQ(values, (std::vector<float>{1, 0})) << "only the release over the button counts";
}

TEST_F(StockControls, ATextFieldCommitsOnEnterOrOnLosingTheFocus) {
    const auto field = add<CTextEdit>(kBox, this, 7);
    // Typing replaces the old text, because the click selects it. Closing the frame comes last, as
    // the cases before it still need the frame.
    const struct {
        const char* keys;
        std::function<void()> then;
        const char* want;
    } cases[] = {
        {"newx\b\n", [] {}, "new"},
        {"new\x1b", [] {}, "old"},
        {"\n", [] {}, "old"},
        {"new",
         [&] {
             click(frame, {5, 5});
         },
         "new"},
        {"new", [&] { frame->onFocusLost(); }, "new"},
        {"", [&] { frame->onKey({sys::Key::kHome}), frame->onKey({sys::Key::kDelete}), type(frame, "b\n"); }, "bld"},
        {"new", [&] { closeFrame(); }, "new"},
    };
    for (const auto& c : cases) {
        field->setText("old");
        click(frame, kCentre);
        type(frame, c.keys);
        c.then();
        EXPECT_EQ(field->getText(), c.want) << "case " << &c - cases;
        // An edit is expected just when the text has changed. Its value stays 0.00, because the
        // text does not set the number.
        EXPECT_EQ(heard(), field->getText() == "old" ? "" : "(7 7=0.00 7)");
    }
}

TEST_F(StockControls, AFieldThatWasOnlyOpenedDoesNotUndoAutomation) {
    const auto field = add<CTextEdit>(kBox, this, 7, "old");
    click(frame, kCentre);
    field->setText("automated");
    type(frame, "\n");
    EXPECT_EQ(field->getText(), "automated");
    EXPECT_EQ(heard(), "");
}

TEST_F(StockControls, AMeterLightsItsShareAndFallsBack) {
    const auto meter = add<CVuMeter>(kBox, stripes(50, 50, {0xFF00FF00}), stripes(50, 50, {0xFF000001}), 50, kVertical);
    meter->setValue(0.5f);
    // Half of the 50 rows are lit from the bottom, so the edge lies between rows 124 and 125.
    EXPECT_EQ(pixel(frame, {125, 124}), 1u);
    EXPECT_EQ(pixel(frame, {125, 125}), 0x00FF00u);
    meter->setValue(0);
    // The display falls gradually: right after the drop row 130 is still lit, and six idles must
    // bring the meter to rest.
    EXPECT_EQ(pixel(frame, {125, 130}), 0x00FF00u);
    for (int turn = 0; turn < 6; ++turn)
        frame->idle();
    EXPECT_EQ(pixel(frame, {125, 149}), 1u);
    EXPECT_FALSE(meter->isDirty());
}

} // namespace
