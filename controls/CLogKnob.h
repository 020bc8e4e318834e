#pragma once

#include "platform/kit/CKnob.h"

/// A knob with more travel for its small values. Over 0..1, value = (base^position - 1) / (base - 1); so with the
/// ratio of a parameter's ends as the base, equal turns multiply the parameter by equal factors.
///
/// The kit's members hold positions, and only the value operations translate.
class CLogKnob : public ViewClass<CLogKnob, CKnob> {
public:
    static constexpr std::string_view kClassName = "CLogKnob";

    CLogKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background, CBitmap* handle,
             CPoint offset, float logBase);

    void setValue(float value) override { m_fValue = valueToKnob(bounceValue(value)); }
    float getValue() override { return knobToValue(m_fValue); }
    void setOldValue(float value) override { m_fOldValue = valueToKnob(bounceValue(value)); }
    float getOldValue() const override { return knobToValue(m_fOldValue); }
    void setDefaultValue(float value) override { m_fDefaultValue = valueToKnob(bounceValue(value)); }
    float getDefaultValue() const override { return knobToValue(m_fDefaultValue); }
    /// Positions stay, and so stand for other values.
    void setMin(float min) override;
    void setMax(float max) override;
    /// The value and the default stay. A base that is not above 1 becomes 2.
    void setLogBase(float base);

    float valueToKnob(float value) const;
    float knobToValue(float position) const;

    CMouseEventResult onMouseDown(CPoint where, long buttons) override;

private:
    float getCircularReference() const override { return valueFromPoint(m_firstPoint); }
    void setLaw(float base);

    float m_fLogBase = 2, m_fInvLogBase = 0;
    float m_fScale = 0, m_fInvScale = 0;
    float m_fBasePowLo = 0;
};

/// A logarithmic knob drawn from a film strip.
class CAnimLogKnob final : public CLogKnob {
public:
    CAnimLogKnob(const CRect& size, CControlListener* listener, long tag, int images, int imageHeight,
                 CBitmap* background, CPoint offset, float logBase)
        : CLogKnob(size, listener, tag, background, nullptr, offset, logBase),
          subPixmaps(images),
          heightOfOneImage(imageHeight) {}

    void draw(CDrawContext* context) override;

private:
    const int subPixmaps, heightOfOneImage;
};
