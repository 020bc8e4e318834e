#pragma once

#include "dsp/standardLib/CBuffer.h"

namespace standardLib {

/// Base of the block processors. A block is one pointer for each channel and a number of frames; a subclass
/// implements processBlock and gets the other forms. Nothing is validated and nothing is allocated while processing.
template <typename T>
class CProcessSamplesBasis {
public:
    CProcessSamplesBasis(int numInputs, int numOutputs, int maxBlock)
        : m_nInputs(numInputs),
          m_nOutputs(numOutputs),
          m_nMaxBlock(maxBlock),
          m_inPointers(numInputs),
          m_outPointers(numOutputs) {}
    virtual ~CProcessSamplesBasis() = default;

    /// One interleaved frame.
    virtual void processFrame(const T* in, T* out) {
        for (int channel = 0; channel < m_nInputs; ++channel)
            m_inPointers[channel] = const_cast<T*>(in + channel); // processors only read their input
        for (int channel = 0; channel < m_nOutputs; ++channel)
            m_outPointers[channel] = out + channel;
        processBlock(m_inPointers.data(), m_outPointers.data(), 1);
    }
    virtual void processFrameInPlace(T* frame) { processFrame(frame, frame); }

    virtual void processDefaultBlock(T** in, T** out) { processBlock(in, out, m_nMaxBlock); }
    virtual void processDefaultBlockInPlace(T** io) { processBlock(io, io, m_nMaxBlock); }

    virtual void processBlock(T** /*in*/, T** /*out*/, int /*frames*/) {}
    virtual void processBlockInPlace(T** io, int frames) { processBlock(io, io, frames); }
    virtual void processBlockAt(T** in, int inOffset, T** out, int outOffset, int frames) {
        processBlock(pointInto(m_inPointers, in, inOffset), pointInto(m_outPointers, out, outOffset), frames);
    }

    /// In frames.
    virtual int getDelay() const { return 0; }
    virtual void clear() {}

protected:
    /// Fills `table` with pointers `offset` frames into each channel.
    static T** pointInto(CBuffer<T*>& table, T** channels, int offset) {
        for (int channel = 0; channel < table.size(); ++channel)
            table[channel] = channels[channel] + offset;
        return table.data();
    }

    const int m_nInputs;
    const int m_nOutputs;
    const int m_nMaxBlock;

private:
    CBuffer<T*> m_inPointers;
    CBuffer<T*> m_outPointers;
};

} // namespace standardLib
