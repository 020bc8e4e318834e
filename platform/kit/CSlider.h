#pragma once

#include "platform/kit/CControl.h"

/// A handle that travels along a background. Use CHorizontalSlider or CVerticalSlider.
class CSlider : public ViewClass<CSlider, CContinuousControl> {
public:
    static constexpr std::string_view kClassName = "CSlider";

    /// The handle's left or top edge travels from `minPosition` to `maxPosition`, in frame pixels. `style` is the side
    /// at which the minimum lies, which also gives the direction.
    CSlider(const CRect& size, CControlListener* listener, long tag, int minPosition, int maxPosition, CBitmap* handle,
            CBitmap* background, CPoint offset, long style);

    void setDrawTransparentHandle(bool transparent) { m_bTransparentHandle = transparent; }
    /// Whether a click beside the handle fetches it, as it does at first, or is ignored.
    void setFreeClick(bool freeClick) { m_bFreeClick = freeClick; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, long buttons) override;

private:
    bool isHorizontal() const { return m_nStyle & (kLeft | kRight); }
    bool isReversed() const { return m_nStyle & (kRight | kBottom); }
    int along(CPoint point) const { return isHorizontal() ? point.x : point.y; }
    CRect getHandleRect() const;
    void dragBy(float pixels);

    const int m_nMinPosition, m_nTravel;
    const long m_nStyle;
    SharedPointer<CBitmap> m_pHandle;
    bool m_bTransparentHandle = true;
    bool m_bFreeClick = true;
    float m_fDragValue = 0; ///< Not held in the range, so that after an overshoot the handle meets the pointer again.
};

/// Its style is kLeft or kRight.
class CHorizontalSlider : public ViewClass<CHorizontalSlider, CSlider> {
public:
    static constexpr std::string_view kClassName = "CHorizontalSlider";
    using ViewClass::ViewClass;
};

/// Its style is kTop or kBottom.
class CVerticalSlider : public ViewClass<CVerticalSlider, CSlider> {
public:
    static constexpr std::string_view kClassName = "CVerticalSlider";
    using ViewClass::ViewClass;
};
