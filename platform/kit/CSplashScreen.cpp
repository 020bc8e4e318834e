/*
 * Shows a bitmap as the frame's modal view on one click and takes it away on the next. The control
 * owns the view that draws the bitmap and is also its listener: a click on the bitmap arrives in
 * valueChanged, which calls unSplash and then passes the news to the control's own listener.
 */
#include "platform/kit/CSplashScreen.h"

#include "platform/kit/CFrame.h"

/// Draws the bitmap and reports a left click.
class CSplashScreen::CDefaultSplashScreenView final : public CControl {
public:
    CDefaultSplashScreenView(const CRect& size, CSplashScreen* owner, CBitmap* bitmap, CPoint offset)
        : CControl(size, owner, 0, bitmap), m_pOwner(owner) {
        setBackOffset(offset);
        setTransparency(true);
    }

    void draw(CDrawContext* context) override {
        CControl::draw(context);
        // Runs after the bitmap is drawn, so that the owner's additions end up on top.
        m_pOwner->drawOverSplash(context);
    }

    CMouseEventResult onMouseDown(CPoint /*where*/, long buttons) override {
        if (!(buttons & kLButton))
            return kMouseEventNotHandled;
        notifyListener();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

private:
    CSplashScreen* const m_pOwner;
};

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                             const CRect& toDisplay, CPoint offset)
    : ViewClass(size, listener, tag, background),
      m_offset(offset),
      m_pSplashView(new CDefaultSplashScreenView(toDisplay, this, background, offset)) {
    m_pSplashView->attached(this); // so that the frame drops it when this control leaves
}

// Builds a new splash view instead of sharing the other's, because that view reports to the
// control it was made for.
CSplashScreen::CSplashScreen(const CSplashScreen& other)
    : CSplashScreen(other.m_size, other.m_pListener, other.getTag(), other.getBackground(),
                    other.m_pSplashView->getViewSize(), other.m_offset) {}

CMouseEventResult CSplashScreen::onMouseDown(CPoint /*where*/, long buttons) {
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    m_fValue = m_fValue == 0 ? 1 : 0;
    if (m_fValue != 0 && getFrame() && getFrame()->setModalView(m_pSplashView))
        notifyListener();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::unSplash() {
    setDirty();
    m_fValue = 0;
    // The modal view is cleared only if it is this control's own.
    if (CFrame* frame = getFrame(); frame && frame->getModalView() == m_pSplashView)
        frame->setModalView(nullptr);
}

void CSplashScreen::valueChanged(CControl* /*splashView*/) {
    // The value is back to 0 before the listener is told, so the listener can tell closing from
    // opening.
    unSplash();
    notifyListener();
}
