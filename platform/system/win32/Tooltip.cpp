#include "platform/system/Text.h"
#include "platform/system/win32/Win32.h"

#include <commctrl.h>
#include <shlwapi.h>

namespace sys {

void initNativeControls() {
    InitCommonControls();
}

namespace win32 {
namespace {

/// The host decides which version of the common controls is loaded, and each accepts only records that it knows.
UINT toolInfoSize() {
    const HMODULE library = GetModuleHandleW(L"comctl32.dll");
    if (!library)
        return 0;
    const auto getVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(GetProcAddress(library, "DllGetVersion")));
    if (!getVersion)
        return TTTOOLINFOW_V2_SIZE;
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (FAILED(getVersion(&version)))
        return 0;
    return version.dwMajorVersion >= 6 ? sizeof(TOOLINFOW) : TTTOOLINFOW_V2_SIZE;
}

/// A tooltip window with one tool.
class TooltipWindow final : public Tooltip {
public:
    TooltipWindow(HWND tool, UINT flags, const std::string& text)
        : m_hWnd(CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, moduleOf(tool), nullptr)) {
        constexpr std::size_t kLongestText = 511;
        constexpr int kWidest = 400; // without a limit, line breaks are ignored
        std::wstring wide = toWide(toValidUtf8(text)).substr(0, kLongestText);
        // A no-break space ends each line, because Wine's themed border covers the last pixels.
        for (std::size_t end = wide.size(); end != 0 && end != std::wstring::npos; end = wide.rfind(L'\n', end - 1))
            wide.insert(end, 1, L'\u00A0');
        m_tool.cbSize = toolInfoSize();
        m_tool.uFlags = flags;
        m_tool.hwnd = tool;
        m_tool.rect = {0, 0, 100, 100};
        m_tool.hinst = moduleOf(tool);
        m_tool.lpszText = wide.data();
        if (!sendTool(TTM_ADDTOOLW)) {
            m_tool.cbSize = TTTOOLINFOW_V2_SIZE; // a host may have both versions loaded, and the window be the older
            if (!sendTool(TTM_ADDTOOLW))
                m_hWnd.reset();
        }
        m_tool.lpszText = nullptr;
        SendMessageW(m_hWnd.get(), TTM_SETMAXTIPWIDTH, 0, kWidest);
        // Many hosts keep their plug-in windows on top.
        SetWindowPos(m_hWnd.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    void showAt(Point where) {
        POINT onScreen{where.x, where.y};
        ClientToScreen(m_tool.hwnd, &onScreen);
        SendMessageW(m_hWnd.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(onScreen.x, onScreen.y));
        sendTool(TTM_TRACKACTIVATE, TRUE);

        // Only now does it have a size with which it can hang over the edge of the screen.
        RECT tip;
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        if (!GetWindowRect(m_hWnd.get(), &tip) ||
            !GetMonitorInfoW(MonitorFromPoint(onScreen, MONITOR_DEFAULTTONEAREST), &screen))
            return;
        const LONG x = tip.left - std::max(0L, tip.right - screen.rcWork.right);
        const LONG y = tip.top - std::max(0L, tip.bottom - screen.rcWork.bottom);
        SendMessageW(m_hWnd.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    }

private:
    LRESULT sendTool(UINT message, WPARAM wParam = 0) {
        return SendMessageW(m_hWnd.get(), message, wParam, reinterpret_cast<LPARAM>(&m_tool));
    }

    OwnedWindow m_hWnd; ///< Null when the system refused the tool.
    TOOLINFOW m_tool{};
};

} // namespace

std::unique_ptr<Tooltip> createHoverTooltip(HWND tool, const std::string& text) {
    return std::make_unique<TooltipWindow>(tool, TTF_SUBCLASS, text);
}

std::unique_ptr<Tooltip> createTrackingTooltip(HWND tool, Point where, const std::string& text) {
    auto tooltip = std::make_unique<TooltipWindow>(tool, TTF_TRACK | TTF_ABSOLUTE, text);
    tooltip->showAt(where);
    return tooltip;
}

} // namespace win32
} // namespace sys
