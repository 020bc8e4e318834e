/*
 * Checks how the frame draws its views and hands input to them, and that it copes with being
 * interrupted or closed midway. The controls report to the fixture, where heard() tells their
 * edits: (7 begins one for tag 7, 7=0.50 changes the value and 7) ends it. The last two tests use
 * the real pointer, while the others call the frame directly.
 */
#include <thread>

#include "platform/kit/CKnob.h"
#include "platform/kit/CTextEdit.h"
#include "tests/support/Pointer.h"
#include "tests/support/Stage.h"

namespace {

using namespace test;
using Frame = Stage;

constexpr CRect kKnob{10, 10, 60, 60};

/// Counts its drawings and the commands that it is offered.
struct Probe : CView {
    Probe(const CRect& size, int commandAnswer) : CView(size), answer(commandAnswer) {}
    void draw(CDrawContext* context) override {
        ++drawings;
        CView::draw(context);
    }
    // An answer of 0 takes the command, and 1 passes it on to the next view.
    int onCommand(CDrawContext*, void*, std::uint32_t, std::uintptr_t, std::intptr_t) override {
        ++commands;
        return answer;
    }
    int answer, drawings = 0, commands = 0;
};

TEST_F(Frame, RepaintsOnlyWhatIsDirty) {
    const auto first = add<Probe>({0, 0, 50, 50}, 1), overlapping = add<Probe>({40, 40, 90, 90}, 1);
    const auto apart = add<Probe>({200, 0, 250, 50}, 1);
    // Counting starts after the views were added. Of the three idles, just the one after setDirty
    // may draw: first itself, and overlapping because they share the corner from 40 to 50.
    first->drawings = overlapping->drawings = apart->drawings = 0;
    frame->idle();
    first->setDirty();
    frame->idle();
    frame->idle();
    EXPECT_EQ((std::array{first->drawings, overlapping->drawings, apart->drawings}), (std::array{1, 1, 0}));
}

TEST_F(Frame, BlendsATransparentBackgroundOverTheButtonFace) {
    // The upper stripe is transparent black and the lower one opaque, each 100 high, so rows 5 and
    // 105 sample one of each.
    const auto bitmap = stripes(400, 100, {0x00000000, 0xFF102030});
    const CColor face = sys::buttonFaceColor();
    frame->setBackground(bitmap);
    EXPECT_EQ(pixel(frame, {5, 5}), 0u);

    frame->setTransparency(true);
    frame->setDirty();
    EXPECT_EQ(pixel(frame, {5, 5}), static_cast<std::uint32_t>(face.red << 16 | face.green << 8 | face.blue));
    EXPECT_EQ(pixel(frame, {5, 105}), 0x102030u);

    bitmap->setUseAlpha(false);
    frame->setDirty();
    EXPECT_EQ(pixel(frame, {5, 5}), 0u);
}

TEST_F(Frame, AContainerClipsItsChildrenAndPassesClicksOn) {
    // The knob reaches from 10 to 60 but the container starts at 20. The point 15, 15 therefore
    // lies on the knob and yet must be neither drawn nor clickable.
    const auto container = add<CViewContainer>({20, 20, 100, 100});
    const auto knob = makeShared<CKnob>(kKnob, this, 7, stripes(50, 50, {0xFF0000FF}), nullptr);
    ASSERT_TRUE(container->addView(knob));
    EXPECT_FALSE(frame->addView(knob));
    EXPECT_EQ(pixel(frame, {55, 25}), 0x0000FFu);
    EXPECT_EQ(pixel(frame, {15, 15}), 0u);
    click(frame, {15, 15});
    click(frame, {25, 25});
    EXPECT_EQ(heard(), "(7 7)");
}

TEST_F(Frame, OffersACommandToItsOwnEnabledChildrenUntilOneTakesIt) {
    const auto nested = makeShared<Probe>(kKnob, 0);
    // A view inside a container is not asked, even though the container is a child of the frame.
    add<CViewContainer>(kKnob)->addView(nested);
    const auto disabled = add<Probe>(kKnob, 0), declines = add<Probe>(kKnob, 1);
    const auto takes = add<Probe>(kKnob, 0), late = add<Probe>(kKnob, 0);
    disabled->setMouseEnabled(false);
    pressButton(frame, 1);
    EXPECT_EQ((std::array{nested->commands, disabled->commands, declines->commands, takes->commands, late->commands}),
              (std::array{0, 0, 1, 1, 0}));
}

TEST_F(Frame, EveryEditThatBeginsEnds) {
    const auto knob = add<CKnob>(kKnob, this, 7, nullptr, nullptr);
    // Closing the frame has to stay last, because each round begins by using the frame again.
    const std::function<void()> interruptions[] = {
        [&] { frame->onCaptureLost(); },
        [&] {
            frame->onPointerMoved({30, 0}, 0);
        },
        [&] { frame->removeView(knob); },
        [&] { closeFrame(); },
    };
    for (const auto& interrupt : interruptions) {
        // Brings the knob back after the round that removed it.
        frame->addView(knob);
        frame->onPointerDown({30, 30}, kLButton);
        // A right click during the drag must neither end the edit nor begin another.
        click(frame, {30, 30}, kRButton);
        EXPECT_EQ(heard(), "(7");
        interrupt();
        EXPECT_EQ(heard(), "7)") << "case " << &interrupt - interruptions;
    }
}

TEST_F(Frame, SurvivesBeingClosedFromInsideAnEvent) {
    add<CTextEdit>(kKnob, this, 7);
    // The frame goes away while it is still handling the Enter key, and the edit must be ended all
    // the same.
    onChange = [&](CControl*) { closeFrame(); };
    click(frame, {30, 30});
    type(frame, "x");
    frame->onKey({sys::Key::kEnter});
    EXPECT_EQ(heard(), "(7 7=0.00 7)");
    EXPECT_FALSE(frame);
}

TEST_F(Frame, SurvivesAHostThatDestroysTheParentFirst) {
    const auto knob = add<CKnob>(kKnob, this, 7, nullptr, nullptr);
    frame->onPointerDown({30, 30}, kLButton);
    void* const parent = window->handle();
    window.reset();
    knob->setValue(1);
    frame->idle();
    EXPECT_EQ(heard(), "(7 7)");
    EXPECT_FALSE(CFrame::create(kKnob, parent, this));
}

TEST_F(Frame, DrawsOnAfterTextThatIsNotUtf8) {
    add<CTextEdit>({0, 0, 100, 20}, this, 1, "caf\xE9");
    add<CParamDisplay>({0, 50, 100, 70})->setBackColor({1, 2, 3});
    frame->setDirty();
    EXPECT_EQ(pixel(frame, {2, 52}), 0x010203u);
    // Twenty rows of 400 pixels cover the text field, where light pixels show that text was drawn
    // in spite of the bad byte.
    const auto firstRows = std::span(frame->getBackBuffer().pixels).first(400 * 20);
    EXPECT_GT(std::ranges::count_if(firstRows, [](std::uint32_t p) { return (p & 0xFF) > 0x80; }), 20);
}

TEST_F(Frame, ShowsATooltipWhileThePointerRestsOnAView) {
    add<CView>(kKnob)->setAttribute(kCViewTooltipAttribute, "First line\nSecond line");
    frame->setTooltipSupport(std::make_unique<CTooltipSupport>(frame->getSystemWindow(), 50));
    const auto turn = [&] {
        window->pump();
        frame->idle();
    };
    // A tooltip is a window of its own on Windows, and drawn over the frame on Linux.
    const auto traces = [&] { return std::pair(measureResources().windows, pixel(window->capture(), {32, 52})); };

    playInput(moveTo({300, 200}), turn);
    const auto without = traces();
    playInput(moveTo({30, 30}) + "sleep 0.2", turn);
    // Either trace is enough to reveal the tooltip, while its disappearance below requires both to
    // be as before.
    EXPECT_NE(traces(), without);
    playInput(moveTo({300, 200}), turn);
    EXPECT_EQ(traces(), without);
}

TEST_F(Frame, ARealDragGoesOnOutsideTheWindowAndTheWheelTurns) {
    add<CKnob>(kKnob, this, 7, nullptr, nullptr);
    playInput(dragFrom({30, 30}, {30, -70}) + moveTo({30, 30}) + "click 5", [&] {
        window->pump();
        frame->idle();
    });
    // The 100 pixels upwards are worth 0.50 although the drag ends outside the window. The wheel
    // click then takes off 0.01.
    EXPECT_EQ(heard(), "(7 7=0.50 7) (7 7=0.49 7)");
    EXPECT_TRUE(frame->onWheel(2, 0)) << "a turn that the host passes on goes to the view under the pointer";
    EXPECT_EQ(heard(), "(7 7=0.51 7)");
}

} // namespace
