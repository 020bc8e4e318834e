#pragma once

#include <chrono>
#include <cstdint>

namespace sys {

/// Milliseconds of wall-clock time since some start. It wraps around, so use only differences.
inline std::uint32_t tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace sys
