#pragma once

#include "platform/kit/CControl.h"

/// A dial that sweeps 270 degrees, shown by a handle bitmap or else by a line.
class CKnob : public ViewClass<CKnob, CContinuousControl> {
public:
    static constexpr std::string_view kClassName = "CKnob";

    CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background, CBitmap* handle,
          CPoint offset = {});

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseMoved(CPoint where, long buttons) override;

protected:
    /// The value at which the knob points towards `where`.
    float valueFromPoint(CPoint where) const;
    /// A circular drag that would land more than half the range from this value has crossed the gap at the bottom, and
    /// stays at the end that it came from.
    virtual float getCircularReference() const {
        return m_lastPoint == m_firstPoint ? valueFromPoint(m_firstPoint) : m_fValue;
    }

private:
    void dragInCircle(CPoint where);

    static constexpr float kTravel = 200;     ///< Pixels of a linear drag over the whole range.
    static constexpr float zoomFactor = 1.5f; ///< How much longer that is with Shift.

    SharedPointer<CBitmap> m_pHandle;
};

/// A knob drawn from a film strip: one bitmap with all its pictures, one below the other.
class CAnimKnob : public ViewClass<CAnimKnob, CKnob> {
public:
    static constexpr std::string_view kClassName = "CAnimKnob";

    CAnimKnob(const CRect& size, CControlListener* listener, long tag, int subPixmaps, int heightOfOneImage,
              CBitmap* background, CPoint offset = {})
        : ViewClass(size, listener, tag, background, nullptr, offset),
          m_nSubPixmaps(subPixmaps),
          m_nHeightOfOneImage(heightOfOneImage) {}

    void draw(CDrawContext* context) override;

private:
    const int m_nSubPixmaps, m_nHeightOfOneImage;
};
