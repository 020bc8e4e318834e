#pragma once

#include <cstddef>

#include "platform/system/Alert.h"

// What the tests need of each system.
namespace test {

/// Dismisses the real message boxes of this thread, such as a loaded library's, and hands them to `handler`.
/// On Linux they are lines on standard error and block nothing.
void catchNativeAlerts(sys::AlertHandler handler);

/// Starts a script in the shell of the machine that runs the tests, also from under Wine, and does not wait for it.
void startShellScript(const char* file);

/// Sets a C locale with a decimal comma. False when that fails.
bool useDecimalComma();

struct ResourceUse {
    std::ptrdiff_t heapBytes; ///< 0 under a sanitizer, which has a heap and a leak check of its own.
    int windows;              ///< All of them: on Linux of the display, on Windows of this thread.
    int handles;              ///< On Linux open files, which connections are; on Windows GDI objects, which fonts are.
};

ResourceUse measureResources();

} // namespace test
