/*
 * Places a handle along one axis according to the value, and turns clicks and drags along that
 * axis into value changes. A press sets m_fDragValue from the current value; later moves add to it
 * through dragBy, which hands the sum to moveTo. The style picks the axis and whether the value
 * grows against the coordinates.
 */
#include "platform/kit/CSlider.h"

#include <cmath>

CSlider::CSlider(const CRect& size, CControlListener* listener, long tag, int minPosition, int maxPosition,
                 CBitmap* handle, CBitmap* background, CPoint offset, long style)
    : ViewClass(size, listener, tag, background),
      m_nMinPosition(minPosition),
      m_nTravel(std::max(maxPosition - minPosition, 1)),
      m_nStyle(style),
      m_pHandle(handle) {
    setBackOffset(offset);
}

CRect CSlider::getHandleRect() const {
    const float fraction = isReversed() ? 1 - getFraction() : getFraction();
    // With positions 10 to 110 the travel is 100, so a fraction of 0.25 puts the edge at 35, or at
    // 85 when reversed.
    const int position = m_nMinPosition + static_cast<int>(std::lround(fraction * static_cast<float>(m_nTravel)));
    const int width = m_pHandle ? m_pHandle->getWidth() : 0, height = m_pHandle ? m_pHandle->getHeight() : 0;
    return isHorizontal() ? CRect::fromSize(position, m_size.centre().y - height / 2, width, height)
                          : CRect::fromSize(m_size.centre().x - width / 2, position, width, height);
}

void CSlider::draw(CDrawContext* context) {
    drawBackground(context);
    if (m_pHandle)
        m_pHandle->draw(context, getHandleRect(), {}, m_bTransparentHandle);
    setDirty(false);
}

CMouseEventResult CSlider::onMouseDown(CPoint where, long buttons) {
    const CRect handle = getHandleRect();
    const bool onHandle =
        along(where) >= along(handle.topLeft()) && along(where) < along({handle.right, handle.bottom});
    if (!onHandle && !m_bFreeClick && !isDefaultClick(buttons))
        return kMouseEventNotHandled;

    const CMouseEventResult result = CContinuousControl::onMouseDown(where, buttons);
    // Read after the base class has handled the press, so that the drag starts from the value this
    // leaves behind.
    m_fDragValue = bounceValue(m_fValue);
    if (result == kMouseEventHandled && !onHandle && !(buttons & kShift))
        dragBy(static_cast<float>(along(where) - along(handle.centre())));
    return result;
}

CMouseEventResult CSlider::onMouseMoved(CPoint where, long buttons) {
    constexpr float kFineFactor = 0.1f;
    // The last point advances even while the mouse is disabled, so enabling it again causes no
    // jump.
    const int pixels = along(where) - along(std::exchange(m_lastPoint, where));
    if (pixels != 0 && getMouseEnabled())
        dragBy(static_cast<float>(pixels) * (buttons & kShift ? kFineFactor : 1));
    return kMouseEventHandled;
}

void CSlider::dragBy(float pixels) {
    // The constructor keeps the travel at 1 or more, so this never divides by zero.
    m_fDragValue += (isReversed() ? -pixels : pixels) * (m_fMax - m_fMin) / static_cast<float>(m_nTravel);
    moveTo(m_fDragValue);
}
