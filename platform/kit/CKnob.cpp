/*
 * Draws a knob at the angle that matches its value and turns drags back into values. Drawing and
 * valueFromPoint apply the same mapping in opposite directions, so a change to one needs the same
 * change in the other. A move either adds a step to the value or points the knob at the pointer,
 * and both ways read m_lastPoint before it is updated. CAnimKnob keeps this mouse handling and
 * replaces only the drawing.
 */
#include "platform/kit/CKnob.h"

#include <cmath>
#include <numbers>

#include "platform/kit/CFrame.h"

namespace {

/// Centred on straight up; angles grow clockwise.
constexpr float kSweep = 1.5f * std::numbers::pi_v<float>;

int rounded(float x) {
    return static_cast<int>(std::lround(x));
}

} // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background, CBitmap* handle,
             CPoint offset)
    : ViewClass(size, listener, tag, background), m_pHandle(handle) {
    setBackOffset(offset);
}

void CKnob::draw(CDrawContext* context) {
    drawBackground(context);

    const int inset = m_pHandle ? m_pHandle->getWidth() / 2 + 2 : 3;
    const int radius = std::min(m_size.width(), m_size.height()) / 2 - inset;
    const float angle = (getFraction() - 0.5f) * kSweep;
    const CPoint centre = m_size.centre();
    const CPoint tip{centre.x + rounded(static_cast<float>(radius) * std::sin(angle)),
                     centre.y - rounded(static_cast<float>(radius) * std::cos(angle))};
    if (m_pHandle) {
        const int width = m_pHandle->getWidth(), height = m_pHandle->getHeight();
        m_pHandle->draw(context, CRect::fromSize(tip.x - width / 2, tip.y - height / 2, width, height), {}, true);
    } else {
        context->setLineStyle(kLineSolid);
        context->setFrameColor(kGreyCColor);
        context->drawLine({centre.x + 1, centre.y + 1}, {tip.x + 1, tip.y + 1});
        context->setFrameColor(kWhiteCColor);
        context->drawLine(centre, tip);
    }
    setDirty(false);
}

// Straight up gives the middle of the range, straight right 1/3 + 0.5, about 0.83 of it.
// Directions in the gap at the bottom land beyond the ends, hence bounceValue.
float CKnob::valueFromPoint(CPoint where) const {
    const int right = where.x - m_size.centre().x, up = m_size.centre().y - where.y;
    const float angle = std::atan2(static_cast<float>(right), static_cast<float>(up));
    return bounceValue(m_fMin + (angle / kSweep + 0.5f) * (m_fMax - m_fMin));
}

CMouseEventResult CKnob::onMouseMoved(CPoint where, long buttons) {
    if (!getMouseEnabled() || !(buttons & kLButton) || where == m_lastPoint)
        return kMouseEventHandled;

    const bool linearByDefault = getFrame() && getFrame()->getKnobMode() == kLinearMode;
    // Alt swaps the two modes. A linear move of 20 pixels up and 10 right adds 30/200 of the
    // range, or 30/300 with Shift.
    if (linearByDefault != ((buttons & kAlt) != 0)) {
        const int upAndRight = (m_lastPoint.y - where.y) + (where.x - m_lastPoint.x);
        const float perPixel = (m_fMax - m_fMin) / (buttons & kShift ? kTravel * zoomFactor : kTravel);
        moveBy(static_cast<float>(upAndRight) * perPixel);
    } else {
        dragInCircle(where);
    }
    m_lastPoint = where;
    return kMouseEventHandled;
}

void CKnob::dragInCircle(CPoint where) {
    const float reference = getCircularReference(), value = valueFromPoint(where);
    const float halfRange = (m_fMax - m_fMin) / 2;
    // On a range of 0 to 1, a jump from 0.9 to 0.1 drops by more than 0.5, so the value goes to
    // the maximum.
    moveTo(reference - value > halfRange ? m_fMax : value - reference > halfRange ? m_fMin : value);
}

void CAnimKnob::draw(CDrawContext* context) {
    // With 61 pictures, a fraction of 0.5 picks picture 30 and a fraction of 1 picks the last, 60.
    drawBackground(context, rounded(getFraction() * static_cast<float>(m_nSubPixmaps - 1)) * m_nHeightOfOneImage);
    setDirty(false);
}
