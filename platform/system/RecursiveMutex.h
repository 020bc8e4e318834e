#pragma once

#include <atomic>
#include <mutex>

#include "platform/system/Thread.h"

namespace sys {

/// In place of std::recursive_mutex, which with MinGW never gives back what it allocates.
class RecursiveMutex {
public:
    void lock() {
        if (m_owner != currentThreadId()) {
            m_mutex.lock();
            m_owner = currentThreadId();
        }
        ++m_nDepth;
    }

    void unlock() {
        if (--m_nDepth > 0)
            return;
        m_owner = 0;
        m_mutex.unlock();
    }

private:
    std::mutex m_mutex;
    std::atomic<std::uintptr_t> m_owner{0};
    int m_nDepth = 0; ///< Behind m_mutex.
};

} // namespace sys
