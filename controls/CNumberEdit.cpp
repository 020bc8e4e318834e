#include "controls/CNumberEdit.h"

#include <cmath>

#include "platform/system/Text.h"

void CNumberEdit::setPlainValue(float plain) {
    clampValue(plain);
    m_fValue = plain;
    setText(convertValue().value_or(""));
}

float CNumberEdit::getPlainValue() {
    parseText();
    clampValue(m_fValue);
    return m_fValue;
}

void CNumberEdit::applyText() {
    parseText();
    looseFocus();
}

void CNumberEdit::parseText() {
    std::string text = getText();
    std::ranges::replace(text, ',', '.');
    setText(text);
    if (const float number = sys::parseFloat(text).value_or(0); std::isfinite(number))
        m_fValue = number;
}

void CNumberEdit::clampValue(float& plain) const {
    if (plain > m_fMax)
        plain = m_fMax;
    else if (plain < m_fMin)
        plain = m_fMin;
}

void CNumberEdit::setIncrements(float increment, float fineIncrement) {
    m_fIncrement = increment;
    m_fFineIncrement = fineIncrement;
}

void CNumberEdit::draw(CDrawContext* context) {
    CParamDisplay::draw(context); // NOLINT(bugprone-parent-virtual-call): the value, not the text
}

void CNumberEdit::takeFocus() {
    // The user starts from what is drawn, and the converter's answer may have changed since the value was set.
    if (const auto drawn = convertValue())
        setText(*drawn);
    CTextEdit::takeFocus();
}
