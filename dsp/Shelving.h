#pragma once

#include "dsp/SecondOrderFilter.h"

enum ShelvingType : int { kLowShelf = 0, kHighShelf = 2 };

/// Low and high shelves after Zölzer, "Digital Audio Signal Processing": the bilinear transform with a prewarped
/// corner. A cut is the exact inverse of the boost of the same size.
///
/// Order 2 has the Butterworth pole pair and runs in double precision; order 1 is mixed from an all-pass. Another
/// type passes audio unchanged, and another order writes nothing.
class Shelving final : public SecondOrderFilter {
public:
    Shelving(int type, float sampleRate, int channels, int order);

    void reset() override;
    void calcCoefficients() override;
    void process(float** in, float** out, int frames);

private:
    float shelfGainDb(int channel) const;
    void designFirstOrder(int channel, double K);
    void designSecondOrder(int channel, double K);
    /// Before the channel takes the denominator `a`.
    void shrinkState(int channel, const std::array<double, 3>& a);
    void processFirstOrder(ChannelPair pair, float** in, float** out, int frames);
    void processSecondOrder(ChannelPair pair, float** in, float** out, int frames);

    CBuffer<float> m_apState, m_apCoef;
    CBuffer<double> m_dfState; ///< Direct Form II: two words for each channel.
    CBuffer2D<double> m_dA, m_dB;
};
