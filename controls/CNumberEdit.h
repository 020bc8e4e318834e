#pragma once

#include "platform/kit/CTextEdit.h"

/// A text field for a number. Its minimum and maximum are plain, yet like any control it speaks 0..1 through setValue
/// and getValue. What it draws always comes from the value, through the converter.
///
/// Typed text may use a comma for the point. It reads as 0 when it does not begin with a number; a number that is not
/// finite leaves the value as it was.
class CNumberEdit final : public ViewClass<CNumberEdit, CTextEdit> {
public:
    static constexpr std::string_view kClassName = "CNumberEdit";
    using ViewClass::ViewClass;

    void setValue(float normalized) override { setPlainValue(m_fMin + normalized * (m_fMax - m_fMin)); }
    float getValue() override { return (getPlainValue() - m_fMin) / (m_fMax - m_fMin); }
    /// Clamps, and sets the text.
    void setPlainValue(float plain);
    /// Takes the value from the text, clamped.
    float getPlainValue();
    /// Takes the value from the text, unclamped, and ends the typing.
    void applyText();
    void clampValue(float& plain) const;

    // Kept for the field's owner; the field itself does not step.
    void setStepCount(int count) { m_nStepCount = count > 0 ? count : m_nStepCount; }
    int getStepCount() const { return m_nStepCount; }
    void setIncrements(float increment, float fineIncrement);
    float getIncrement(bool fine) const { return fine ? m_fFineIncrement : m_fIncrement; }

    void draw(CDrawContext* context) override;
    void takeFocus() override;

private:
    void parseText();

    float m_fIncrement = 0.01f;
    float m_fFineIncrement = 0.0015f;
    int m_nStepCount = 10;
};
