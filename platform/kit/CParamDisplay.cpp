/*
 * Turns the value into text and paints it over a bitmap, a filled rectangle or, when transparent
 * without a bitmap, whatever lies behind. Derived classes with a text of their own can call
 * drawText directly.
 */
#include "platform/kit/CParamDisplay.h"

#include "platform/system/Text.h"

void CParamDisplay::setStringConvert(ConverterWithData converter, void* userData) {
    m_pStringConvert2 = converter;
    m_pConvertUserData = userData;
}

std::optional<std::string> CParamDisplay::convertValue() const {
    // Zeroed, so a converter that writes nothing yields an empty text, which draw shows instead of
    // falling back to the number.
    char text[kMaxTextSize] = {};
    if (m_pStringConvert)
        m_pStringConvert(m_fValue, text);
    else if (m_pStringConvert2)
        m_pStringConvert2(m_fValue, text, m_pConvertUserData);
    else
        return std::nullopt;
    return text;
}

void CParamDisplay::draw(CDrawContext* context) {
    drawText(context, convertValue().value_or(sys::formatFixed(m_fValue, 2, 2)));
}

void CParamDisplay::drawText(CDrawContext* context, const std::string& text) {
    if (getBackground()) {
        drawBackground(context);
    } else if (!getTransparency()) {
        context->setFillColor(m_backColor);
        context->drawRect(m_size, kDrawFilled);
    }
    context->setFont(m_font);
    context->setFontColor(m_fontColor);
    context->drawString(text, m_size);
    setDirty(false);
}
