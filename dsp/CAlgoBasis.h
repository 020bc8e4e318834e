#pragma once

#include "dsp/standardLib/CBuffer2D.h"

class COpcodesBasis;

/// Base of a plug-in's audio algorithm. It holds no lock: its owner calls one operation at a time.
class CAlgoBasis {
public:
    /// `numOutputs` 0 means as many as inputs.
    CAlgoBasis(int numInputs, int sampleRate, int numOutputs, int blockSize);
    virtual ~CAlgoBasis() = default;

    /// Pulls the changed parameters out of the store.
    virtual void updateParameters(COpcodesBasis* /*store*/) {}
    /// Publishes what the editor draws.
    virtual void updateDisplay(COpcodesBasis* /*store*/) {}
    /// In frames.
    virtual int getLatency() const { return 0; }
    virtual int resume() { return 0; }
    virtual int suspend() { return 0; }

    /// Runs at most the constructor's `blockSize` frames. The outputs are written last, so they may be the inputs.
    virtual void process(float** in, float** out, int frames, bool accumulate);

protected:
    /// Computes a block into the internal buffers, which it gets as `out`.
    virtual void processAlgo(float** in, float** out, int frames) = 0;

    const float m_fSampleRate;
    const int m_nNumInputs;
    const int m_nNumOutputs;

private:
    standardLib::RowTable<float> m_ppBuffers;
};
