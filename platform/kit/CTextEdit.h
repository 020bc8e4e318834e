#pragma once

#include "platform/kit/CParamDisplay.h"
#include "platform/system/Widgets.h"

/// A text that a click opens for typing, all of it selected. Enter or a loss of focus commits, and Escape cancels.
/// The listener hears of a commit only when the text was changed.
class CTextEdit : public ViewClass<CTextEdit, CParamDisplay> {
public:
    static constexpr std::string_view kClassName = "CTextEdit";

    /// Turns what was typed into the field's text, of at most kMaxTextSize bytes.
    using TextConverter = void (*)(char* input, char* output, void* userData);

    CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text = nullptr,
              CBitmap* background = nullptr, long style = 0);
    /// The copy is not being typed in.
    CTextEdit(const CTextEdit& other);

    /// Keeps at most 255 bytes.
    void setText(std::string_view text);
    const std::string& getText() const { return m_text; }
    void setTextEditConvert(TextConverter converter, void* userData);

    void draw(CDrawContext* context) override { drawText(context, m_text); }
    CMouseEventResult onMouseDown(CPoint where, long buttons) override;
    bool onKeyDown(const sys::KeyEvent& event) override;
    void takeFocus() override;
    void looseFocus() override;

private:
    std::string m_text;
    TextConverter m_pTextConvert = nullptr;
    void* m_pTextConvertUserData = nullptr;
    std::unique_ptr<sys::TextEntry> m_pEntry; ///< While the user types.
    std::string m_openedWith;                 ///< Automation may replace m_text meanwhile.
};
