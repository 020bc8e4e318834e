/*
 * Tests the editor against a description text, a store and a recording host. A test opens an
 * editor on a few controls, works them with simulated pointer events and then compares what the
 * host was told, what the store holds and what the controls show. In the record, "(0 0=0.81 0)" is
 * the start of an edit of parameter 0, its new value and the end of the edit. Alerts are collected
 * as text and compared in the same way.
 */
#include "editor/ZelEditor.h"
#include "tests/editor/TestEditor.h"

namespace {

using namespace test;
using EditorBasis = EditorFixture<>;

constexpr CPoint kKnob{25, 25};
const std::string kGainKnob = R"(<knob name="Knob" parameter="Gain" size="0,0,50,50"/>)";

TEST_F(EditorBasis, PreloadingFillsTheStoreAndGivesTheSize) {
    create(describe(kGainKnob));
    // The size and the values are there before a window is opened.
    ERect* rect = nullptr;
    editor->getRect(&rect);
    EXPECT_EQ(*rect, (ERect{0, 0, 470, 361}));
    EXPECT_EQ(store.getValue(0), 10);
    EXPECT_FALSE(editor->m_bitmaps.getDefaultBitmap()) << "a closed editor holds no bitmaps";

    store.m_bDisplayRequest = false;
    editor->close();
    // A change while the editor is closed must not ask for a display update at the next idle. Once
    // it is open, idle asks for one and leaves the lock count at zero.
    editor->setParameter(0, 1);
    editor->idle();
    EXPECT_FALSE(store.m_bDisplayRequest);
    // Opening an editor that is already open succeeds too.
    ASSERT_TRUE(open() && open());
    editor->idle();
    EXPECT_TRUE(store.m_bDisplayRequest && store.m_nDisplayLock == 0);
}

TEST_F(EditorBasis, RefusesToOpenWithoutADescription) {
    create("", 2002);
    EXPECT_FALSE(open());
    CEditorBasis bare(this, &store, nullptr);
    bare.preloadUIDescription();
    EXPECT_FALSE(bare.open(window->handle()));

    create(describe("<unclosed>"));
    EXPECT_FALSE(open());
    // The alerts are read only here, so the three cover everything since the start of the test.
    EXPECT_EQ(takeAlerts(), Strings(3, "Assertion: Error 21"));
    EXPECT_EQ(store.getValue(0), 0) << "nothing of it is applied";
}

TEST_F(EditorBasis, EveryControlOfAParameterFollowsItAndEditsCarryItsIndex) {
    openWith(R"(<knob name="Free" size="100,0,50,50"/><display name="Plain" parameter="Gain" size="0,60,50,20"/>)" +
             kGainKnob + R"(<knob name="Hidden" parameter="Level" size="200,0,50,50"/>)");
    // A knob works in positions from 0 to 1, while the store and the display hold the plain value.
    // Gain runs from -20 to 20, so 0.75 is 10, and 12.5 is 0.8125, recorded as 0.81. Names are
    // found whatever their case.
    EXPECT_EQ(control("knob")->getValue(), 0.75f);
    frame()->onPointerWheel(kKnob, 6, 0);
    EXPECT_EQ(told(), "(0 0=0.81 0)");
    EXPECT_EQ(control("PLAIN")->getValue(), 12.5f);

    dragBy(frame(), {125, 25}, 0, 20);
    dragBy(frame(), {225, 25}, 0, 20);
    EXPECT_EQ(told(), "") << "one has no parameter, and the host does not know the other's";
    // The drag on the last knob does reach the store, though the host hears nothing of it.
    EXPECT_NEAR(store.getValue(5), 0.1f, 1e-5);

    // Controls are numbered in the order of the text, which makes the gain knob number 2. Number 0
    // has no parameter, so beginning an edit on it is not passed on.
    EXPECT_EQ(editor->getControlParameter(2), 0);
    editor->beginEditControl(0);
    editor->beginEditControl(2);
    editor->endEditControl(2);
    EXPECT_EQ(told(), "(0 0)");
}

TEST_F(EditorBasis, ARadioGroupShowsAndSendsPositions) {
    openWith(R"(<WinRadioButton name="A" group="g" parameter="Choice" size="0,0,50,20"/>
                <WinRadioButton name="B" group="g" parameter="Choice" size="0,20,50,20"/>
                <WinRadioButton name="C" group="g" parameter="Choice" size="0,40,50,20"/>)");
    const auto shown = [&] {
        return std::array{control("A")->getValue(), control("B")->getValue(), control("C")->getValue()};
    };
    EXPECT_EQ(shown(), (std::array{0.0f, 1.0f, 0.0f}));
    // Pressing the button that is already chosen sends its value once more. The third of three
    // positions is 2 / 2 = 1.00.
    for (int time = 0; time < 2; ++time) {
        pressButton(frame(), 2);
        EXPECT_EQ(told(), "(1 1=1.00 1)");
        EXPECT_EQ(shown(), (std::array{0.0f, 0.0f, 1.0f}));
    }
}

TEST_F(EditorBasis, TheOffsetChoosesATrack) {
    openWith(kGainKnob + R"(<knob name="Track" parameter="Track" size="100,0,50,50"/>)");
    store.setValue(4, 0.5f);
    editor->setParameterOffset(2);
    // With the offset at 2 this knob stands for parameter 4. The gain knob is not moved by the
    // offset and still edits parameter 0, as the record below shows.
    EXPECT_EQ(control("Track")->getValue(), 0.5f);
    frame()->onPointerWheel({125, 25}, 10, 0);
    frame()->onPointerWheel(kKnob, 5, 0);
    EXPECT_EQ(told(), "(4 4=0.60 4) (0 0=0.80 0)");
}

TEST_F(EditorBasis, AtIdleMetersFollowParametersThatAreNotAutomatable) {
    openWith(R"(<MeterLED name="A" parameter="Level" size="0,0,-1,-1" background="Field" handle="Field"/>
                <MeterLED name="B" parameter="Gain" size="0,20,-1,-1" background="Field" handle="Field"/>)");
    store.setValue(5, 0.25f);
    store.setValue(0, 0.25f);
    editor->idle();
    // Idle hands the level to its meter and takes the change flag. The gain is left alone: its
    // meter stays at 10 and its flag stays set for whoever pulls it.
    EXPECT_EQ(std::pair(control("A")->getValue(), store.isChanged(5)), std::pair(0.25f, false));
    EXPECT_EQ(std::pair(control("B")->getValue(), store.isChanged(0)), std::pair(10.0f, true));
}

TEST_F(EditorBasis, WarnsAtEveryChangeWhileTheParameterCountIsNotSet) {
    openWith(kGainKnob);
    editor->m_nVstParameters = 0;
    dragBy(frame(), kKnob, 0, 2);
    // Without a count no parameter is passed to the host, and each of the two moves of the drag
    // raises its own warning.
    EXPECT_EQ(told(), "");
    EXPECT_EQ(takeAlerts(), Strings(2,
                                    "Warning!: m_nVstParameters not set. \n Please set m_nVstParameters = "
                                    "kNumControlsVST in Editor\n or call 20 ;)"));
}

TEST_F(EditorBasis, HidesAndShowsAControl) {
    openWith(kGainKnob);
    // There is just one control, so -1 and 1 are out of range and must be ignored.
    for (const int index : {-1, 0, 1})
        editor->hideControl(index);
    click(frame(), kKnob);
    EXPECT_EQ(told(), "");
    editor->showControl(0);
    click(frame(), kKnob);
    EXPECT_EQ(told(), "(0 0)");
}

TEST_F(EditorBasis, AReloadRebuildsTheControlsAndKeepsTheValues) {
    openWith(kGainKnob);
    setParameter(0, 0.25f);
    // The button is still down when the reload comes, so an edit is open. The reload has to end
    // it, or the host would wait for an end that the removed knob can no longer send.
    frame()->onPointerDown(kKnob, kLButton);
    editor->description = describe(R"(<display name="New" parameter="Gain" size="0,0,50,50"/>)");
    editor->m_bReloadRequested = true;
    editor->idle();
    EXPECT_EQ(told(), "(0 0)");
    EXPECT_FALSE(control("Knob"));
    // Position 0.25 is -20 + 0.25 * 40 = -10. The new control takes this from the store and does
    // not fall back to the starting value of 10.
    EXPECT_EQ(control("New")->getValue(), -10);
}

TEST_F(EditorBasis, KeepsItsBitmapsOnlyWhenAsked) {
    for (const bool keep : {false, true}) {
        create(describe(""));
        editor->m_bKeepBitmaps = keep;
        open();
        // Holding a reference keeps the first bitmap alive. Without it a new bitmap could be given
        // the same address, and the comparison of pointers would mislead.
        const SharedPointer<CBitmap> first = frame()->getBackground();
        open();
        EXPECT_EQ(frame()->getBackground() == first, keep);
    }
}

TEST_F(EditorBasis, ReportsARecordThatIsOutOfPlace) {
    openWith("");
    // The record claims index 5 but is the first in the table, at position 0.
    ControlRecord record{
        .width = 9, .height = 9, .controlIndex = 5, .parameterIndex = 0, .name = "Stray", .type = "knob"};
    editor->setControlTable(&record, 1);
    editor->createControls();
    EXPECT_EQ(takeAlerts(), Strings{"Stray: iControlTag!=i"});
    frame()->onPointerWheel({5, 5}, 1, 0);
    EXPECT_EQ(told(), "(0 0=0.76 0)") << "its tag is its position all the same";
}

TEST(BitmapTable, HoldsWhatWasListed) {
    BitmapTable table;
    const int ids[] = {1004, 1002};
    // With no default asked for, one of the listed bitmaps serves as the default.
    table.build(ids, 2, -1, true);
    EXPECT_EQ(table.getDefaultBitmap()->getWidth(), 49);
    EXPECT_FALSE(table.getBitmap(1003) || table.getBitmap(-1));
    // A count of 0 lists nothing, so asking for 1004 finds no bitmap, and those of the first build
    // are dropped.
    table.build(ids, 0, 1004, true);
    EXPECT_FALSE(table.getDefaultBitmap());
}

TEST(Colors, TakeWhatTheTextLacksFromTheDefault) {
    // Numbers wrap to a byte: 300 - 256 = 44, and -1 is 255. Channels that are missing or cannot
    // be read come from the default.
    const std::pair<const char*, CColor> cases[] = {
        {"10,20,30,40", {10, 20, 30, 40}}, {"300,-1", {44, 255, 3, 4}}, {"", {1, 2, 3, 4}}, {"red", {1, 2, 3, 4}}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(CEditorBasis::parseColor(text, {1, 2, 3, 4}), want) << text;
}

using ProductEditorOnAnotherDescription = EditorFixture<ZelEditor>;

TEST_F(ProductEditorOnAnotherDescription, DoesWithoutItsNamedControls) {
    // The tag of this box is -1, as it has no parameter, and a lookup of a control that the
    // description lacks must not be taken for a match.
    openWith(R"(<AboutBox name="About" size="0,0,20,20" background="Back"/>)");
    click(frame(), {5, 5});
    click(frame(), {5, 5});
    dragBy(frame(), {100, 100}, 5, 5);
    setParameter(4, 1);
    EXPECT_EQ(told(), "") << "the tag -1 is neither the reset button nor the plot";
    char text[kMaxTextSize];
    editor->getDisplayString(0.5f, text, -1);
    // Without a parameter there is no unit or range to apply, so the number is shown as it is.
    EXPECT_STREQ(text, "0.5");

    create("</wrong>");
    // This editor puts its own heading before the error, where the basic one writes "Assertion".
    EXPECT_EQ(takeAlerts(), Strings(2, "Vantor2: Error 21"));
}

} // namespace
