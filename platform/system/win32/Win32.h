#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/system/Handle.h"
#include "platform/system/Window.h"

// What the files of this folder share.
namespace sys::win32 {

bool isOfThisThread(HWND window);
/// From any thread. A window of another one is asked to close, and the library then stays loaded for good, because
/// the window needs its code until that thread has got round to it.
void destroyWindow(HWND window);

using OwnedWindow = Handle<HWND, destroyWindow>;
using OwnedFont = Handle<HFONT, DeleteObject>;

/// The module that holds this code: the plug-in's, not the host's.
HINSTANCE thisModule();
HINSTANCE moduleOf(HWND window);

std::wstring toWide(std::string_view text, UINT codePage = CP_UTF8);
std::string fromWide(std::wstring_view text, UINT codePage = CP_UTF8);

/// `height` is the line's when positive and the em's when negative.
LOGFONTW describeFont(const char* face, int height, int width = 0);

/// The held modifier keys, as InputBits.
long modifierKeys();
std::optional<Key> toKey(WPARAM virtualKey);
WPARAM toVirtualKey(Key key);

/// The listener of the window that holds a button or an entry. Null once that window is disconnected.
WindowListener* listenerOfParent(HWND widget);

std::unique_ptr<NativeButton> createButton(HWND parent, const ButtonOptions& options);
std::unique_ptr<TextEntry> createTextEntry(HWND parent, const Rect& rect, const std::string& text, const Font& font);
/// Appears by itself when the pointer rests on `tool`.
std::unique_ptr<Tooltip> createHoverTooltip(HWND tool, const std::string& text);
/// Appears at once, near `where` in the coordinates of `tool`.
std::unique_ptr<Tooltip> createTrackingTooltip(HWND tool, Point where, const std::string& text);

} // namespace sys::win32
