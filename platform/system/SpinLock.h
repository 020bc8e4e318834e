#pragma once

#include <immintrin.h>

#include <atomic>
#include <thread>

#include "platform/system/Thread.h"

namespace sys {

/// Waits for a condition that another thread is about to fulfil. Spins and then yields for about as long as that
/// thread needs while it runs. If that is not enough it was preempted, perhaps by this very thread, and only a sleep
/// lets a thread of lower priority go on.
template <typename Condition>
void spinUntil(Condition condition) {
    constexpr int kSpins = 2000, kYields = 500;
    for (int turn = 0; !condition(); ++turn) {
        if (turn < kSpins)
            _mm_pause();
        else if (turn < kSpins + kYields)
            std::this_thread::yield();
        else
            sleepBriefly();
    }
}

/// A lock that the audio thread may take: when it is free, that is one atomic exchange and no system call.
/// Use it through std::scoped_lock or std::unique_lock, and wait for nothing else while holding it.
class SpinLock {
public:
    bool try_lock() { return !m_bTaken.load() && !m_bTaken.exchange(true); }
    void lock() {
        spinUntil([this] { return try_lock(); });
    }
    void unlock() { m_bTaken.store(false); }

private:
    std::atomic<bool> m_bTaken{false};
};

} // namespace sys
