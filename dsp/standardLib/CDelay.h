#pragma once

#include <algorithm>
#include <cstring>

#include "dsp/standardLib/CBuffer2D.h"
#include "dsp/standardLib/CProcessSamplesBasis.h"

namespace standardLib {

/// Delays every channel by a whole number of frames. Blocks may have any length and may be processed in place.
template <typename T>
class CDelay : public CProcessSamplesBasis<T> {
public:
    /// `delay` is at least 1 and is also the longest that setDelay accepts.
    CDelay(int channels, int delay)
        : CProcessSamplesBasis<T>(channels, channels, delay),
          m_nRingLength(2 * delay),
          m_nWritePos(delay),
          m_nDelay(delay),
          m_ring(channels, m_nRingLength) {}

    void processFrame(const T* in, T* out) override {
        for (int channel = 0; channel < this->m_nInputs; ++channel) {
            m_ring[channel][m_nWritePos] = in[channel];
            out[channel] = m_ring[channel][m_nReadPos];
        }
        m_nWritePos = (m_nWritePos + 1) % m_nRingLength;
        m_nReadPos = (m_nReadPos + 1) % m_nRingLength;
    }

    /// Only the block's tail goes through the ring. Saving it before the rest moves is what allows `in == out`.
    void processBlock(T** in, T** out, int frames) override {
        const int tail = std::min(frames, m_nDelay);
        write(in, frames - tail, tail);
        for (int channel = 0; frames > tail && channel < this->m_nInputs; ++channel)
            std::memmove(out[channel] + tail, in[channel], (frames - tail) * sizeof(T));
        read(out, 0, tail);
    }

    int getDelay() const override { return m_nDelay; }
    void clear() override { m_ring.fill(0); }

    /// Takes effect at once, from silence.
    virtual void setDelay(int delay) {
        m_nDelay = delay;
        m_nReadPos = (m_nWritePos - delay + m_nRingLength) % m_nRingLength;
        clear();
    }

    virtual void write(T** source, int offset, int frames) {
        walkRing(m_nWritePos, frames, [&](int channel, T* ring, int done, int length) {
            std::copy_n(source[channel] + offset + done, length, ring);
        });
    }

    virtual void read(T** destination, int offset, int frames) {
        walkRing(m_nReadPos, frames, [&](int channel, const T* ring, int done, int length) {
            std::copy_n(ring, length, destination[channel] + offset + done);
        });
    }

private:
    /// Advances `position` by `frames` and hands `copy` each contiguous stretch of each channel on the way.
    template <typename Copy>
    void walkRing(int& position, int frames, Copy copy) {
        for (int done = 0; done < frames;) {
            const int length = std::min(frames - done, m_nRingLength - position);
            for (int channel = 0; channel < this->m_nInputs; ++channel)
                copy(channel, m_ring[channel] + position, done, length);
            position = (position + length) % m_nRingLength;
            done += length;
        }
    }

    const int m_nRingLength;
    int m_nReadPos = 0; ///< Always m_nDelay behind m_nWritePos.
    int m_nWritePos;
    int m_nDelay;
    CBuffer2D<T> m_ring;
};

} // namespace standardLib
