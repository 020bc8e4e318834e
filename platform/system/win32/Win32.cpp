/*
 * Holds the helpers on which the windows and controls of this folder rest: thread checks,
 * destruction, text conversion, font descriptions and key translation. destroyWindow is the
 * deleter behind OwnedWindow, so it runs on whatever thread drops the owner. Failures come back as
 * plain values, such as an empty string, 0 or nullopt, and not as exceptions of their own.
 */
#include "platform/system/win32/Win32.h"

/// The linker's name for the start of the module.
extern "C" IMAGE_DOS_HEADER __ImageBase;

#ifdef __GLIBCXX__
namespace __gnu_cxx {
void __freeres();
}

/// A statically linked libstdc++ allocates a reserve for exceptions with every load, and frees it only when asked.
[[gnu::destructor]] static void freeExceptionReserve() {
    __gnu_cxx::__freeres();
}
#endif

namespace sys::win32 {
namespace {

// Searched in both directions, so a key or code should stand here only once.
constexpr std::pair<WPARAM, Key> kKeys[] = {
    {VK_RETURN, Key::kEnter}, {VK_ESCAPE, Key::kEscape}, {VK_BACK, Key::kBackspace}, {VK_DELETE, Key::kDelete},
    {VK_LEFT, Key::kLeft},    {VK_RIGHT, Key::kRight},   {VK_UP, Key::kUp},          {VK_DOWN, Key::kDown},
    {VK_HOME, Key::kHome},    {VK_END, Key::kEnd},
};

} // namespace

bool isOfThisThread(HWND window) {
    // For a null or dead window the system answers 0, which is no thread's id, so the result is
    // false.
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void destroyWindow(HWND window) {
    // DestroyWindow refuses a window of another thread. If it failed because the window is null or
    // already gone, there is nothing left to do.
    if (DestroyWindow(window) || !IsWindow(window))
        return;
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(thisModule()), &pinned);
    // Posted after the pin, so the window's code cannot be unloaded before the message is handled.
    // The default handling of WM_CLOSE destroys the window.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

HINSTANCE thisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

HINSTANCE moduleOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

std::wstring toWide(std::string_view text, UINT codePage) {
    const int length = static_cast<int>(text.size());
    std::wstring wide(length, L'\0');
    // UTF-8 never yields more UTF-16 units than it has bytes, so the input's length is enough
    // room: the two bytes of "é" become one unit. Empty input makes the call return 0 and gives an
    // empty string.
    wide.resize(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string fromWide(std::wstring_view text, UINT codePage) {
    constexpr int kMostBytesPerUnit = 4;
    const int length = static_cast<int>(text.size());
    // UTF-8 takes at most three bytes for a single unit and four for a surrogate pair. "€" gets
    // room for 4 bytes and is cut to 3.
    std::string narrow(text.size() * kMostBytesPerUnit, '\0');
    narrow.resize(WideCharToMultiByte(codePage, 0, text.data(), length, narrow.data(), length * kMostBytesPerUnit,
                                      nullptr, nullptr));
    return narrow;
}

LOGFONTW describeFont(const char* face, int height, int width) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Copies one unit less than the array holds. The zeroed record supplies the NUL.
    toWide(face, CP_ACP).copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

long modifierKeys() {
    // The sign bit means held. GetKeyState goes by the messages already retrieved, so it fits the
    // one being handled.
    const auto bitIfHeld = [](int virtualKey, long bit) { return GetKeyState(virtualKey) < 0 ? bit : 0; };
    return bitIfHeld(VK_SHIFT, kShift) | bitIfHeld(VK_CONTROL, kControl) | bitIfHeld(VK_MENU, kAlt);
}

std::optional<Key> toKey(WPARAM virtualKey) {
    const auto* found = std::ranges::find(kKeys, virtualKey, &std::pair<WPARAM, Key>::first);
    return found != std::end(kKeys) ? std::optional(found->second) : std::nullopt;
}

WPARAM toVirtualKey(Key key) {
    const auto* found = std::ranges::find(kKeys, key, &std::pair<WPARAM, Key>::second);
    return found != std::end(kKeys) ? found->first : 0;
}

} // namespace sys::win32
