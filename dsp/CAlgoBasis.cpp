/*
 * Runs a block in two steps: the derived processAlgo fills the internal buffers, then process
 * copies them to the caller's outputs or adds them on top. Adding needs outputs that already hold
 * samples; if they are the inputs, the result is the input plus the processed signal.
 */
#include "dsp/CAlgoBasis.h"

#include <algorithm>
#include <functional>

#include "dsp/ScopedFlushDenormals.h"

CAlgoBasis::CAlgoBasis(int numInputs, int sampleRate, int numOutputs, int blockSize)
    : m_fSampleRate(static_cast<float>(sampleRate)),
      m_nNumInputs(numInputs),
      m_nNumOutputs(numOutputs != 0 ? numOutputs : numInputs) {
    standardLib::allocateRows(m_ppBuffers, m_nNumOutputs, blockSize);
}

void CAlgoBasis::process(float** in, float** out, int frames, bool accumulate) {
    const ScopedFlushDenormals flush;
    processAlgo(in, m_ppBuffers.get(), frames);
    for (int channel = 0; channel < m_nNumOutputs; ++channel) {
        if (accumulate) {
            const float* result = m_ppBuffers[std::min(channel, m_nNumInputs - 1)];
            std::transform(out[channel], out[channel] + frames, result, out[channel], std::plus());
        } else {
            std::copy_n(m_ppBuffers[channel], frames, out[channel]);
        }
    }
}
