#pragma once

#include "dsp/standardLib/CDelay.h"

namespace standardLib {

/// A latency-compensated bypass. The delay always runs on the dry input, so switching it on inserts no gap; while it
/// is off the caller's output is left alone, and a block may have at most `maxBlock` frames.
template <typename T>
class CBypass : public CDelay<T> {
public:
    CBypass(int channels, int delay, int maxBlock) : CDelay<T>(channels, delay), m_scratch(channels, maxBlock) {}

    void setBypass(bool bypass) { m_bBypass = bypass; }

    void processBlock(T** in, T** out, int frames) override {
        CDelay<T>::processBlock(in, m_bBypass ? out : m_scratch.rows(), frames);
    }

private:
    CBuffer2D<T> m_scratch;
    bool m_bBypass = false;
};

} // namespace standardLib
