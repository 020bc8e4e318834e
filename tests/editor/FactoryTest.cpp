/*
 * Feeds small descriptions to the editor's factory and checks the class, rectangle, look and
 * behaviour of the controls that come out. Several tests hand openWith a few elements, find the
 * controls by name in the opened frame and, where input matters, click or type and then read what
 * the host was told. The peak meter and container tests call create and open separately, because
 * they set an option between the two or open repeatedly. The add methods are called straight on
 * the editor, with bitmap ids in place of a description.
 */
#include <set>
#include <thread>

#include "controls/CAboutBox.h"
#include "controls/CNumberEdit.h"
#include "controls/CVuMeterPH.h"
#include "tests/editor/TestEditor.h"
#include "tools/host/Screenshot.h"

namespace {

using namespace test;
using Factory = EditorFixture<>;

/// Leaves gallery.png behind, for a person to look at.
TEST_F(Factory, MakesAndDrawsEveryType) {
    // Element names are matched without regard to case: KNOB here and knob in the tests below both
    // yield a control.
    const struct {
        const char *element, *className, *attributes;
    } cases[] = {
        {"KNOB", "CKnob", R"(background="Strip")"},
        {"dial", "CKnob", R"(background="Strip" handle="Handle")"},
        {"knob_log", "CLogKnob", R"(background="Strip" base="100")"},
        {"AnimKnob", "CAnimKnob", R"(background="Strip")"},
        {"AnimKnob_Log", "CLogKnob", R"(background="Strip" base="100")"},
        {"hslider", "CHorizontalSlider", R"(handle="Handle")"},
        {"HorizontalSlider", "CHorizontalSlider", R"(handle="Handle" style="right")"},
        {"VSlider", "CVerticalSlider", R"(handle="Handle")"},
        {"VerticalSlider", "CVerticalSlider", R"(handle="Handle" style="TOP")"},
        {"WinButton", "CVstWButton", R"(ButtonText="Push")"},
        {"WinKickButton", "CVstWButton", R"(ButtonText="Kick")"},
        {"WinCheckBox", "CVstWButton", R"(ButtonText="Check")"},
        {"WinRadioButton", "CVstWButton", R"(ButtonText="Radio")"},
        {"display", "CParamDisplay", R"(fgColor="0,0,0" bgColor="SystemColorBack")"},
        {"edit", "CNumberEdit", R"(bgColor="0,60,120")"},
        {"textEdit", "CTextEdit", R"(bgColor="120,60,0")"},
        {"MeterLED", "CVuMeter", R"(background="Handle" handle="Field" style="horizontal")"},
    };
    std::string controls = R"(<Container name="Backdrop" size="0,0,361,470"/>)";
    // Five controls go in a row, 70 pixels apart: case 7 has column 2 and row 1 and so lands at
    // 150, 80. The element name doubles as the control's name, by which it is found again below,
    // so it must be unique in the table.
    for (int i = 0; i < std::ssize(cases); ++i) {
        controls += std::string("<") + cases[i].element + " name='" + cases[i].element + "' parameter='Gain' size='" +
                    std::to_string(10 + i % 5 * 70) + ',' + std::to_string(10 + i / 5 * 70) + ",49,49' " +
                    cases[i].attributes + "/>";
    }
    openWith(controls);
    setParameter(0, 1);
    // The last letter is the single byte 0xE9, so the text to be drawn is not valid UTF-8.
    static_cast<CTextEdit*>(control("textEdit"))->setText("caf\xE9");

    // The fifth row: what the factory makes only on request, or shows only after a click.
    CBitmap *strip = editor->m_bitmaps.getBitmap(1002), *lit = editor->m_bitmaps.getBitmap(1004);
    SharedPointer<CControl> added;
    editor->addOnOffButton(added, 10, 290, -1, 1003);
    added->setValue(1);
    editor->addKickButton(added, 80, 290, -1, 1003);
    added = makeShared<CVuMeterPH>(CRect{150, 290, 192, 302}, lit, nullptr, 42, kHorizontal);
    added->setValue(0.5f);
    frame()->addView(added);
    const CRect about{220, 290, 269, 339};
    frame()->addView(makeShared<CAboutBox>(about, nullptr, -1, strip, about, CPoint{}));
    click(frame(), about.centre());

    // Twenty turns with a 10 ms sleep give the window at least 200 ms to handle its messages and
    // the editor to do its idle work. A capture taken at once could miss part of the drawing.
    for (int turn = 0; turn < 20; ++turn) {
        window->pump();
        editor->idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const sys::Image screen = window->capture();
    host::savePng(screen, "gallery.png");

    for (const auto& c : cases) {
        const CControl* made = control(c.element);
        // This has to be an ASSERT, because a null control would be dereferenced just below.
        ASSERT_TRUE(made && made->isTypeOf(c.className)) << c.element;
        std::set<std::uint32_t> colors;
        // Walks 48 by 48 pixels from the control's top left corner: step 50 is column 2 of row 1.
        // At least two colours must turn up, so a uniform area counts as blank.
        for (int i = 0; i < 48 * 48; ++i)
            colors.insert(pixel(screen, {made->getViewSize().left + i % 48, made->getViewSize().top + i / 48}));
        EXPECT_GT(colors.size(), 1u) << c.element << " is blank";
    }
}

TEST_F(Factory, TakesSizesDefaultsAndOptionsFromTheRecord) {
    openWith(R"(<knob name="Measured" size="1,2,-1,-1" handle="Handle" style="NOMOUSE" ToolTip="caf/e"/>
                <edit name="Field" parameter="Gain" size="10,50,43,13" background="Field" bgColor="systemcolorback"/>
                <textEdit name="Text" size="10,80,43,13"/>
                <VSlider name="Down" parameter="Gain" size="100,0,18,130" handle="Handle" style="top"/>
                <HSlider name="Leftwards" parameter="Gain" size="200,0,118,30" handle="Handle" style="right"/>
                <User name="Own" size="0,0,1,1"/>)");
    // A width and height of -1 take the bitmap's own, 18 by 30 for Handle, so the right edge is 1
    // + 18 = 19 and the bottom 2 + 30 = 32.
    EXPECT_EQ(control("Measured")->getViewSize(), (CRect{1, 2, 19, 32}));
    EXPECT_FALSE(control("Measured")->getMouseEnabled());
    EXPECT_EQ(control("Measured")->getAttribute(kCViewTooltipAttribute), "café");
    // The User element makes no control, yet its record keeps its place: it is the sixth, hence
    // index 5, and is found although the case differs.
    EXPECT_TRUE(!control("Own") && editor->findControlIndex("own") == 5);

    auto* field = static_cast<CNumberEdit*>(control("Field"));
    // Gain runs from -20 to 20 with a default of 10, so the normalised default is (10 + 20) / 40 =
    // 0.75. The record's 43 by 13 become a rectangle 42 wide and 12 high.
    EXPECT_EQ(std::tuple(field->getViewSize(), field->getText(), field->getDefaultValue(), field->getStyle()),
              std::tuple(CRect{10, 50, 52, 62}, "10.0", 0.75f, 0x8000));
    // A range of 40 in steps of 0.5 makes 80 steps.
    EXPECT_EQ(field->getIncrement(false), 1.0f / 80);
    click(frame(), {20, 85});
    type(frame(), "words\n");
    EXPECT_EQ(static_cast<CTextEdit*>(control("Text"))->getText(), "words");

    // The handle is 18 by 30, which leaves each slider 100 pixels of travel. With zero at the top,
    // a click at 25 puts the handle's centre 10 pixels down, or 0.10. The control-click restores
    // the default 0.75. With zero at the right, 80 pixels from the left end is 1 - 0.80 = 0.20.
    click(frame(), {109, 15 + 10});
    click(frame(), {209 + 80, 15}, kLButton | kControl);
    click(frame(), {209 + 80, 15});
    EXPECT_EQ(told(), "(0 0=0.10 0) (0 0=0.75 0) (0 0=0.20 0)");
}

TEST_F(Factory, ReportsWhatItCannotMakeAndGoesOn) {
    const struct {
        const char* element;
        // Whether a control is made and whether an alert is raised are separate matters: a knob
        // without a bitmap is made with an alert, while an AnimKnob without one is left out
        // silently.
        bool made;
        Strings alerts;
    } cases[] = {
        {R"(<Wheel name="x" size="0,0,9,9"/>)", false, {"Wheel: No standard control found"}},
        {R"(<knob name="x" size="0,0,-1,-1"/>)", true, {"x: BackgroundBitmap Invalid"}},
        {R"(<AboutBox name="x" size="0,0,9,9"/>)", true, {"Assertion: AboutBox has no Bitmap"}},
        {R"(<MeterLED name="x" size="0,0,9,9" background="Field"/>)",
         true,
         {"Assertion: MeterLED has no HandleBitmap"}},
        {R"(<MeterLED name="x" size="0,0,9,9"/>)",
         false,
         {"Assertion: MeterLED has no BackgroundBitmap", "Assertion: MeterLED has no HandleBitmap"}},
        {R"(<AnimKnob name="x" size="0,0,9,9"/>)", false, {}},
        {R"(<AnimKnob_Log name="x" size="0,0,9,0" background="Strip"/>)", false, {}},
    };
    for (const auto& c : cases) {
        // The second knob shows that a bad element does not stop the ones after it.
        openWith(c.element + std::string(R"(<knob name="next" size="0,0,9,9"/>)"));
        EXPECT_EQ(control("x") != nullptr, c.made) << c.element;
        EXPECT_TRUE(control("next"));
        // Taking the alerts also empties the list, so each case sees just its own.
        EXPECT_EQ(takeAlerts(), c.alerts);
    }
}

TEST_F(Factory, MakesThePeakMeterWhenAsked) {
    create(describe(R"(<MeterLED name="x" size="0,0,-1,-1" background="Field" handle="Field"/>)"));
    // The option must be set before the controls are made, which happens in open; openWith would
    // leave no gap for it.
    editor->m_bUsePeakMeter = true;
    open();
    EXPECT_TRUE(control("x")->isTypeOf("CVuMeterPH"));
}

TEST_F(Factory, ContainersWorkAtEveryOpening) {
    // Without bitmaps, which keeps the openings quick. Only the lower-case element gets an id.
    create(R"(<template><container name="Box" size="0,0,90,90"><template><knob name="In" size="0,0,9,9"/></template>
              </container><Container name="NoId" size="0,0,9,9"/><knob name="Out" size="0,0,9,9"/></template>)");
    // The same editor is opened over and over with no close in between, so each opening must build
    // the nesting anew.
    for (int opening = 0; opening < 100; ++opening) {
        ASSERT_TRUE(open());
        // The inner knob must hang in the container and not directly in the frame, while the
        // container itself is a child of the frame.
        const CView* parent = control("In")->getParentView();
        ASSERT_TRUE(parent != frame() && frame()->isChild(parent)) << opening;
        ASSERT_TRUE(frame()->isChild(control("Out")));
    }
}

TEST_F(Factory, TheAddFamilyBuildsControlsFromBitmapIds) {
    openWith(R"(<knob name="Knob" parameter="Gain" size="300,0,50,50"/>)");
    SharedPointer<CControl> made;
    const CRect box{5, 6, 54, 55};
    // The expected sizes follow from the bitmaps. Bitmap 1003 is 18 by 30 and holds two button
    // states, so a button is 18 by 15 and ends at 23, 21. The horizontal slider takes 42 from the
    // width of 1004 and 30 from the handle's height. Negative extents are turned round: 54 - 49 =
    // 5 becomes the left edge. Where attached is false, the control is built but not put in the
    // frame.
    const struct {
        std::function<void()> add;
        const char* className;
        CRect rect;
        bool attached = true;
    } cases[] = {
        {[&] {
             editor->addOnOffButton(made, {5, 6}, 3, 1003);
         },
         "COnOffButton",
         {5, 6, 23, 21}},
        {[&] {
             editor->addKickButton(made, {5, 6}, 3, 1003);
         },
         "CKickButton",
         {5, 6, 23, 21}},
        {[&] { editor->addKnob(made, box, 3, 1003); }, "CKnob", box},
        {[&] { editor->addKnob(made, 54, 55, -49, -49, 3, 1003, -1); }, "CKnob", box},
        {[&] { editor->addAnimKnob(made, box, 3, editor->m_bitmaps.getBitmap(1002), {}, true); }, "CAnimKnob", box},
        {[&] { editor->addVerticalSlider(made, 5, 6, 3, 1003, 1001, false); },
         "CVerticalSlider",
         {5, 6, 23, 476},
         false},
        {[&] { editor->addHorizontalSlider(made, 5, 6, 3, 1003, 1004, true); }, "CHorizontalSlider", {5, 6, 47, 36}},
        {[&] { editor->addParamDisplay(made, box, [](float, char* text) { *text = 'x'; }); }, "CParamDisplay", box},
        {[&] { editor->addParamDisplay(made, box, 3, false); }, "CParamDisplay", box, false},
        {[&] { editor->addTextEdit(made, box, 3); }, "CTextEdit", box},
        {[&] { editor->addAboutBox(box, 1001, {}, {}, {}, 0), made = editor->m_pAboutBox; }, "CSplashScreen", box},
    };
    for (const auto& c : cases) {
        c.add();
        editor->idle();
        EXPECT_TRUE(made->isTypeOf(c.className)) << c.className;
        EXPECT_EQ(made->getViewSize(), c.rect) << c.className;
        EXPECT_EQ(frame()->isChild(made), c.attached) << c.className;
    }
    // The controls share nearly the same place. The click has to reach the about box, added last,
    // and none of those beneath it may report an edit.
    click(frame(), box.centre());
    EXPECT_TRUE(frame()->getModalView());
    EXPECT_EQ(told(), "") << "the about box's tag 0 is not the first record's";
}

} // namespace
