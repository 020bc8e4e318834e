/*
 * Designs and runs low-pass and high-pass filters of first or second order on pairs of channels.
 * calcCoefficients redesigns only the channels with a pending change and reports each design as an
 * ordinary biquad, although the audio runs through all-pass structures with the same response. The
 * second order keeps four state words per channel in m_pairState, which carry over from block to
 * block.
 */
#include "dsp/Cut.h"

#include <algorithm>
#include <cmath>

Cut::Cut(int type, float sampleRate, int channels, int order)
    : SecondOrderFilter(type, sampleRate, channels, order), m_pairState(4 * channels) {
    for (auto* buffer : {&m_apCoef, &m_apState, &m_poleRe, &m_poleIm, &m_tapRe, &m_tapIm})
        buffer->resize(channels);
}

void Cut::reset() {
    m_apState.fill(0);
    m_pairState.fill(0);
}

void Cut::calcCoefficients() {
    for (int channel = 0; channel < m_nChannels; ++channel) {
        if (!takePending(channel))
            continue;
        // The prewarped cutoff of the bilinear transform: an omega of pi / 2, a quarter of the
        // sample rate, gives K = 1.
        const float K = std::tan(m_omega[channel] * 0.5f);
        if (m_nOrder == 1)
            designFirstOrder(channel, K);
        else if (m_nOrder == 2)
            designSecondOrder(channel, K);
    }
}

// The reported biquad is half the sum or difference of the input and the all-pass (c + z^-1) / (1
// + c z^-1). K = 1 gives c = 0, a plain delay of one sample.
void Cut::designFirstOrder(int channel, float K) {
    const float c = m_apCoef[channel] = (K - 1) / (K + 1);
    if (m_nType == kHighPass)
        report(channel, Biquad<float>{{(1 - c) / 2, -(1 - c) / 2, 0}, {1, c, 0}});
    else
        report(channel, Biquad<float>{{(1 + c) / 2, (1 + c) / 2, 0}, {1, c, 0}});
}

void Cut::designSecondOrder(int channel, float K) {
    constexpr float kSqrt2 = 1.4142135f, kSqrtHalf = 0.70710677f;
    const float K2 = K * K;
    const float D = kSqrt2 * K + 1 + K2;
    const float b0 = (m_nType == kHighPass ? 1 : K2) / D;
    const float b1 = (m_nType == kHighPass ? -2 : 2 * K2) / D;
    report(channel, Biquad<float>{{b0, b1, b0}, {1, 2 * (K2 - 1) / D, (1 - kSqrt2 * K + K2) / D}});

    // One of the two conjugate Butterworth poles, mapped to the z plane below. K = 1 gives p =
    // 0.414i, whose squared magnitude 0.172 is the reported a2.
    const std::complex<float> analogPole = K * std::complex(-kSqrtHalf, kSqrtHalf);
    const std::complex<float> p = (1.0f + analogPole) / (1.0f - analogPole);
    // Of magnitude 1, it turns the all-pass so that its gain at DC is exactly 1: the real part
    // passes DC and the imaginary part blocks it.
    const std::complex<float> q = (1.0f - std::conj(p)) / (1.0f - p);
    // Reads the old pole, so it has to run before the new one is stored.
    shrinkState(channel, p);
    m_poleRe[channel] = p.real();
    m_poleIm[channel] = p.imag();
    m_tapRe[channel] = q.real();
    m_tapIm[channel] = q.imag();
}

// The recursion amplifies each end of the spectrum by the inverse of the pole's distance from it.
void Cut::shrinkState(int channel, std::complex<float> pole) {
    const std::complex<float> old(m_poleRe[channel], m_poleIm[channel]);
    // Never enlarges the state. A pole that moves from 0.1 to 0.4 away from 1 scales it by at most
    // 0.25. The capped divisor lets the second ratio drop below 1 only if the old pole was nearer
    // to -1 than kNearNyquist.
    const float factor = std::min({std::abs(1.0f - old) / std::abs(1.0f - pole),
                                   std::abs(1.0f + old) / std::min(std::abs(1.0f + pole), kNearNyquist), 1.0f});
    for (int word = 0; word < 4; ++word)
        m_pairState[4 * channel + word] *= factor;
}

void Cut::process(float** in, float** out, int frames) {
    forEachPair([&](ChannelPair pair) {
        if (m_nOrder == 1)
            processFirstOrder(pair, in, out, frames);
        else if (m_nOrder == 2)
            processSecondOrder(pair, in, out, frames);
    });
}

void Cut::processFirstOrder(ChannelPair pair, float** in, float** out, int frames) {
    const bool highPass = m_nType == kHighPass;
    runAllPass(pair, m_apCoef, m_apState, in, out, frames,
               [=](FloatLanes x, FloatLanes allPass) { return (highPass ? x - allPass : x + allPass) * 0.5f; });
}

// A complex all-pass: its real part is the low-pass and its imaginary part the high-pass.
void Cut::processSecondOrder(ChannelPair pair, float** in, float** out, int frames) {
    const bool highPass = m_nType == kHighPass;
    const FloatLanes pRe = pair.load(m_poleRe), pIm = pair.load(m_poleIm);
    const FloatLanes qRe = pair.load(m_tapRe), qIm = pair.load(m_tapIm);
    FloatLanes s0 = pair.load(m_pairState, 4, 0), s1 = pair.load(m_pairState, 4, 1);
    FloatLanes s2 = pair.load(m_pairState, 4, 2), s3 = pair.load(m_pairState, 4, 3);

    pair.run(in, out, frames, [&](FloatLanes x) {
        const FloatLanes u = highPass ? -x : x;
        const FloatLanes vRe = u * qRe + s0;
        const FloatLanes vIm = u * qIm + s1;
        // The real or imaginary part of v[n-1] - p v[n]. s2 and s3 still hold the previous v here,
        // so they may be overwritten only afterwards; s0 and s1 then take conj(p) v, the feedback
        // for the next sample.
        const FloatLanes y = highPass ? (s3 - vIm * pRe) - vRe * pIm : (s2 - vRe * pRe) + vIm * pIm;
        s0 = vRe * pRe + vIm * pIm;
        s1 = vIm * pRe - vRe * pIm;
        s2 = vRe;
        s3 = vIm;
        return y;
    });

    // Has to come before the store, so that a channel gone bad starts its next block from zero.
    clearUnlessFinite(s0, s1, s2, s3);
    pair.store(s0, m_pairState, 4, 0);
    pair.store(s1, m_pairState, 4, 1);
    pair.store(s2, m_pairState, 4, 2);
    pair.store(s3, m_pairState, 4, 3);
}
