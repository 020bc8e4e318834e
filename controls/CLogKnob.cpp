/*
 * Converts between values and knob positions along an exponential curve, and draws such a knob
 * from a strip of pictures. Both conversions use constants that setLaw derives, so every change of
 * base, minimum or maximum passes through it.
 */
#include "controls/CLogKnob.h"

#include <cmath>

CLogKnob::CLogKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background, CBitmap* handle,
                   CPoint offset, float logBase)
    : ViewClass(size, listener, tag, background, handle, offset) {
    setLaw(logBase);
}

void CLogKnob::setLaw(float base) {
    m_fLogBase = base > 1 ? base : 2;
    m_fInvLogBase = 1 / std::log10(m_fLogBase);
    m_fBasePowLo = std::pow(m_fLogBase, m_fMin);
    // With base 100 over 0..1 the scale is 1/99, so position 0.5 stands for (10 - 1) / 99, about
    // 0.09.
    m_fScale = (m_fMax - m_fMin) / (std::pow(m_fLogBase, m_fMax) - m_fBasePowLo);
    m_fInvScale = 1 / m_fScale;
    setDirty();
}

void CLogKnob::setMin(float min) {
    m_fMin = min;
    setLaw(m_fLogBase);
}

void CLogKnob::setMax(float max) {
    m_fMax = max;
    setLaw(m_fLogBase);
}

void CLogKnob::setLogBase(float base) {
    // Read before the law changes, because the stored positions would mean other values
    // afterwards.
    const float value = getValue(), defaultValue = getDefaultValue();
    setLaw(base);
    setValue(value);
    setDefaultValue(defaultValue);
}

// Rounding must not move the law's fixed points: the top picture of a strip needs the top position exactly, and the
// host must not be sent more than 1.
float CLogKnob::valueToKnob(float value) const {
    return value == m_fMax ? value : std::log10(m_fBasePowLo + (value - m_fMin) * m_fInvScale) * m_fInvLogBase;
}

float CLogKnob::knobToValue(float position) const {
    return position == m_fMax ? position : (std::pow(m_fLogBase, position) - m_fBasePowLo) * m_fScale + m_fMin;
}

CMouseEventResult CLogKnob::onMouseDown(CPoint where, long buttons) {
    if (isDefaultClick(buttons)) {
        moveTo(m_fDefaultValue);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    beginDrag(where);
    return kMouseEventHandled;
}

void CAnimLogKnob::draw(CDrawContext* context) {
    const int lastRow = (subPixmaps - 1) * heightOfOneImage;
    const int row = m_fValue > 0 ? static_cast<int>(m_fValue * static_cast<float>(lastRow)) : 0;
    // Rounds down to the start of a picture: with 10 pictures of 40 rows, 0.5 gives row 180 and so
    // 160.
    drawBackground(context, row > 0 && row < lastRow ? row - row % heightOfOneImage : row);
    setDirty(false);
}
