#pragma once

#include "platform/kit/CControl.h"
#include "platform/system/Widgets.h"

enum WinButtonType : long {
    kWinButton = 0, ///< Stays pushed while its value is 1.
    kWinCheckBox = 1,
    kWinRadioButton = 2,
    kWinKickButton = 3, ///< Shows no state.
};

/// A native button. It draws itself; this control holds the value, which every click toggles.
/// Clicks arrive as commands through the frame, so the control has to be a direct child of it.
class CVstWButton final : public ViewClass<CVstWButton, CControl> {
public:
    static constexpr std::string_view kClassName = "CVstWButton";

    /// `tag` has to fit in 16 bits. `caption` is in the ANSI code page and `toolTip` in UTF-8.
    CVstWButton(const CRect& size, CControlListener* listener, CFrame* frame, long tag, const char* caption, long type,
                const char* toolTip);

    void setValue(float value) override;
    void setFont(const char* face, int height, int width) { m_pButton->setFont(face, height, width); }
    void setEnabled(bool enabled) { m_pButton->setEnabled(enabled); }
    /// A hook; the native button needs no update.
    void updateButton() {}

    void draw(CDrawContext* /*context*/) override { setDirty(false); }
    bool isDirty() const override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    int onCommand(CDrawContext* context, void* window, std::uint32_t message, std::uintptr_t wParam,
                  std::intptr_t lParam) override;

private:
    void showValue();

    const bool m_bSetCheck, m_bSetState;
    /// Shared with copies. The window, its tooltip and its font go with the last of them.
    const std::shared_ptr<sys::NativeButton> m_pButton;
};
