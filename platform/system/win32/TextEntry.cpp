/*
 * Lays a system EDIT control over part of the parent window, with its text selected and the focus
 * on it. The subclass procedure reports Enter, Escape, loss of focus and destruction to the
 * parent's listener, which it looks up anew for each message. Once the parent is disconnected, the
 * control therefore behaves like a plain one. Keys that arrive by another way than the message
 * queue enter through sendKey as the messages a keyboard would cause.
 */
#include "platform/system/Text.h"
#include "platform/system/win32/Win32.h"

#include <commctrl.h>

namespace sys::win32 {
namespace {

class Edit final : public TextEntry {
public:
    Edit(HWND parent, const Rect& rect, const std::string& text, const Font& font) {
        const LOGFONTW description = describeFont(font.face, -font.size);
        m_font.reset(CreateFontIndirectW(&description));
        m_hWnd.reset(CreateWindowExW(0, L"EDIT", toWide(toValidUtf8(text)).c_str(),
                                     WS_CHILD | WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL, rect.left, rect.top,
                                     rect.width(), rect.height(), parent, nullptr, thisModule(), nullptr));
        SendMessageW(m_hWnd.get(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), TRUE);
        SendMessageW(m_hWnd.get(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        // Selects everything, so the first character typed replaces the old text.
        SendMessageW(m_hWnd.get(), EM_SETSEL, 0, -1);
        SetFocus(m_hWnd.get());
        // Hooked only after SetFocus, so the messages of the set-up do not reach the procedure.
        // The time of the message now being handled goes along as the moment of opening.
        SetWindowSubclass(m_hWnd.get(), procedure, 0, static_cast<DWORD>(GetMessageTime()));
    }

    ~Edit() override {
        // Without this, destroying the window would send WM_KILLFOCUS and WM_DESTROY through the
        // procedure, and the listener would be called in the middle of this destructor. A subclass
        // can only be removed on the window's thread. A null or dead window belongs to no thread
        // and is skipped.
        if (isOfThisThread(m_hWnd.get()))
            RemoveWindowSubclass(m_hWnd.get(), procedure, 0);
    }

    std::string getText() const override {
        // The extra unit is for the NUL, which the returned count leaves out: "12.5" takes a
        // buffer of 5 and is cut back to 4.
        std::wstring text(GetWindowTextLengthW(m_hWnd.get()) + 1, L'\0');
        text.resize(GetWindowTextW(m_hWnd.get(), text.data(), static_cast<int>(text.size())));
        return fromWide(text);
    }

    void sendKey(const KeyEvent& event) override {
        // An edit control inserts and erases on WM_CHAR, but moves its caret on WM_KEYDOWN. Enter
        // and Escape take the second way and so end up in the procedure below.
        if (event.key == Key::kCharacter || event.key == Key::kBackspace)
            SendMessageW(m_hWnd.get(), WM_CHAR, event.key == Key::kBackspace ? L'\b' : event.character, 0);
        else
            SendMessageW(m_hWnd.get(), WM_KEYDOWN, toVirtualKey(event.key), 0);
    }

private:
    // The listener ends the entry, so nothing of it may be used after a call.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR openedAt) try {
        WindowListener* listener = listenerOfParent(window);
        if (!listener)
            return DefSubclassProc(window, message, wParam, lParam);
        switch (message) {
            case WM_LBUTTONDOWN: // the system sees no double click, because the first one went to the parent
                // The cast to 32 bits keeps the difference right when the clock wraps: from
                // 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms. A click this early is swallowed, which
                // also keeps the selection.
                if (static_cast<DWORD>(GetMessageTime() - openedAt) > GetDoubleClickTime())
                    break;
                return 0;
            case WM_GETDLGCODE: // or a host's dialog would take Enter and Escape for itself
                return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
            case WM_KEYDOWN:
                if (wParam != VK_RETURN && wParam != VK_ESCAPE)
                    break;
                listener->onKey({wParam == VK_RETURN ? Key::kEnter : Key::kEscape});
                return 0;
            case WM_KILLFOCUS:
                // The control must see this first, because the listener's call may destroy it.
                DefSubclassProc(window, message, wParam, lParam);
                listener->onFocusLost();
                return 0;
            case WM_DESTROY: // the host is taking the parent away: the last moment at which the text can be read
                listener->onFocusLost();
                return 0;
            default:
                break;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }

    // Declared before the window, so it is deleted after the window that draws with it.
    OwnedFont m_font;
    OwnedWindow m_hWnd;
};

} // namespace

std::unique_ptr<TextEntry> createTextEntry(HWND parent, const Rect& rect, const std::string& text, const Font& font) {
    return std::make_unique<Edit>(parent, rect, text, font);
}

} // namespace sys::win32
