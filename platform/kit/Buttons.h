#pragma once

#include "platform/kit/CControl.h"

// Both buttons draw from a bitmap with the "off" picture above the "on" picture.

/// Toggles at every click.
class COnOffButton : public ViewClass<COnOffButton, CControl> {
public:
    static constexpr std::string_view kClassName = "COnOffButton";

    COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
        : ViewClass(size, listener, tag, background) {}

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
};

/// Looks pressed while the button is held over it. A release there reports 1 and then 0.
class CKickButton : public ViewClass<CKickButton, CControl> {
public:
    static constexpr std::string_view kClassName = "CKickButton";

    CKickButton(const CRect& size, CControlListener* listener, long tag, int heightOfOneImage, CBitmap* background,
                CPoint offset = {});

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, long buttons) override;
    CMouseEventResult onMouseUp(CPoint where, long buttons) override;

private:
    const int m_nHeightOfOneImage;
};
