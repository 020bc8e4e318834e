/*
 * Draws response curves and turns drags on the plot's handles into frequencies, gains and
 * bandwidths. The band setters store values normalised along the axes and place the handles from
 * them. A drag runs the other way: a press picks a handle and begins the edits of its tags, each
 * move shifts the handle and then notifies the listener, and the release ends the edits. The
 * handle's place is what getDraggedValues reads, so it has to be up to date before the listener is
 * told.
 */
#include "controls/CEditPlot.h"

#include "controls/Geometry.h"
#include "platform/kit/CFrame.h"

namespace {

// These limits also clamp a bandwidth drag, so a dragged width always lies on the axis below.
constexpr float kMinOctaves = 0.05f, kMaxOctaves = 5;

const Transform kFrequencyAxis(0, 1, 20, 20000, true);
const Transform kGainAxis(0, 1, -20, 20, false);
const Transform kBandwidthAxis(0, 1, kMinOctaves, kMaxOctaves, true);

/// The level at which a bell's bandwidth is measured: 3 dB inside a strong gain, and half of a gentle one.
float bandEdgeLevel(float gain) {
    // 0.5 stands for 0 dB, so the last line is the midpoint between the gain and 0 dB: +4 dB is
    // 0.6, which gives 0.55, or +2 dB. At 6 dB both rules give 3 dB, so the handles do not jump
    // where the rule changes.
    const float gainDb = kGainAxis.forward(gain);
    if (gainDb > 6)
        return kGainAxis.inverse(gainDb - 3);
    if (gainDb < -6)
        return kGainAxis.inverse(gainDb + 3);
    return (gain + 0.5f) * 0.5f;
}

} // namespace

CEditPlot::CEditPlot(const CRect& size, CControlListener* listener, long tag, int numCurves, const CRect& plotRect,
                     int lowHandleMaxX, int highHandleMinX, CBitmap* background, CPoint backgroundOffset)
    : ViewClass(size, listener, tag, background),
      m_curves(numCurves),
      m_plotRect(plotRect),
      m_handles(plotRect, kNumPlotHandles, lowHandleMaxX, highHandleMinX, kWhiteCColor, kGreenCColor, kWhiteCColor) {
    setBackOffset(backgroundOffset);
    // Every handle is inserted up front, so its index stays fixed and bands come and go by
    // visibility alone. Inserting makes a point visible, so hiding has to come second.
    for (int handle = 0; handle < kNumPlotHandles; ++handle) {
        m_handles.insertPoint(handle, {});
        m_handles.setPointVisible(handle, false);
    }
    m_handles.setDrawHandles(true);
}

void CEditPlot::initCurve(int curve, int numPoints, float minValue, float maxValue, CColor color) {
    if (isCurve(curve))
        m_curves[curve] = {true, kLineSolid, std::vector<CPoint>(std::max(numPoints, 0)), color, minValue, maxValue};
}

void CEditPlot::setCurveLineStyle(int curve, int lineStyle) {
    if (isCurve(curve))
        m_curves[curve].lineStyle = lineStyle;
}

void CEditPlot::setCurveValues(int curve, const float* values, int count) {
    // The negated comparison also turns away a NaN limit. Together the checks keep both divisions
    // below from dividing by zero.
    if (!isCurve(curve) || count < 2 || !(m_curves[curve].minValue < m_curves[curve].maxValue))
        return;
    PlotCurve& row = m_curves[curve];
    const float xStep = static_cast<float>(m_plotRect.width()) / static_cast<float>(count - 1);
    // Negative because pixel rows count downwards. With a plot from row 10 to row 210 and a range
    // of -20 to 20, the scale is -5, and a value of 10 lands on 30 * -5 + 210 = row 60.
    const float yScale = static_cast<float>(-m_plotRect.height()) / (row.maxValue - row.minValue);
    row.points.clear();
    for (int i = 0; i < count && !std::isnan(values[i]); ++i) {
        const float value = std::clamp(values[i], row.minValue, row.maxValue);
        row.points.push_back({toPixel(static_cast<float>(i) * xStep + static_cast<float>(m_plotRect.left)),
                              toPixel((value - row.minValue) * yScale + static_cast<float>(m_plotRect.bottom))});
    }
    setDirty();
}

// With an output gain of 0.55, a band at 0.6 is drawn at 0.65, and a cut band at 0.55.
float CEditPlot::bandHeight(int band) const {
    return m_bands[band].cut ? m_fOutputGain : m_bands[band].gain + gainOffset();
}

void CEditPlot::setBand(int band, float frequencyHz, float gain) {
    if (!isBandHandle(band))
        return;
    m_bands[band].frequency = kFrequencyAxis.inverse(frequencyHz);
    if (!m_bands[band].cut)
        m_bands[band].gain = gain;
    m_handles.setNormalized(band, m_bands[band].frequency, bandHeight(band));
    setDirty();
}

void CEditPlot::setBandFrequency(int band, float frequencyHz) {
    if (!isBandHandle(band))
        return;
    m_bands[band].frequency = kFrequencyAxis.inverse(frequencyHz);
    // The bandwidth handles are placed relative to the centre, so they must move with it, after
    // the new frequency is stored.
    placeBandwidthHandles(band);
    m_handles.setNormalizedX(band, m_bands[band].frequency);
    setDirty();
}

void CEditPlot::setBandGain(int band, float gain) {
    if (!isBandHandle(band))
        return;
    if (!m_bands[band].cut)
        m_bands[band].gain = gain;
    placeBandwidthHandles(band);
    m_handles.setNormalizedY(band, bandHeight(band));
    setDirty();
}

void CEditPlot::setBandwidth(int band, float octaves) {
    band = bandOfHandle(band);
    if (isMidBand(band)) {
        m_bands[band].bandwidth = kBandwidthAxis.inverse(octaves);
        placeBandwidthHandles(band);
    }
    setDirty();
}

void CEditPlot::placeBandwidthHandles(int band) {
    if (!isMidBand(band))
        return;
    // Half the width goes to each side in octaves, not in hertz: 2 octaves around 1000 Hz put the
    // handles at 500 and 2000 Hz.
    const float centre = kFrequencyAxis.forward(m_bands[band].frequency);
    const float halfWidth = kBandwidthAxis.forward(m_bands[band].bandwidth) / 2;
    const float height = bandEdgeLevel(m_bands[band].gain) + gainOffset();
    m_handles.setNormalized(lowerHandleOf(band), kFrequencyAxis.inverse(centre * std::exp2(-halfWidth)), height);
    m_handles.setNormalized(upperHandleOf(band), kFrequencyAxis.inverse(centre * std::exp2(halfWidth)), height);
}

void CEditPlot::setBandVisible(int band, bool visible) {
    // A mid band owns three handles, so all of them are checked against the band.
    for (int handle = 0; handle < kNumPlotHandles; ++handle) {
        if (bandOfHandle(handle) == band)
            m_handles.setPointVisible(handle, visible);
    }
    setDirty();
}

void CEditPlot::setOutputGain(float gain) {
    // Stored first, because setting each band's gain to what it already is places its handles
    // again from the new output gain.
    m_fOutputGain = gain;
    for (int band = 0; band < kNumPlotBands; ++band)
        setBandGain(band, m_bands[band].gain);
}

void CEditPlot::setCut(int band, bool cut) {
    // The mode changes before the gain is set again, so the handle moves to the height of the new
    // mode. On leaving cut mode it returns to the gain kept meanwhile.
    m_bands[band].cut = cut;
    setBandGain(band, m_bands[band].gain);
}

void CEditPlot::draw(CDrawContext* context) {
    drawBackground(context);
    for (const PlotCurve& curve : m_curves) {
        if (!curve.enabled)
            continue;
        context->setLineStyle(curve.lineStyle);
        context->setFrameColor(curve.color);
        context->drawLines(curve.points);
    }
    m_handles.draw(context);
    setDirty(false);
}

std::span<const long> CEditPlot::tagsOf(int handle) const {
    // The outer bands have two tags and the mid bands three, hence the uneven starts. The second
    // mid band starts at 5: its own handle yields tags 5 and 6, its bandwidth handles tag 7.
    // Without a handle the span is empty, and the loops over it do nothing.
    constexpr int kFirstTagOfBand[kNumPlotBands] = {0, 2, 5, 8, 11};
    const int band = bandOfHandle(handle);
    if (band == kNoHandle)
        return {};
    const auto tags = std::span(m_editTags).subspan(kFirstTagOfBand[band]);
    return isBandHandle(handle) ? tags.first(2) : tags.subspan(2, 1);
}

CMouseEventResult CEditPlot::onMouseDown(CPoint where, long buttons) {
    // A second button pressed during a drag must not pick another handle, or the edits already
    // begun would not be the ones ended.
    if (m_nDragButton != 0)
        return kMouseEventHandled;
    m_nDragButton = buttons & kAnyButton;
    m_nDraggedHandle = m_handles.findPoint(where);
    m_handles.getNormalized(m_nDraggedHandle, &m_fDragX, &m_fDragY);
    m_lastPoint = where;
    for (const long tag : tagsOf(m_nDraggedHandle)) {
        if (CFrame* frame = getFrame(); frame && m_nDragButton != 0) // the host may end the drag as the first begins
            frame->beginEdit(tag);
    }
    return kMouseEventHandled;
}

CMouseEventResult CEditPlot::onMouseUp(CPoint /*where*/, long buttons) {
    // Only the button that began the drag can end it.
    if (!(buttons & m_nDragButton))
        return kMouseEventHandled;
    m_nDragButton = 0;
    for (const long tag : tagsOf(m_nDraggedHandle)) {
        if (CFrame* frame = getFrame())
            frame->endEdit(tag);
    }
    return kMouseEventHandled;
}

CMouseEventResult CEditPlot::onMouseMoved(CPoint where, long buttons) {
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    if (where == m_lastPoint) // Windows reports such moves, and a mere click must not pull the handle to the pointer
        return kMouseEventHandled;
    if (isBandHandle(m_nDraggedHandle))
        dragBand(m_nDraggedHandle, where, (buttons & kShift) != 0);
    else if (m_nDraggedHandle != kNoHandle)
        dragBandwidth(m_nDraggedHandle, where.x);
    // Updated after the drag step, because a fine move is measured from the previous point.
    m_lastPoint = where;
    notifyListener();
    setDirty();
    return kMouseEventHandled;
}

void CEditPlot::dragBand(int band, CPoint where, bool fine) {
    constexpr float kFineX = 0.0001f, kFineY = 0.001f; // of the plot, for each pixel
    const bool heightLocked = m_bands[band].cut;
    if (fine) {
        const int up = heightLocked ? 0 : m_lastPoint.y - where.y;
        // A fine move continues from the remembered place, not from the handle, which may have
        // been put back on a step. Ten pixels upwards add 0.01 of the height, or 0.4 dB of the
        // plot's 40.
        m_handles.setNormalized(band, m_fDragX, m_fDragY);
        m_handles.moveNormalized(band, static_cast<float>(where.x - m_lastPoint.x) * kFineX,
                                 static_cast<float>(up) * kFineY);
    } else {
        m_handles.setPoint(band, {where.x, heightLocked ? m_handles.getPoint(band).y : where.y});
    }

    // The frequency stays within the band's range, and so does its own gain, without the output gain.
    m_handles.getNormalized(band, &m_fDragX, &m_fDragY);
    m_fDragX = m_handles.limitNormalizedX(band, m_fDragX);
    // With an output gain of 0.6 the offset is 0.1, so the height may run from 0.1 to 1.1.
    m_fDragY = std::max(gainOffset(), std::min(m_fDragY, 1 + gainOffset()));
    m_handles.setNormalized(band, m_fDragX, m_fDragY);
}

void CEditPlot::dragBandwidth(int handle, int x) {
    const int band = bandOfHandle(handle);
    const int bandX = m_handles.getPoint(band).x;
    const CPoint from = m_handles.getPoint(handle);
    if (from.x == bandX)
        return;
    const bool lower = handle == lowerHandleOf(band);
    // Staying at least a pixel away from the band keeps the handle from crossing to the other
    // side.
    m_handles.setPoint(handle, {lower ? std::min(x, bandX - 1) : std::max(x, bandX + 1), from.y});

    float across = 0, up = 0;
    m_handles.getNormalized(handle, &across, &up);
    const float edge = kFrequencyAxis.forward(across), centre = kFrequencyAxis.forward(m_bands[band].frequency);
    // Only one edge is dragged, so its distance is doubled: an edge at 2000 Hz around 1000 Hz is 1
    // octave away and gives 2. setBandwidth then places both handles, which keeps them
    // symmetrical.
    const auto octaves = static_cast<float>(2 * std::log2(double{lower ? centre / edge : edge / centre}));
    setBandwidth(band, std::clamp(octaves, kMinOctaves, kMaxOctaves));
}

void CEditPlot::getDraggedValues(int* handle, float* frequencyHz, float* gainDb, float* bandwidthOctaves) const {
    if (m_nDraggedHandle == kNoHandle)
        return;
    // A bandwidth handle reports its own place, not its band's centre. A cut band's handle sits at
    // the output gain, so taking the offset off leaves about 0 dB.
    float x = 0, y = 0;
    m_handles.getNormalized(m_nDraggedHandle, &x, &y);
    *handle = m_nDraggedHandle;
    *frequencyHz = kFrequencyAxis.forward(x);
    *gainDb = kGainAxis.forward(clampToUnit(y - gainOffset()));
    if (const int band = bandOfHandle(m_nDraggedHandle); isMidBand(band))
        *bandwidthOctaves = kBandwidthAxis.forward(m_bands[band].bandwidth);
}
