/*
 * Passes an alert to the one stored handler, or to the native box while that is empty.
 */
#include "platform/system/Alert.h"

namespace sys {
namespace {
AlertHandler alertHandler;
}

void alert(const char* text, const char* caption) {
    if (alertHandler)
        alertHandler(text, caption);
    else
        showNativeAlert(text, caption);
}

void setAlertHandler(AlertHandler handler) {
    alertHandler = std::move(handler);
}

} // namespace sys
