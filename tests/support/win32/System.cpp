/*
 * Serves the tests on Windows, or under Wine, through the Win32 API. Native message boxes are
 * caught by a hook on the calling thread, which passes their text to the stored handler and then
 * answers them. Resources are counted by walking the heaps, the thread's windows and the possible
 * GDI handles.
 */
#include "tests/support/System.h"

#include <windows.h>

#include <clocale>
#include <stdexcept>
#include <string>

namespace {

sys::AlertHandler alertHandler;

LRESULT CALLBACK onWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    constexpr int kMessageTextId = 0xFFFF;
    const auto window = reinterpret_cast<HWND>(wParam);
    char caption[256] = {}, text[256] = {};
    // A window without a text item of this id yields length 0 and is left alone, so ordinary
    // windows activate undisturbed.
    if (code == HCBT_ACTIVATE && GetDlgItemTextA(window, kMessageTextId, text, sizeof text) > 0) {
        GetWindowTextA(window, caption, sizeof caption);
        alertHandler(text, caption);
        // Posted and not sent, because the box is still being activated; it finds the OK command
        // once its message loop runs.
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK countOne(HWND /*window*/, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK countWithChildren(HWND window, LPARAM count) {
    // EnumThreadWindows reports top-level windows, while this call reaches their descendants at
    // every depth.
    EnumChildWindows(window, countOne, count);
    return countOne(window, count);
}

} // namespace

void test::catchNativeAlerts(sys::AlertHandler handler) {
    // The handler has to be in place before the hook, which calls it without a check.
    alertHandler = std::move(handler);
    SetWindowsHookExW(WH_CBT, onWindowEvent, nullptr, GetCurrentThreadId());
}

void test::startShellScript(const char* file) {
    std::string command = std::string("sh ") + file;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("the shell does not start; this test needs Wine");
}

bool test::useDecimalComma() {
    return std::setlocale(LC_NUMERIC, "German") != nullptr;
}

test::ResourceUse test::measureResources() {
    ResourceUse use{};
    HANDLE heaps[64];
    for (DWORD i = 0, count = GetProcessHeaps(64, heaps); i < count; ++i) {
        // A zeroed entry starts the walk at the heap's first block. Free blocks and overhead add
        // 0.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);)
            use.heapBytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    }
    EnumThreadWindows(GetCurrentThreadId(), countWithChildren, reinterpret_cast<LPARAM>(&use.windows));
    // Wine's GetGuiResources answers 0, but it takes a handle's low word for the handle.
    for (ULONG_PTR handle = 1; handle <= 0xFFFF; ++handle)
        use.handles += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return use;
}
