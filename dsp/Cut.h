#pragma once

#include <complex>

#include "dsp/SecondOrderFilter.h"

enum CutType : int { kHighPass = 0, kLowPass = 2 };

/// Butterworth low and high cuts, by the bilinear transform with a prewarped corner. Gain and bandwidth have no
/// effect, and every type but kHighPass is a low-pass.
///
/// Order 2 runs as one complex recursion on the filter's pole, which stays accurate in single precision at low
/// corners where a direct form does not. Order 1 is mixed from an all-pass. Another order writes nothing.
class Cut final : public SecondOrderFilter {
public:
    Cut(int type, float sampleRate, int channels, int order);

    void reset() override;
    void calcCoefficients() override;
    void process(float** in, float** out, int frames);

private:
    void designFirstOrder(int channel, float K);
    void designSecondOrder(int channel, float K);
    /// Before the channel takes this pole.
    void shrinkState(int channel, std::complex<float> pole);
    void processFirstOrder(ChannelPair pair, float** in, float** out, int frames);
    void processSecondOrder(ChannelPair pair, float** in, float** out, int frames);

    CBuffer<float> m_apCoef, m_apState;
    CBuffer<float> m_poleRe, m_poleIm; ///< The pole p.
    CBuffer<float> m_tapRe, m_tapIm;   ///< The input weight q.
    CBuffer<float> m_pairState;        ///< Four words for each channel.
};
