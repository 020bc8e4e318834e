#pragma once

#include <functional>

namespace sys {

/// A modal, topmost message box with an error icon. On Linux, a line on standard error.
void showNativeAlert(const char* text, const char* caption);

/// Tells the user of a failure: through showNativeAlert, unless a handler is set.
void alert(const char* text, const char* caption);

/// Alerts when `condition` does not hold; the caller goes on either way.
inline void assertBox(bool condition, const char* text, const char* caption = nullptr) {
    if (!condition)
        alert(text, caption ? caption : "Assertion");
}

using AlertHandler = std::function<void(const char* text, const char* caption)>;

/// Diverts alerts, so that none blocks an unattended run. Set it while no other thread can alert.
void setAlertHandler(AlertHandler handler);

} // namespace sys
