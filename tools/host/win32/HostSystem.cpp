/*
 * Provides the editor's window through the Win32 API and loads the plug-in with LoadLibraryW. The
 * window's procedure and pump work together: a request to close only hides the window, and pump
 * reports a hidden window as closed. The window itself is destroyed with its object.
 */
#include "tools/host/HostSystem.h"

#include <windows.h>

#include <stdexcept>

#include "platform/system/Handle.h"

namespace host {
namespace {

class Win32TopWindow final : public TopWindow {
public:
    Win32TopWindow(const char* title, const sys::Rect& rect) : m_size(rect) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = "VantorHost";
        // For a second window the class exists already; this call then fails, and the window is
        // created from the existing class.
        RegisterClassA(&windowClass);

        // Without WS_THICKFRAME and WS_MAXIMIZEBOX the user cannot change the size, on which
        // capture relies.
        constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_VISIBLE;
        RECT outer{rect.left, rect.top, rect.right, rect.bottom};
        // Grows the rectangle by the frame and title bar, so that the inside of the window lands
        // on `rect`.
        AdjustWindowRect(&outer, kStyle, FALSE);
        m_window.reset(CreateWindowExA(0, windowClass.lpszClassName, title, kStyle, outer.left, outer.top,
                                       outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                       windowClass.hInstance, nullptr));
        if (!m_window)
            throw std::runtime_error("cannot open a window");
    }

    void* handle() const override { return m_window.get(); }

    bool pump() override {
        // The null window takes the messages of all windows of this thread, so an editor's child
        // windows are served too.
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return IsWindowVisible(m_window.get());
    }

    sys::Image capture() override {
        sys::Image image(m_size.width(), m_size.height());
        const HDC screen = GetDCEx(m_window.get(), nullptr, DCX_CACHE); // not clipped by the children
        const sys::Handle<HBITMAP, DeleteObject> bitmap(CreateCompatibleBitmap(screen, image.width, image.height));
        {
            // The block ends the memory context before GetDIBits, which requires that the bitmap
            // is not selected into a context.
            const sys::Handle<HDC, DeleteDC> memory(CreateCompatibleDC(screen));
            SelectObject(memory.get(), bitmap.get());
            BitBlt(memory.get(), 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
        }
        BITMAPINFO info{};
        // The negative height asks for rows from top to bottom; a positive one would turn the
        // picture upside down.
        info.bmiHeader = {sizeof info.bmiHeader, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        GetDIBits(screen, bitmap.get(), 0, image.height, image.pixels.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(m_window.get(), screen);
        // GDI does not fill the fourth byte with a usable alpha, so each pixel is made opaque
        // here.
        for (std::uint32_t& pixel : image.pixels)
            pixel |= 0xFF000000;
        return image;
    }

private:
    /// Closing only hides the window, so that the editor can be closed before its parent goes.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_CLOSE)
            return DefWindowProcA(window, message, wParam, lParam);
        // Returning without DefWindowProcA matters, as that would destroy the window.
        ShowWindow(window, SW_HIDE);
        return 0;
    }

    const sys::Rect m_size;
    sys::Handle<HWND, DestroyWindow> m_window;
};

} // namespace

std::filesystem::path productPath() {
    // Room for the longest path Windows allows; the resize then cuts the string to the length
    // returned.
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    return std::filesystem::path(program).replace_filename("Vantor.dll");
}

Library::Library(const std::filesystem::path& file) : m_handle(LoadLibraryW(file.c_str())) {
    if (!m_handle)
        throw std::runtime_error("cannot load " + file.string());
}

Library::~Library() {
    FreeLibrary(static_cast<HMODULE>(m_handle));
}

bool Library::isLoaded(const std::filesystem::path& file) {
    // Adds no reference to the library, so there is nothing to release.
    return GetModuleHandleW(file.c_str()) != nullptr;
}

void* Library::symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

std::unique_ptr<TopWindow> TopWindow::create(const char* title, const sys::Rect& rect) {
    return std::make_unique<Win32TopWindow>(title, rect);
}

} // namespace host
