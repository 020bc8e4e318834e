/*
 * Wraps a system BUTTON control as a child of the plug-in's window and turns each setter into a
 * message or call to it. The control is subclassed: its procedure hands keys to the parent, gives
 * the focus back when a press ends and tells the parent's listener when the button takes the
 * focus. The check styles are the non-automatic ones, so a click does not move the check mark by
 * itself; setChecked does.
 */
#include "platform/system/win32/Win32.h"

#include <commctrl.h>

namespace sys::win32 {
namespace {

DWORD styleOf(ButtonOptions::Kind kind) {
    if (kind == ButtonOptions::Kind::kCheckBox)
        return BS_CHECKBOX;
    return kind == ButtonOptions::Kind::kRadio ? BS_RADIOBUTTON : BS_PUSHBUTTON;
}

class Button final : public NativeButton {
public:
    // For a child window the menu argument carries the control's id, which comes back to the
    // parent in WM_COMMAND.
    Button(HWND parent, const ButtonOptions& options)
        : m_hWnd(CreateWindowExA(0, "BUTTON", options.caption.c_str(), WS_CHILD | WS_VISIBLE | styleOf(options.kind),
                                 options.rect.left, options.rect.top, options.rect.width(), options.rect.height(),
                                 parent, reinterpret_cast<HMENU>(INT_PTR{options.id}), moduleOf(parent), nullptr)),
          m_tooltip(m_hWnd ? createHoverTooltip(m_hWnd.get(), options.tooltip) : nullptr) {
        SetWindowSubclass(m_hWnd.get(), procedure, 0, 0);
    }

    void setPushed(bool pushed) override { SendMessageW(m_hWnd.get(), BM_SETSTATE, pushed, 0); }
    void setChecked(bool checked) override { SendMessageW(m_hWnd.get(), BM_SETCHECK, checked, 0); }
    void setEnabled(bool enabled) override { EnableWindow(m_hWnd.get(), enabled); }
    void dropFocus() override { SetFocus(GetParent(m_hWnd.get())); }

    void setVisible(bool visible) override {
        // ShowWindow would wait for the thread that owns the window, and could hang if that thread
        // waits for this one. The Async form only leaves the request there.
        const auto show = isOfThisThread(m_hWnd.get()) ? ShowWindow : ShowWindowAsync;
        show(m_hWnd.get(), visible ? SW_SHOWNA : SW_HIDE);
    }

    void setFont(const char* face, int height, int width) override {
        const LOGFONTW description = describeFont(face, height, width);
        OwnedFont font(CreateFontIndirectW(&description));
        // WM_SETFONT makes no copy of the font, so the control has to switch to the new one before
        // m_font lets go of the old.
        SendMessageW(m_hWnd.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
        m_font = std::move(font);
    }

    void repaint() override {
        if (!m_hWnd) // to InvalidateRect, null means every window on the screen
            return;
        InvalidateRect(m_hWnd.get(), nullptr, TRUE);
        UpdateWindow(m_hWnd.get());
    }

private:
    // A button needs the focus to follow a press. It has it for no longer than that, and takes no keys meanwhile.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR) try {
        if (message == WM_KEYDOWN || message == WM_KEYUP)
            return SendMessageW(GetParent(window), message, wParam, lParam);
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(window, procedure, 0);
        // The control goes first, so its own handling is over before the focus moves or the
        // listener acts. After the listener's call only the local answer is used.
        const LRESULT answer = DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_CAPTURECHANGED && GetFocus() == window)
            SetFocus(GetParent(window));
        else if (WindowListener* listener = message == WM_SETFOCUS ? listenerOfParent(window) : nullptr)
            listener->onFocusLost();
        return answer;
    } catch (...) {
        return 0;
    }

    // Released from the last to the first: the tooltip has hooked the button, and the button uses the font.
    OwnedFont m_font;
    OwnedWindow m_hWnd;
    std::unique_ptr<Tooltip> m_tooltip;
};

} // namespace

std::unique_ptr<NativeButton> createButton(HWND parent, const ButtonOptions& options) {
    return std::make_unique<Button>(parent, options);
}

} // namespace sys::win32
