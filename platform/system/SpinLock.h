#pragma once

#include <immintrin.h>

#include <atomic>
#include <thread>

namespace sys {

/// Waits for a condition that another thread is about to fulfil. Spins at first, then offers the processor to that
/// thread in case it was preempted.
template <typename Condition>
void spinUntil(Condition condition) {
    constexpr int kTurnsBeforeYielding = 2000;
    for (int turn = 0; !condition();) {
        if (turn < kTurnsBeforeYielding) {
            ++turn;
            _mm_pause();
        } else {
            std::this_thread::yield();
        }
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
