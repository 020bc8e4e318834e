#pragma once

#include "dsp/SecondOrderFilter.h"

/// The constructor's type. A band-pass has no gain outside its band; every other type is a bell around 0 dB.
enum ParaEQType : int { kPeaking = 0, kBandPass = 1 };

/// The peaking band, after Orfanidis, "Digital Parametric Equalizer Design with Prescribed Nyquist-Frequency Gain"
/// (JAES 45, 1997): the gain at half the sample rate is the analog filter's, so the bell keeps its shape up there.
///
/// It runs as an all-pass lattice with three taps, in single precision. At high sample rates that precision detunes
/// narrow bands at the very bottom of the range.
class ParaEQ final : public SecondOrderFilter {
public:
    ParaEQ(int type, float sampleRate, int channels);

    void reset() override;
    void calcCoefficients() override;
    void process(float** in, float** out, int frames);

private:
    /// Before the channel takes these reflection coefficients.
    void shrinkState(int channel, float k1, float k2);

    const int m_nBandType;
    const float m_fRefGain;          ///< The gain at 0 Hz.
    CBuffer<float> m_s1, m_s2, m_s3; ///< State.
    CBuffer<float> m_k1, m_k2;       ///< Reflection coefficients.
    CBuffer<float> m_c, m_d, m_e;    ///< Output taps.
};
