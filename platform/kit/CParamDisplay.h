#pragma once

#include <optional>

#include "platform/kit/CControl.h"

/// Room for a display's text and its NUL.
inline constexpr std::size_t kMaxTextSize = 256;

/// Shows its value as one centred line of text, on a bitmap or on its back colour.
class CParamDisplay : public ViewClass<CParamDisplay, CControl> {
public:
    static constexpr std::string_view kClassName = "CParamDisplay";

    // A converter writes at most kMaxTextSize bytes.
    using Converter = void (*)(float value, char* text);
    using ConverterWithData = void (*)(float value, char* text, void* userData);

    /// `style` is kept for the display's owner.
    explicit CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0)
        : CParamDisplay(size, nullptr, -1, background, style) {}
    CParamDisplay(const CRect& size, CControlListener* listener, long tag, CBitmap* background, long style)
        : ViewClass(size, listener, tag, background), m_nStyle(style) {}

    long getStyle() const { return m_nStyle; }
    void setFont(const CFont& font) { m_font = font; }
    void setFontColor(CColor color) { m_fontColor = color; }
    void setBackColor(CColor color) { m_backColor = color; }
    /// Takes precedence over the form with user data.
    void setStringConvert(Converter converter) { m_pStringConvert = converter; }
    void setStringConvert(ConverterWithData converter, void* userData);

    /// Without a converter the value has two decimals.
    void draw(CDrawContext* context) override;

protected:
    /// The value through the converter; nothing when there is none.
    std::optional<std::string> convertValue() const;
    void drawText(CDrawContext* context, const std::string& text);

    CFont m_font = kNormalFont;

private:
    const long m_nStyle;
    CColor m_fontColor = kWhiteCColor, m_backColor = kBlackCColor;
    Converter m_pStringConvert = nullptr;
    ConverterWithData m_pStringConvert2 = nullptr;
    void* m_pConvertUserData = nullptr;
};
