#pragma once

#include "platform/kit/CControl.h"

/// A place to click, which shows a bitmap as the frame's modal view until that is clicked in turn. The value is 1
/// meanwhile, and the listener hears of both clicks.
class CSplashScreen : public ViewClass<CSplashScreen, CControl>, private CControlListener {
public:
    static constexpr std::string_view kClassName = "CSplashScreen";

    /// The bitmap is shown in `toDisplay`, from its point `offset`.
    CSplashScreen(const CRect& size, CControlListener* listener, long tag, CBitmap* background, const CRect& toDisplay,
                  CPoint offset);
    CSplashScreen(const CSplashScreen& other);

    void draw(CDrawContext* /*context*/) override { setDirty(false); }
    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
    /// Takes the bitmap away. Another view that is modal stays so.
    virtual void unSplash();

private:
    class CDefaultSplashScreenView;

    /// What is to appear on top of the bitmap.
    virtual void drawOverSplash(CDrawContext* /*context*/) {}
    void valueChanged(CControl* splashView) override;

    const CPoint m_offset;
    const SharedPointer<CView> m_pSplashView;
};
