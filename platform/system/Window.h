#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/system/Widgets.h"

namespace sys {

// A command has the form of Windows' WM_COMMAND on both systems: the sender's id in the low 16 bits of wParam, and
// what happened in the next 16.
inline constexpr std::uint32_t kCommandMessage = 0x0111;
inline constexpr std::uint16_t kButtonClicked = 0;

/// Hears a window's events. It may destroy the window, or any of its widgets, from inside any of them.
class WindowListener {
public:
    /// What the window shows.
    virtual const Image& getBackBuffer() const = 0;

    // Presses and releases carry the one button concerned, moves all that are held. While a button is held, the
    // window hears the pointer wherever it goes.
    virtual void onPointerDown(Point where, long buttons) = 0;
    virtual void onPointerMoved(Point where, long buttons) = 0;
    virtual void onPointerUp(Point where, long buttons) = 0;
    virtual void onPointerLeft() = 0;
    /// The release of a held button will not arrive.
    virtual void onCaptureLost() = 0;
    /// `distance` is in notches, positive away from the user. Wheel turns and keys that are refused go to the host.
    virtual bool onPointerWheel(Point where, float distance, long buttons) = 0;
    virtual bool onKey(const KeyEvent& event) = 0;
    /// The keyboard has left the text entry, or a button was pressed.
    virtual void onFocusLost() = 0;
    virtual void onNativeCommand(void* window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

protected:
    ~WindowListener() = default;
};

/// A child of the host's window, for use on the thread that created it. It survives a host that destroys the parent
/// first.
class Window {
public:
    /// `parent` is an HWND or an X window id. Null when there is no such window.
    static std::shared_ptr<Window> create(void* parent, int width, int height, WindowListener& listener);
    virtual ~Window() = default;

    /// Lets another thread destroy the window and its widgets: ends their events, and waits for one that is under way.
    virtual void disconnect() = 0;

    virtual void* getHandle() const = 0;
    virtual void setSize(int width, int height) = 0;
    /// Puts that part of the back buffer on the screen.
    virtual void present(const Rect& area) = 0;
    /// Delivers waiting events, on a system where the host's own loop does not.
    virtual void pumpEvents() = 0;
    virtual void takeFocus() = 0;
    virtual std::optional<Point> getPointerPosition() const = 0;

    virtual std::unique_ptr<NativeButton> createButton(const ButtonOptions& options) = 0;
    virtual std::unique_ptr<TextEntry> createTextEntry(const Rect& rect, const std::string& text, const Font& font) = 0;
    /// Shows UTF-8 text near `where`.
    virtual std::unique_ptr<Tooltip> createTooltip(Point where, const std::string& text) = 0;
};

} // namespace sys
