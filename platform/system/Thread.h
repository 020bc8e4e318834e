#pragma once

#include <cstdint>

namespace sys {

/// Never 0. Fit for the audio thread, which std::this_thread::get_id is not: with MinGW it allocates on a thread that
/// it has not seen before.
std::uintptr_t currentThreadId();

} // namespace sys
