/*
 * Two bitmap buttons: one flips its value at the press and wants no further mouse events, the
 * other keeps a gesture open from press to release and reports its value only then.
 */
#include "platform/kit/Buttons.h"

void COnOffButton::draw(CDrawContext* context) {
    // The lower half is the "on" picture: a bitmap 40 pixels high is drawn from row 20.
    drawBackground(context, m_fValue != 0 && getBackground() ? getBackground()->getHeight() / 2 : 0);
    setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint /*where*/, long buttons) {
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    editAtOnce([this] { m_fValue = m_fValue == 0 ? 1 : 0; });
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, long tag, int heightOfOneImage,
                         CBitmap* background, CPoint offset)
    : ViewClass(size, listener, tag, background), m_nHeightOfOneImage(heightOfOneImage) {
    setBackOffset(offset);
}

void CKickButton::draw(CDrawContext* context) {
    drawBackground(context, m_fValue != 0 ? m_nHeightOfOneImage : 0);
    setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint /*where*/, long buttons) {
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    m_fValue = 1;
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseMoved(CPoint where, long /*buttons*/) {
    m_fValue = m_size.contains(where) ? 1 : 0;
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint where, long buttons) {
    // A release outside, or one marked kInterrupted, closes the gesture without reporting a value.
    if (m_size.contains(where) && !(buttons & kInterrupted)) {
        m_fValue = 1;
        notifyListener();
        m_fValue = 0;
        notifyListener();
    }
    // An interrupted press can get here with the value still 1.
    m_fValue = 0;
    endEdit();
    return kMouseEventHandled;
}
