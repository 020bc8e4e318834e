/*
 * Checks the plot in pixels: where handles stand for given band values, which values a drag on
 * them produces, and which edits the listener hears. The fixture's scale makes the numbers easy to
 * follow. 20 Hz lies at x 50, 2000 Hz at 250 and 20000 Hz at 350, while 0 dB lies at y 150 and 20
 * dB at 50. Frequencies are passed in Hz, but gains are normalised over -20 to 20 dB, so 0.5 is 0
 * dB and 0.8 is 12 dB.
 */
#include <cmath>

#include "controls/CEditPlot.h"
#include "tests/support/Stage.h"

namespace {

using namespace test;

/// 100 pixels to a decade and 5 to a dB, with Low at 50 Hz and Mid2 at 2000 Hz, two octaves wide.
struct Plot : Stage {
    // The tags are chosen so that the log can be read: Low reports as 10 and 11, Mid2 as 30 and
    // 31, and Mid2's bandwidth as 32. The plot's own tag is 9.
    Plot() {
        plot->setParameterTags({10, 11, 20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51});
        plot->setBand(kHandleLow, 50, 0.5f);
        plot->setBand(kHandleMid2, 2000, 0.8f);
        plot->setBandwidth(kHandleMid2, 2);
        plot->showBand(kHandleLow);
        plot->showBand(kHandleMid2);
    }

    CPoint at(int handle) const { return plot->getHandles().getPoint(handle); }

    // Puts the last drag into words: frequency, gain and width for a band's handle, the width
    // alone for a bandwidth handle. The values can still be read after the button is released.
    std::string dragged() const {
        int handle = kNoHandle;
        float hz = 0, gainDb = 0, octaves = 0;
        plot->getDraggedValues(&handle, &hz, &gainDb, &octaves);
        const std::string width = sys::formatFixed(octaves, 0, 2) + " oct";
        return isBandHandle(handle)
                   ? sys::formatFixed(hz, 0, 0) + " Hz " + sys::formatFixed(gainDb, 0, 1) + " dB " + width
               : handle == kNoHandle ? "nothing"
                                     : width;
    }

    SharedPointer<CEditPlot> plot =
        add<CEditPlot>({0, 0, 400, 300}, this, 9, 1, CRect{50, 50, 350, 250}, 250, 150, nullptr, CPoint{});
};

// Seven values over 300 pixels stand 50 apart. The 99 is drawn at the top edge, y 50, and the -5
// at x 325 is missing because it comes after the NaN.
TEST_F(Plot, DrawsACurveClampedToItsRangeAndUpToTheFirstNaN) {
    // Low's handle stands near x 90 on the 0 dB line, close to the first pixel read below.
    plot->hideBand(kHandleLow);
    plot->initCurve(0, 7, -20, 20, {255, 0, 0});
    const float values[] = {0, 0, 99, 99, NAN, -5, -5};
    plot->setCurveValues(0, values, 7);
    // The plot has one curve, so -1 and 1 name none and must be ignored.
    for (const int curve : {-1, 1}) {
        plot->initCurve(curve, 7, -1, 1, {});
        plot->setCurveLineStyle(curve, kLineOnOffDash);
        plot->setCurveValues(curve, values, 7);
    }
    // One value does not match the curve's seven, so the curve stays as it was.
    plot->setCurveValues(0, values, 1);
    EXPECT_EQ(pixel(frame, {75, 150}), 0xFF0000u);
    EXPECT_EQ(pixel(frame, {175, 50}), 0xFF0000u);
    EXPECT_EQ(pixel(frame, {325, 175}), 0u);
}

// Two octaves reach one octave to each side, and log10(2) * 100 is 30 pixels. The edge lies 3 dB
// closer to zero than the band's gain, or at half the gain when that is under 6 dB: 12 gives 9,
// and 4 gives 2.
TEST_F(Plot, PutsBandwidthHandlesAtTheBandsEdges) {
    for (const auto& [gainDb, edgeDb] : {std::pair(12, 9), {6, 3}, {4, 2}, {0, 0}, {-10, -7}}) {
        plot->setBandGain(kHandleMid2, static_cast<float>(gainDb + 20) / 40);
        EXPECT_EQ(at(kHandleMid2Lower), (CPoint{220, 150 - 5 * edgeDb}));
        EXPECT_EQ(at(kHandleMid2Upper), (CPoint{280, 150 - 5 * edgeDb}));
    }
    // An output gain of 0.6 is 4 dB and lifts the handles with it: the band's -10 dB shows at -6,
    // y 180, and its edge of -7 dB at -3, y 165.
    plot->setOutputGain(0.6f);
    plot->setBandFrequency(kHandleMid2, 200);
    for (const int band : {-1, 5, 11}) {
        plot->setBand(band, 1000, 1);
        plot->setBandFrequency(band, 1000);
        plot->setBandGain(band, 1);
        plot->hideBand(band);
    }
    EXPECT_EQ(at(kHandleMid2), (CPoint{150, 180}));
    EXPECT_EQ(at(kHandleMid2Upper), (CPoint{180, 165}));
}

// A handle shows band gain plus output gain, so a drag has to subtract the output gain again. Low
// ends at 2000 Hz, where Mid2 goes on to 20000. With Shift, 100 pixels of travel move the
// frequency only from 2000 to 2143 Hz.
TEST_F(Plot, ABandDragStaysWithinItsLimits) {
    const struct {
        int band;
        float outputGain;
        CPoint to;
        long modifiers;
        const char* want;
    } cases[] = {
        {kHandleMid2, 0.5f, {150, 200}, 0, "200 Hz -10.0 dB 2.00 oct"},
        {kHandleMid2, 0.5f, {399, 0}, 0, "20000 Hz 20.0 dB 2.00 oct"},
        {kHandleLow, 0.5f, {399, 100}, 0, "2000 Hz 10.0 dB 0.00 oct"},
        {kHandleMid2, 0.5f, {350, 80}, kShift, "2143 Hz 12.4 dB 2.00 oct"},
        {kHandleMid2, 0.7f, {250, 299}, 0, "2000 Hz -20.0 dB 2.00 oct"},
        {kHandleMid2, 0.3f, {250, 0}, 0, "2000 Hz 20.0 dB 2.00 oct"},
    };
    for (const auto& c : cases) {
        plot->setOutputGain(c.outputGain);
        plot->setBandFrequency(kHandleMid2, 2000);
        drag(frame, at(c.band), c.to, c.modifiers);
        EXPECT_EQ(dragged(), c.want);
        EXPECT_EQ(heard(), c.band == kHandleLow ? "(10 (11 9=0.00 10) 11)" : "(30 (31 9=0.00 30) 31)");
    }
    // An output gain of 0.3 is -8 dB, so a band at its limit of 20 dB shows at 12 dB, y 90,
    // although the pointer went on to 0.
    EXPECT_EQ(at(kHandleMid2).y, 90) << "the handle stops where the band's own gain ends";
}

TEST_F(Plot, ABandwidthDragMirrorsAndStopsAtBothEnds) {
    drag(frame, at(kHandleMid2Upper), {295, 20});
    EXPECT_EQ(dragged(), "2.99 oct");
    EXPECT_EQ(at(kHandleMid2Lower), (CPoint{205, 105}));
    EXPECT_EQ(heard(), "(32 9=0.00 32)");
    drag(frame, at(kHandleMid2Lower), {0, 105});
    EXPECT_EQ(dragged(), "5.00 oct");
    drag(frame, at(kHandleMid2Lower), {399, 105});
    EXPECT_EQ(dragged(), "0.07 oct") << "one pixel from the band";
}

// In cut mode the handle rests on the 0 dB line, and a gain set meanwhile is dropped. The 10 dB
// from before, y 100, come back when the mode ends.
TEST_F(Plot, InCutModeAHandleMovesOnlySidewaysAndKeepsItsGain) {
    plot->setBandGain(kHandleLow, 0.75f);
    plot->setLowCut(true);
    plot->setBandGain(kHandleLow, 0.1f);
    for (const long modifiers : {long{kShift}, 0L})
        drag(frame, at(kHandleLow), {150, 20}, modifiers);
    EXPECT_EQ(at(kHandleLow), (CPoint{150, 150}));
    plot->setLowCut(false);
    EXPECT_EQ(at(kHandleLow), (CPoint{150, 100}));
}

// A press where no handle lies opens no edit. During a left drag the right button neither starts
// an edit on the other band nor ends the open one, and a second release stays silent, so begins
// and ends remain paired.
TEST_F(Plot, OnlyThePressThatBeganAnEditEndsIt) {
    dragBy(frame, {330, 230}, 5, 5);
    EXPECT_EQ(dragged(), "nothing");
    EXPECT_EQ(heard(), "9=0.00");

    plot->onMouseDown(at(kHandleLow), kLButton);
    plot->onMouseMoved(at(kHandleLow), kLButton);
    plot->onMouseDown(at(kHandleMid2), kRButton);
    plot->onMouseUp(at(kHandleMid2), kRButton);
    EXPECT_EQ(heard(), "(10 (11");
    plot->onMouseUp({}, kLButton);
    plot->onMouseUp({}, kLButton);
    EXPECT_EQ(heard(), "10) 11)");
}

// Moving the original's handle to x 150 must leave the copy's at 250.
TEST_F(Plot, ACopyHasHandlesOfItsOwn) {
    const SharedPointer<CView> copy = plot->newCopy();
    plot->setBandFrequency(kHandleMid2, 200);
    ASSERT_TRUE(copy->isTypeOf("CEditPlot") && copy->isTypeOf("CControl") && !copy->isTypeOf("CKnob"));
    EXPECT_EQ(static_cast<CEditPlot*>(copy.get())->getHandles().getPoint(kHandleMid2).x, 250);
}

} // namespace
