/*
 * Runs a child window inside the host's X window. For output, present copies the listener's back
 * buffer into m_composite, has the overlays draw on it from the lowest up, and sends the area to
 * the server. Input is read only in pumpEvents; deliver hands it to an overlay that takes the
 * press or to the listener, and keys and wheel turns that nobody uses go on to the parent. The
 * canvas exists only after setSize, so Window::create calls that before it hands the window out.
 */
#include <utility>

#include "platform/system/linux/Overlay.h"

// After the standard headers, which its macros would break.
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#undef min
#undef max

namespace sys {
namespace {

using XWindow = ::Window;
using Connection = Handle<Display*, XCloseDisplay>;

// Bits of colour in a pixel, which still takes up 32 bits in the image that putImage sends.
constexpr int kDepth = 24;

/// Xlib's error handler belongs to the whole process, and by default ends it. This connection's errors, such as those
/// after the host has destroyed our parent, are dropped before they get there.
Connection connectQuietly() {
    Connection connection(XOpenDisplay(nullptr));
    // Hooks are set per error code, so each code from 1 up gets one. Returning False keeps Xlib
    // from calling the error handler. Without a connection the loop does nothing, and the caller
    // gets the empty handle.
    for (int code = 1; connection && code <= LastExtensionError; ++code)
        XESetWireToError(connection.get(), code, [](Display*, XErrorEvent*, xError*) { return False; });
    return connection;
}

long modifiersOf(unsigned state) {
    return (state & ShiftMask ? kShift : 0L) | (state & ControlMask ? kControl : 0L) | (state & Mod1Mask ? kAlt : 0L);
}

long heldButtons(unsigned state) {
    return (state & Button1Mask ? kLButton : 0L) | (state & Button2Mask ? kMButton : 0L) |
           (state & Button3Mask ? kRButton : 0L);
}

/// 0 for the wheel and for further buttons.
long buttonOf(const XButtonEvent& event) {
    // The masks are consecutive bits, so the button number selects one: for Button3, Button1Mask
    // << 2 is Button3Mask.
    return event.button <= Button3 ? heldButtons(Button1Mask << (event.button - Button1)) : 0;
}

std::optional<KeyEvent> translate(XKeyEvent& event) {
    constexpr std::pair<KeySym, Key> kKeys[] = {
        {XK_Return, Key::kEnter},        {XK_KP_Enter, Key::kEnter}, {XK_Escape, Key::kEscape},
        {XK_BackSpace, Key::kBackspace}, {XK_Delete, Key::kDelete},  {XK_Left, Key::kLeft},
        {XK_Right, Key::kRight},         {XK_Up, Key::kUp},          {XK_Down, Key::kDown},
        {XK_Home, Key::kHome},           {XK_End, Key::kEnd},
    };
    char text[8];
    KeySym symbol = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text, &symbol, nullptr);
    // Named keys are looked up before the text, because Return, Escape and BackSpace also yield a
    // control character.
    for (const auto& [known, key] : kKeys) {
        if (symbol == known)
            return KeyEvent{key, 0, modifiersOf(event.state)};
    }
    // Ctrl+A, for instance, yields the character 1, which is below the space, so it gives no event
    // and is offered to the host.
    if (length == 1 && text[0] >= ' ')
        return KeyEvent{Key::kCharacter, static_cast<char16_t>(text[0]), modifiersOf(event.state)};
    return std::nullopt;
}

/// On a connection of its own, so that it never takes an event of the host's.
class ChildWindow final : public Window, public std::enable_shared_from_this<ChildWindow> {
public:
    // Creates the window at 1 by 1, since X refuses a size of 0; setSize gives it the real one.
    ChildWindow(Connection connection, XWindow parent, Visual* visual, WindowListener& listener)
        : m_connection(std::move(connection)), m_parent(parent), m_listener(listener) {
        XSetWindowAttributes attributes{};
        attributes.colormap = XCreateColormap(display(), parent, visual, AllocNone);
        attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                                PointerMotionMask | LeaveWindowMask | KeyPressMask | FocusChangeMask;
        // Colormap and border pixel are set explicitly because the visual may differ from the
        // parent's, in which case X answers the inherited defaults with BadMatch.
        m_window = XCreateWindow(display(), parent, 0, 0, 1, 1, 0, kDepth, InputOutput, visual,
                                 CWColormap | CWBorderPixel | CWEventMask, &attributes);
        m_gc = XCreateGC(display(), m_window, 0, nullptr);
        XMapWindow(display(), m_window);
        // Holds a bare `this` in a stack that overlays may keep alive, so the destructor has to
        // clear it.
        m_stack->present = [this](const Rect& area) { present(area); };
    }

    // Clears the callback first, for overlays that are destroyed or changed later. The X objects
    // go while the connection is still open, as members are destroyed after this body.
    ~ChildWindow() override {
        m_stack->present = nullptr;
        XFreeGC(display(), m_gc);
        XDestroyWindow(display(), m_window);
    }

    void disconnect() override {} // events come only from pumpEvents

    void* getHandle() const override { return reinterpret_cast<void*>(m_window); }

    void setSize(int width, int height) override {
        // The canvas draws on m_composite, so it goes before the image is replaced and is made
        // anew on the new one.
        m_canvas.reset();
        m_composite = Image(width, height);
        m_canvas.emplace(m_composite);
        XResizeWindow(display(), m_window, std::max(width, 1), std::max(height, 1));
        // Waits until the server has carried out the resize.
        XSync(display(), False);
    }

    void present(const Rect& wanted) override {
        const Image& backBuffer = m_listener.getBackBuffer();
        // The back buffer and the composite can differ in size for a while. If one is 300 wide and
        // the other 400, at most 300 columns are copied.
        const Rect area = wanted.intersection(backBuffer.bounds()).intersection(m_composite.bounds());
        if (area.isEmpty())
            return;
        m_canvas->setClip(area);
        m_canvas->drawImage(backBuffer, area, area.topLeft(), false);
        for (const Overlay* overlay : m_stack->overlays) {
            if (const Rect covered = area.intersection(overlay->rect()); !covered.isEmpty()) {
                // Keeps an overlay from drawing outside its own rectangle or outside the area that
                // is sent below.
                m_canvas->setClip(covered);
                overlay->draw(*m_canvas);
            }
        }
        putImage(area);
    }

    void pumpEvents() override {
        const std::weak_ptr<ChildWindow> alive = weak_from_this();
        // A handler may destroy this window, so `alive` is tested before the connection is touched
        // again. XNextEvent would block on an empty queue, hence the check of XPending.
        while (!alive.expired() && XPending(display()) > 0) {
            XEvent event;
            XNextEvent(display(), &event);
            deliver(event);
        }
    }

    void takeFocus() override {
        XSetInputFocus(display(), m_window, RevertToParent, CurrentTime);
        XFlush(display());
    }

    std::optional<Point> getPointerPosition() const override {
        XWindow root, child;
        Point onScreen, where;
        unsigned state;
        // Fails when the pointer is on another screen.
        if (!XQueryPointer(display(), m_window, &root, &child, &onScreen.x, &onScreen.y, &where.x, &where.y, &state))
            return std::nullopt;
        return where;
    }

    std::unique_ptr<NativeButton> createButton(const ButtonOptions& options) override {
        return createButtonOverlay(m_stack, options);
    }

    std::unique_ptr<TextEntry> createTextEntry(const Rect& rect, const std::string& text, const Font& font) override {
        // Key presses come to this window only while it has the focus. They go to the listener,
        // not straight to the entry.
        takeFocus();
        return createEntryOverlay(m_stack, rect, text, font);
    }

    std::unique_ptr<Tooltip> createTooltip(Point where, const std::string& text) override {
        return createTooltipOverlay(m_stack, *m_canvas, m_composite.bounds(), where, text);
    }

private:
    Display* display() const { return m_connection.get(); }

    // Describes the memory of m_composite to Xlib without copying it. XInitImage works out the
    // bytes per line, left at 0, from the width and the bits per pixel.
    void putImage(const Rect& area) {
        XImage image{};
        image.width = m_composite.width;
        image.height = m_composite.height;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(m_composite.pixels.data());
        image.byte_order = image.bitmap_bit_order = LSBFirst;
        image.bitmap_unit = image.bitmap_pad = image.bits_per_pixel = 32;
        image.depth = kDepth;
        XInitImage(&image);
        XPutImage(display(), m_window, m_gc, &image, area.left, area.top, area.left, area.top, area.width(),
                  area.height());
        XFlush(display());
    }

    // The listener may destroy this window, so a call to it is the last thing that a handler does.
    void deliver(XEvent& event) {
        switch (event.type) {
            case Expose:
                return present(
                    Rect::fromSize(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
            case ButtonPress:
                return onPress(event);
            case ButtonRelease:
                return onRelease(event.xbutton);
            case MotionNotify:
                return m_listener.onPointerMoved({event.xmotion.x, event.xmotion.y},
                                                 heldButtons(event.xmotion.state) | modifiersOf(event.xmotion.state));
            case LeaveNotify:
                // Other modes than NotifyNormal come from a grab that starts or ends, not from a
                // pointer that moved out.
                return event.xcrossing.mode == NotifyNormal ? m_listener.onPointerLeft() : m_listener.onCaptureLost();
            case UnmapNotify:
            case DestroyNotify:
                return m_listener.onCaptureLost();
            case KeyPress:
                return offer(event, KeyPressMask, [&] {
                    const std::optional<KeyEvent> key = translate(event.xkey);
                    return key && m_listener.onKey(*key);
                });
            case FocusOut:
                // A keyboard grab takes the focus only for a time, and NotifyPointer concerns a
                // focus that the window had merely through the pointer being in it.
                if (event.xfocus.mode != NotifyGrab && event.xfocus.detail != NotifyPointer)
                    m_listener.onFocusLost();
                return;
            default:
                return;
        }
    }

    /// Passes the event on to the host unless `use` takes it.
    template <typename Use>
    void offer(XEvent& event, long mask, Use use) {
        const std::weak_ptr<ChildWindow> alive = weak_from_this();
        // If `use` destroyed the window, m_parent and the connection are gone, so nothing may be
        // sent.
        if (use() || alive.expired())
            return;
        event.xany.window = m_parent;
        XSendEvent(display(), m_parent, True, mask, &event);
    }

    void onPress(XEvent& event) {
        const XButtonEvent& press = event.xbutton;
        const Point where{press.x, press.y};
        // X reports a wheel turn as a press of button 4 for up or 5 for down.
        if (press.button == Button4 || press.button == Button5) {
            return offer(event, ButtonPressMask, [&] {
                return m_listener.onPointerWheel(where, press.button == Button4 ? 1 : -1, modifiersOf(press.state));
            });
        }
        // Stored before anyone hears of the press: a text entry opened in answer to it takes this
        // as its opening time, and a pressed one compares against it.
        m_stack->pressTime = static_cast<std::uint32_t>(press.time);
        // The state is the one from before this press, so 0 means that no other button is held.
        if (press.button == Button1 && heldButtons(press.state) == 0) {
            const std::vector<Overlay*>& overlays = m_stack->overlays;
            // Searches from the back, because the topmost overlay is last in the list.
            const auto hit = std::find_if(overlays.rbegin(), overlays.rend(), [where](const Overlay* overlay) {
                return overlay->takesClicks() && overlay->rect().contains(where);
            });
            if (hit != overlays.rend()) {
                // Set before the call, so that an overlay destroyed during onPress can still clear
                // it in its destructor.
                m_stack->pressed = *hit;
                return m_stack->pressed->onPress(where, *m_canvas, m_listener);
            }
        }
        if (buttonOf(press) != 0)
            m_listener.onPointerDown(where, buttonOf(press) | modifiersOf(press.state));
    }

    void onRelease(const XButtonEvent& release) {
        const Point where{release.x, release.y};
        if (release.button == Button1 && m_stack->pressed)
            std::exchange(m_stack->pressed, nullptr)->onRelease(where, getHandle(), m_listener);
        else if (buttonOf(release) != 0)
            m_listener.onPointerUp(where, buttonOf(release) | modifiersOf(release.state));
    }

    // Declared first and so closed last, after the members that were used with it.
    Connection m_connection;
    const XWindow m_parent;
    WindowListener& m_listener;
    XWindow m_window = 0;
    GC m_gc = nullptr;
    std::shared_ptr<OverlayStack> m_stack = std::make_shared<OverlayStack>();
    Image m_composite; ///< The back buffer with the overlays on it.
    // Declared after m_composite, so that it is destroyed before the image it draws on.
    std::optional<CairoCanvas> m_canvas;
};

} // namespace

// Gives null when there is no display, when the parent's attributes can't be read or when its
// screen has no 24-bit TrueColor visual. The order of the tests matters: the last one uses the
// screen that the second has filled in.
std::shared_ptr<Window> Window::create(void* parent, int width, int height, WindowListener& listener) {
    const auto parentId = reinterpret_cast<XWindow>(parent);
    Connection connection = connectQuietly();
    XWindowAttributes attributes;
    XVisualInfo visual;
    if (!connection || !XGetWindowAttributes(connection.get(), parentId, &attributes) ||
        !XMatchVisualInfo(connection.get(), XScreenNumberOfScreen(attributes.screen), kDepth, TrueColor, &visual))
        return nullptr;
    // Has to be owned by a shared_ptr, because the event handlers watch their window through
    // weak_from_this.
    auto window = std::make_shared<ChildWindow>(std::move(connection), parentId, visual.visual, listener);
    window->setSize(width, height);
    return window;
}

} // namespace sys
