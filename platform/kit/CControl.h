#pragma once

#include "platform/kit/CView.h"

class CControl;

class CControlListener {
public:
    virtual ~CControlListener() = default;

    /// The user changed the control. A call of setValue is not reported.
    virtual void valueChanged(CControl* control) = 0;
    /// A click with a modifier key. Any answer but 0 keeps it from the control.
    virtual long controlModifierClicked(CControl* /*control*/, long /*buttons*/) { return 0; }
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
};

/// A view with a value, by default between 0 and 1. It is dirty while the value is not the one last drawn.
class CControl : public ViewClass<CControl, CView> {
public:
    static constexpr std::string_view kClassName = "CControl";

    CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background = nullptr)
        : ViewClass(size, background), m_pListener(listener), m_nTag(tag) {}

    virtual void setValue(float value) { m_fValue = value; }
    virtual float getValue() { return m_fValue; }
    virtual void setMin(float min) { m_fMin = min; }
    virtual void setMax(float max) { m_fMax = max; }
    float getMin() const { return m_fMin; }
    float getMax() const { return m_fMax; }
    virtual void setOldValue(float value) { m_fOldValue = value; }
    virtual float getOldValue() const { return m_fOldValue; }
    virtual void setDefaultValue(float value) { m_fDefaultValue = value; }
    virtual float getDefaultValue() const { return m_fDefaultValue; }
    void setTag(long tag) { m_nTag = tag; }
    long getTag() const { return m_nTag; }

    bool isDirty() const override { return m_fValue != m_fOldValue || CView::isDirty(); }
    void setDirty(bool dirty = true) override;

protected:
    /// Tell the listener and the frame of a gesture. They nest, and only the outermost pair is passed on.
    void beginEdit();
    void endEdit();
    void notifyListener();
    /// Makes a change and reports it, as a gesture of its own. The change comes after the gesture has begun, because
    /// a host may answer that by sending the old value once more.
    template <typename Change>
    void editAtOnce(Change change) {
        beginEdit();
        change();
        notifyListener();
        endEdit();
    }

    /// `value` held within the range.
    float bounceValue(float value) const { return std::max(m_fMin, std::min(value, m_fMax)); }
    /// The value's place in the range, from 0 to 1.
    float getFraction() const { return (bounceValue(m_fValue) - m_fMin) / (m_fMax - m_fMin); }

    CControlListener* const m_pListener;
    float m_fValue = 0, m_fOldValue = 0, m_fDefaultValue = 0.5f;
    float m_fMin = 0, m_fMax = 1;

private:
    long m_nTag;
    int m_nEditDepth = 0;
};

/// What knobs and sliders share: the left button drags, Control-click returns to the default, and the wheel and the
/// arrow keys step, more finely with Shift.
class CContinuousControl : public CControl {
public:
    using CControl::CControl;

    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
    CMouseEventResult onMouseUp(CPoint where, long buttons) override;
    bool onWheel(float distance, long buttons) override;
    bool onKeyDown(const sys::KeyEvent& event) override;

protected:
    static bool isDefaultClick(long buttons) { return buttons == (kLButton | kControl); }
    void beginDrag(CPoint where);

    /// Sets the value for the user and reports a change.
    void moveTo(float value);
    /// The listener may answer a move by setting a rounded value. A run of small moves adds up all the same: each goes
    /// on from where the last one aimed, unless something else has set the value since.
    void moveBy(float delta) { moveTo((m_fValue == m_fAnswered ? m_fAimed : m_fValue) + delta); }

    CPoint m_firstPoint, m_lastPoint; ///< Of the drag.

private:
    float m_fAimed = 0, m_fAnswered = 0;
};
