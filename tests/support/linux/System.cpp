/*
 * Serves the tests on Linux through the shell, the C library and Xlib. A measurement is a snapshot
 * that includes what measuring itself opens, so it means something only beside another one.
 */
#include "tests/support/System.h"

#include <malloc.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/system/Handle.h"

#include <X11/Xlib.h>

namespace {

int countWindows(Display* display, Window window) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &parent, &children, &count);
    const sys::Handle<Window*, XFree> list(children);
    // The window itself counts as one, even when it has no children.
    int total = 1;
    for (unsigned i = 0; i < count; ++i)
        total += countWindows(display, children[i]);
    return total;
}

} // namespace

void test::catchNativeAlerts(sys::AlertHandler /*handler*/) {}

void test::startShellScript(const char* file) {
    // The ampersand lets the shell return at once, so the status does not tell how the script
    // fares.
    if (std::system((std::string("sh ") + file + " &").c_str()) != 0)
        throw std::runtime_error("the shell does not start");
}

bool test::useDecimalComma() {
    // LOCPATH makes setlocale look in the tests' own folder, and is needed no longer than that
    // call.
    setenv("LOCPATH", LOCALE_FOLDER, 1);
    const bool done = std::setlocale(LC_NUMERIC, "de_DE") != nullptr;
    unsetenv("LOCPATH");
    return done;
}

test::ResourceUse test::measureResources() {
    const sys::Handle<Display*, XCloseDisplay> display(XOpenDisplay(nullptr));
    const struct mallinfo2 heap = mallinfo2();
    return {static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd),
            countWindows(display.get(), DefaultRootWindow(display.get())),
            static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}))};
}
