#pragma once

#include "platform/kit/CSplashScreen.h"

struct AboutCaption {
    char text[128] = {};
    CRect rect;
    CColor color;
    CHoriTxtAlign alignment = CHoriTxtAlign::kLeft;
    bool enabled = false;
};

/// A splash screen with two captions, which its owner may fill in.
class CAboutBox final : public CSplashScreen {
public:
    using CSplashScreen::CSplashScreen;

    void draw(CDrawContext* context) override;
    /// While the box is shown, everything hits it.
    bool hitTest(CPoint where, long buttons) const override;

    AboutCaption m_caption1, m_caption2;

private:
    void drawOverSplash(CDrawContext* context) override { draw(context); }
};
