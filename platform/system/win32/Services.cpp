// The services that need no window.

#include "platform/system/Alert.h"
#include "platform/system/CodePage.h"
#include "platform/system/Resources.h"
#include "platform/system/Thread.h"
#include "platform/system/win32/Win32.h"

namespace sys {

using namespace win32;

void showNativeAlert(const char* text, const char* caption) {
    // There is no owner window, so the topmost flag is what keeps the box from opening behind the
    // host. The call returns when the user closes it.
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(caption).c_str(), MB_OK | MB_ICONERROR | MB_TOPMOST);
}

std::string ansiToUtf8(std::string_view ansi) {
    return fromWide(toWide(ansi, CP_ACP));
}

std::string utf8ToAnsi(std::string_view utf8) {
    // Goes through UTF-16. Characters that the ANSI code page lacks are replaced, so the way back
    // may not restore the text.
    return fromWide(toWide(utf8), CP_ACP);
}

std::optional<std::string_view> findResource(const char* type, std::uint16_t id) {
    const HRSRC info = FindResourceW(thisModule(), MAKEINTRESOURCEW(id), toWide(type).c_str());
    const HGLOBAL resource = info ? LoadResource(thisModule(), info) : nullptr;
    if (!resource)
        return std::nullopt;
    // The view points straight into the loaded module: there is nothing to free, and it lasts as
    // long as the module does.
    return std::string_view(static_cast<const char*>(LockResource(resource)), SizeofResource(thisModule(), info));
}

std::uintptr_t currentThreadId() {
    return GetCurrentThreadId();
}

void sleepBriefly() {
    Sleep(1);
}

} // namespace sys
