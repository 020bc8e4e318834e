#pragma once

#include <cstdint>

namespace sys {

/// Never 0. Fit for the audio thread, which std::this_thread::get_id is not: with MinGW it allocates on a thread that
/// it has not seen before.
std::uintptr_t currentThreadId();

/// Gives up the processor for a moment, also to a thread of lower priority. std::this_thread::sleep_for does not:
/// with MinGW, anything below a millisecond is a mere yield.
void sleepBriefly();

} // namespace sys
