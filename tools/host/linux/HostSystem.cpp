/*
 * Provides the editor's window through X11 and loads the plug-in through dlopen. TopWindow::create
 * returns the X11 class behind its interface, and the window's methods all share the connection
 * opened in its constructor.
 */
#include "tools/host/HostSystem.h"

#include <dlfcn.h>

#include <stdexcept>

#include "platform/system/Handle.h"

#include <X11/Xutil.h>

namespace host {
namespace {

class XTopWindow final : public TopWindow {
public:
    XTopWindow(const char* title, const sys::Rect& rect) : m_size(rect), m_display(XOpenDisplay(nullptr)) {
        Display* display = m_display.get();
        if (!display)
            throw std::runtime_error("cannot open a window: there is no X display");
        m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), rect.left, rect.top, rect.width(),
                                       rect.height(), 0, 0, 0);
        XSizeHints hints{};
        // Equal minimum and maximum sizes ask the window manager not to resize the window; capture
        // relies on the size given here.
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = rect.width();
        hints.min_height = hints.max_height = rect.height();
        XSetWMNormalHints(display, m_window, &hints);
        XStoreName(display, m_window, title);
        Atom closeRequest = XInternAtom(display, "WM_DELETE_WINDOW", False);
        // Makes the close button send a ClientMessage, which pump looks for, instead of having the
        // window manager cut the connection.
        XSetWMProtocols(display, m_window, &closeRequest, 1);
        XMapWindow(display, m_window);
        // Waits until the server has made the window, so that an editor with its own connection
        // can use the handle.
        XSync(display, False);
    }

    ~XTopWindow() override { XDestroyWindow(m_display.get(), m_window); }

    void* handle() const override { return reinterpret_cast<void*>(m_window); }

    bool pump() override {
        for (XEvent event; XPending(m_display.get()) > 0;) {
            XNextEvent(m_display.get(), &event);
            // Once false, it stays false, whatever events follow.
            m_bOpen = m_bOpen && event.type != ClientMessage;
        }
        return m_bOpen;
    }

    sys::Image capture() override {
        sys::Image image(m_size.width(), m_size.height());
        XImage* screen = XGetImage(m_display.get(), m_window, 0, 0, image.width, image.height, AllPlanes, ZPixmap);
        if (!screen)
            throw std::runtime_error("cannot read the window from the screen");
        // Pixels run row by row: at a width of 100, index 250 is column 50 of row 2. The top byte
        // is set to make each pixel opaque.
        for (int i = 0; i < std::ssize(image.pixels); ++i)
            image.pixels[i] = 0xFF000000 | XGetPixel(screen, i % image.width, i / image.width);
        XDestroyImage(screen);
        return image;
    }

private:
    const sys::Rect m_size;
    sys::Handle<Display*, XCloseDisplay> m_display;
    Window m_window = 0;
    bool m_bOpen = true;
};

} // namespace

std::filesystem::path productPath() {
    // The link names the running program whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("Vantor.so");
}

Library::Library(const std::filesystem::path& file) : m_handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle)
        throw std::runtime_error(dlerror());
}

Library::~Library() {
    dlclose(m_handle);
}

bool Library::isLoaded(const std::filesystem::path& file) {
    // RTLD_NOLOAD finds only a library that is already loaded, but still adds a reference, which
    // the temporary Handle gives back.
    return sys::Handle<void*, dlclose>(dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) != nullptr;
}

void* Library::symbol(const char* name) const {
    return dlsym(m_handle, name);
}

std::unique_ptr<TopWindow> TopWindow::create(const char* title, const sys::Rect& rect) {
    return std::make_unique<XTopWindow>(title, rect);
}

} // namespace host
