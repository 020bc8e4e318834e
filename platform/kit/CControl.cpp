/*
 * Turns mouse, wheel and key input into value changes that the listener hears of within a gesture.
 * A drag opens the gesture in beginDrag and closes it in onMouseUp; a wheel step, which an arrow
 * key also becomes, has one of its own.
 */
#include "platform/kit/CControl.h"

#include "platform/kit/CFrame.h"

void CControl::setDirty(bool dirty) {
    CView::setDirty(dirty);
    if (!dirty)
        m_fOldValue = m_fValue;
}

void CControl::beginEdit() {
    // An arrow key during a drag takes the depth from 1 to 2 and back, so the drag remains one
    // gesture.
    if (m_nEditDepth++ > 0)
        return;
    if (m_pListener)
        m_pListener->controlBeginEdit(this);
    if (CFrame* frame = getFrame())
        frame->beginEdit(m_nTag);
}

void CControl::endEdit() {
    // An end without a beginning is ignored, so the depth cannot go below 0.
    if (m_nEditDepth == 0 || --m_nEditDepth > 0)
        return;
    if (CFrame* frame = getFrame())
        frame->endEdit(m_nTag);
    if (m_pListener)
        m_pListener->controlEndEdit(this);
}

void CControl::notifyListener() {
    if (m_pListener)
        m_pListener->valueChanged(this);
}

CMouseEventResult CContinuousControl::onMouseDown(CPoint where, long buttons) {
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    // Asked before the default click is tested, so the listener can claim Control-click too.
    if (buttons != kLButton && m_pListener && m_pListener->controlModifierClicked(this, buttons) != 0)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (isDefaultClick(buttons)) {
        editAtOnce([this] { m_fValue = m_fDefaultValue; });
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    beginDrag(where);
    return kMouseEventHandled;
}

void CContinuousControl::beginDrag(CPoint where) {
    m_firstPoint = m_lastPoint = where;
    if (CFrame* frame = getFrame())
        frame->setFocusView(this);
    beginEdit();
}

CMouseEventResult CContinuousControl::onMouseUp(CPoint /*where*/, long /*buttons*/) {
    endEdit();
    return kMouseEventHandled;
}

bool CContinuousControl::onWheel(float distance, long buttons) {
    constexpr float kStep = 0.01f, kFineStep = 0.0025f; // of the range: 0.4 dB and 0.1 dB of a gain
    if (!getMouseEnabled())
        return false;
    beginEdit();
    moveBy(distance * (buttons & kShift ? kFineStep : kStep) * (m_fMax - m_fMin));
    endEdit();
    return true;
}

bool CContinuousControl::onKeyDown(const sys::KeyEvent& event) {
    using enum sys::Key;
    if (event.key == kUp || event.key == kRight)
        return onWheel(1, event.modifiers);
    return (event.key == kDown || event.key == kLeft) && onWheel(-1, event.modifiers);
}

void CContinuousControl::moveTo(float value) {
    const float before = m_fValue;
    m_fValue = m_fAimed = bounceValue(value);
    if (m_fValue != before || isDirty())
        notifyListener();
    // Read after the listener has answered. If it rounds 0.503 to 0.5, a following moveBy of
    // 0.0025 finds 0.5 unchanged and aims at 0.5055, not 0.5025.
    m_fAnswered = m_fValue;
}
