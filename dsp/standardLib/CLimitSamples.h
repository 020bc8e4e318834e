#pragma once

#include <algorithm>

#include "dsp/standardLib/CProcessSamplesBasis.h"

namespace standardLib {

/// Cuts a block of any length into chunks of at most `maxBlock` frames, without copying a sample.
template <typename T>
class CLimitSamples : public CProcessSamplesBasis<T> {
public:
    CLimitSamples(int numInputs, int maxBlock, int numOutputs)
        : CProcessSamplesBasis<T>(numInputs, numOutputs, maxBlock), m_chunkIn(numInputs), m_chunkOut(numOutputs) {}

    void processBlock(T** in, T** out, int frames) override {
        for (int position = 0; position < frames;) {
            const int length = std::min(frames - position, this->m_nMaxBlock);
            processChunk(this->pointInto(m_chunkIn, in, position), this->pointInto(m_chunkOut, out, position), length);
            position += length;
        }
    }

protected:
    virtual void processChunk(T** /*in*/, T** /*out*/, int /*frames*/) {}

private:
    // Not the base's tables: its frame and offset forms pass those in as the block.
    CBuffer<T*> m_chunkIn;
    CBuffer<T*> m_chunkOut;
};

} // namespace standardLib
