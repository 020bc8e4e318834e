/*
 * Creates the child window that shows the editor inside the host's parent and translates its
 * messages into calls on a WindowListener. The window's user data points to its ChildWindow,
 * through which the procedure and the child controls find the listener; clearing it cuts the
 * connection, and later messages get the default handling. Input flows from procedure through
 * deliver to the listener. Drawing starts at present, which invalidates an area and has WM_PAINT
 * copy it from the listener's back buffer.
 */
#include <mutex>

#include "platform/system/win32/Win32.h"

#include <windowsx.h>

namespace sys {
namespace {

using namespace win32;

constexpr wchar_t kClassName[] = L"VantorFrame";

/// Keeps the window class registered. A class that outlived the last window would point into an unloaded library.
class ClassRegistration {
public:
    explicit ClassRegistration(WNDPROC procedure) {
        const std::scoped_lock lock(s_mutex);
        // The first user registers and the last unregisters. With two editors the count goes 0, 1,
        // 2 and back, and only the steps 0 to 1 and 1 to 0 touch the class. The lock covers the
        // registration too, so a second thread cannot go on to create its window before the class
        // exists.
        if (s_nUsers++ > 0)
            return;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = thisModule();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
    }

    ~ClassRegistration() {
        const std::scoped_lock lock(s_mutex);
        if (--s_nUsers == 0)
            UnregisterClassW(kClassName, thisModule());
    }

    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
    static inline std::mutex s_mutex; ///< Hosts may give each editor a thread of its own.
    static inline int s_nUsers = 0;
};

long heldButtons(WPARAM keys) {
    return (keys & MK_LBUTTON ? kLButton : 0L) | (keys & MK_MBUTTON ? kMButton : 0L) |
           (keys & MK_RBUTTON ? kRButton : 0L);
}

// Whatever is neither left nor middle counts as right, so pass only messages of these three
// buttons.
long buttonOf(UINT message) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        return kLButton;
    return message == WM_MBUTTONDOWN || message == WM_MBUTTONUP ? kMButton : kRButton;
}

Point toClient(HWND window, POINT onScreen) {
    ScreenToClient(window, &onScreen);
    return {onScreen.x, onScreen.y};
}

void blit(HDC device, const Image& image, Rect area) {
    // The area to paint can reach beyond the image, whose pixels must not be read past their end.
    area = area.intersection(image.bounds());
    if (area.isEmpty())
        return;
    // Described as a bitmap of just these rows, which avoids the call's upside-down source coordinates.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    // A negative height means that the rows run from the top down. For rows 40 to 60 the record
    // describes 20 rows and the pixels start at row 40, so the source's y is 0. The width stays
    // the full image's, since it sets the distance between rows; the source's x skips the columns
    // on the left.
    info.bmiHeader.biHeight = -area.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    SetDIBitsToDevice(device, area.left, area.top, area.width(), area.height(), area.left, 0, 0, area.height(),
                      image.row(area.top), &info, DIB_RGB_COLORS);
}

/// True when the message was used. The listener may destroy the window, so this knows only its handle.
bool deliver(WindowListener& listener, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // These macros keep the sign: with the mouse captured, positions left of or above the window
    // are negative.
    const Point where{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_ERASEBKGND:
            // Claims the background as erased. The back buffer will cover it, and a fill before
            // that would flicker.
            return true;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
            const HDC device = BeginPaint(window, &paint);
            const RECT& area = paint.rcPaint;
            blit(device, listener.getBackBuffer(), {area.left, area.top, area.right, area.bottom});
            EndPaint(window, &paint);
            return true;
        }
        case WM_PRINTCLIENT: // themed buttons ask for what lies behind their corners
            blit(reinterpret_cast<HDC>(wParam), listener.getBackBuffer(), listener.getBackBuffer().bounds());
            return true;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // With the capture, moves and the release still arrive when a drag leaves the window.
            // A second button pressed during the drag finds it in place.
            if (GetCapture() != window)
                SetCapture(window);
            listener.onPointerDown(where, buttonOf(message) | modifierKeys());
            return true;
        case WM_MOUSEMOVE: {
            // A request for WM_MOUSELEAVE is used up once the message is sent, so each move renews
            // it.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            listener.onPointerMoved(where, heldButtons(wParam) | modifierKeys());
            return true;
        }
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP:
            // Comes before ReleaseCapture, which sends WM_CAPTURECHANGED at once: the listener
            // should see the button go up before it hears that the capture is lost.
            listener.onPointerUp(where, buttonOf(message) | modifierKeys());
            // wParam tells which buttons are still down. If the right one is released while the
            // left is held, the capture stays. The second test also covers a listener that has
            // destroyed the window.
            if (heldButtons(wParam) == 0 && GetCapture() == window)
                ReleaseCapture();
            return true;
        case WM_MOUSELEAVE:
            listener.onPointerLeft();
            return true;
        case WM_CAPTURECHANGED:
        // The host may destroy the window in the middle of a drag, so this too is reported as a
        // lost capture.
        case WM_DESTROY:
            listener.onCaptureLost();
            return true;
        case WM_MOUSEWHEEL:
            // Unlike the other pointer messages, this one carries screen coordinates. One notch of
            // 120 becomes 1.0, and a fine wheel's 30 becomes 0.25. When the listener declines, the
            // default handling passes the message up to the parent.
            return listener.onPointerWheel(toClient(window, {where.x, where.y}),
                                           static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA,
                                           modifierKeys());
        case WM_KEYDOWN:
            // Only keys that toKey knows are offered to the listener. Those it declines, and the
            // rest, go on to the parent.
            if (const auto key = toKey(wParam); key && listener.onKey({*key, 0, modifierKeys()}))
                return true;
            [[fallthrough]];
        case WM_KEYUP: // a click gave us the focus, and the host's transport keys should still work
            PostMessageW(GetParent(window), message, wParam, lParam);
            return true;
        case WM_COMMAND:
            listener.onNativeCommand(window, message, wParam, lParam);
            return true;
        default:
            return false;
    }
}

class ChildWindow final : public Window {
public:
    ChildWindow(HWND parent, int width, int height, WindowListener& listener)
        : m_listener(listener),
          m_hWnd(CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                                 parent, nullptr, thisModule(), nullptr)) {
        // Set only once the window exists, so the messages sent during its creation find no object
        // and get the default handling.
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    ~ChildWindow() override {
        if (!m_hWnd)
            return;
        // Cleared first, because the destruction sends messages that must not reach a
        // half-destroyed object.
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        destroyWindow(m_hWnd);
    }

    static ChildWindow* of(HWND window) {
        return reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    WindowListener& listener() const { return m_listener; }

    void disconnect() override {
        constexpr UINT kPatienceMs = 200; // no answer means that the window's thread is waiting, probably for this one
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        // WM_NULL does nothing. Waiting for its answer gives a call that is already running on the
        // window's thread time to finish before the listener goes away.
        SendMessageTimeoutW(m_hWnd, WM_NULL, 0, 0, SMTO_BLOCK, kPatienceMs, nullptr);
    }

    void* getHandle() const override { return m_hWnd; }
    void pumpEvents() override {}
    void takeFocus() override { SetFocus(m_hWnd); }

    void setSize(int width, int height) override {
        SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void present(const Rect& area) override {
        // To RedrawWindow, null means the desktop.
        if (!m_hWnd)
            return;
        const RECT rect{area.left, area.top, area.right, area.bottom};
        // The update happens before the call returns, so the back buffer is read during it. Child
        // controls are left out and do not flicker.
        RedrawWindow(m_hWnd, &rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    }

    std::optional<Point> getPointerPosition() const override {
        POINT onScreen;
        return m_hWnd && GetCursorPos(&onScreen) ? std::optional(toClient(m_hWnd, onScreen)) : std::nullopt;
    }

    std::unique_ptr<NativeButton> createButton(const ButtonOptions& options) override {
        return win32::createButton(m_hWnd, options);
    }

    std::unique_ptr<TextEntry> createTextEntry(const Rect& rect, const std::string& text, const Font& font) override {
        return win32::createTextEntry(m_hWnd, rect, text, font);
    }

    std::unique_ptr<Tooltip> createTooltip(Point where, const std::string& text) override {
        return m_hWnd ? createTrackingTooltip(m_hWnd, where, text) : nullptr;
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
        ChildWindow* self = of(window);
        if (message == WM_GETDLGCODE) // or a host's dialog would take the arrow keys for itself
            return DLGC_WANTARROWS;
        // The last message a window gets. From here on the handle is dead, and the null keeps the
        // destructor and present from using it.
        if (self && message == WM_NCDESTROY)
            self->m_hWnd = nullptr;
        else if (self && deliver(self->m_listener, window, message, wParam, lParam))
            return message == WM_ERASEBKGND;
        return DefWindowProcW(window, message, wParam, lParam);
    } catch (...) { // nothing may unwind into the host's message loop
        return 0;
    }

    // The first member, so the class is registered before the constructor creates the window, and
    // is given up only after the destructor's body has disposed of it.
    ClassRegistration m_class{procedure};
    WindowListener& m_listener;
    HWND m_hWnd; ///< Null once the host has destroyed the parent.
};

} // namespace

WindowListener* win32::listenerOfParent(HWND widget) {
    // Takes the parent's user data for a ChildWindow without checking, so the widget must be a
    // direct child of one.
    const ChildWindow* parent = ChildWindow::of(GetParent(widget));
    return parent ? &parent->listener() : nullptr;
}

std::shared_ptr<Window> Window::create(void* parent, int width, int height, WindowListener& listener) {
    if (!IsWindow(static_cast<HWND>(parent)))
        return nullptr;
    auto window = std::make_shared<ChildWindow>(static_cast<HWND>(parent), width, height, listener);
    // The constructor does not report a failed creation; a null handle is the sign of it.
    return window->getHandle() ? window : nullptr;
}

} // namespace sys
