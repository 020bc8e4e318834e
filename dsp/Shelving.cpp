/*
 * Designs shelves from the corner's tangent and the gain, and runs them on two channels at a time.
 * The setters for frequency, gain and bandwidth lead to calcCoefficients(), which redoes the
 * pending channels: order 1 yields one all-pass coefficient, order 2 a double-precision biquad.
 * The second-order state is fitted to the new poles before they are stored. process() uses what
 * was designed, except that order 1 also takes the gain straight from the settings.
 */
#include "dsp/Shelving.h"

#include <algorithm>
#include <cmath>

#include "dsp/Decibels.h"

namespace {

constexpr double kSqrt2 = 1.4142135623731;

/// The coefficients of z^0, z^-1 and z^-2.
using Polynomial = std::array<double, 3>;

/// What the bilinear transform makes of the analog p s^2 + q s + r, given p, qK and rK^2.
Polynomial bilinear(double p, double qK, double rK2) {
    // Follows from s = (1 - z^-1) / (K (1 + z^-1)) after multiplying by K^2 (1 + z^-1)^2. That
    // factor cancels between numerator and denominator, so both must be built with the same K.
    return {p + qK + rK2, 2 * (rK2 - p), p - qK + rK2};
}

Polynomial operator/(const Polynomial& polynomial, double divisor) {
    return {polynomial[0] / divisor, polynomial[1] / divisor, polynomial[2] / divisor};
}

/// K is the prewarped corner, tan(omega / 2).
Biquad<double> secondOrderShelf(int type, double K, float gainDb) {
    const double K2 = K * K;
    const Polynomial butterworth = bilinear(1, kSqrt2 * K, K2);
    const auto lowShelf = [&](double V) { return bilinear(1, std::sqrt(2 * V) * K, V * K2); };
    const auto highShelf = [&](double V) { return bilinear(V, std::sqrt(2 * V) * K, K2); };

    if (gainDb > 0) {
        const double V = dbToFactor(gainDb);
        const Polynomial zeros = type == kLowShelf ? lowShelf(V) : highShelf(V);
        return {zeros / butterworth[0], butterworth / butterworth[0]};
    }
    if (gainDb < 0 && type == kLowShelf) {
        const Polynomial poles = lowShelf(static_cast<float>(dbToFactor(-gainDb)));
        return {butterworth / poles[0], poles / poles[0]};
    }
    // These poles are highShelf(V0) divided by V0. Normalising by poles[0] removes that division,
    // while the numerator needs the undivided leading term: with V0 = 2 the gain is 1 at 0 Hz and
    // 1/2 at half the sample rate.
    if (gainDb < 0) {
        const double V0 = dbToFactor(-gainDb);
        const Polynomial poles = bilinear(1, std::sqrt(2 / V0) * K, K2 / V0);
        return {butterworth / highShelf(V0)[0], poles / poles[0]};
    }
    return {};
}

} // namespace

Shelving::Shelving(int type, float sampleRate, int channels, int order)
    : SecondOrderFilter(type, sampleRate, channels, order),
      m_apState(channels),
      m_apCoef(channels),
      m_dfState(2 * channels),
      m_dA(channels, 3),
      m_dB(channels, 3) {}

void Shelving::reset() {
    m_dfState.fill(0);
    m_apState.fill(0);
}

float Shelving::shelfGainDb(int channel) const {
    return m_nType == kLowShelf || m_nType == kHighShelf ? m_gainDb[channel] : 0;
}

void Shelving::calcCoefficients() {
    for (int channel = 0; channel < m_nChannels; ++channel) {
        if (!takePending(channel))
            continue;
        const double K = std::tan(m_omega[channel] / 2.0);
        if (m_nOrder == 1)
            designFirstOrder(channel, K);
        else if (m_nOrder == 2)
            designSecondOrder(channel, K);
    }
}

void Shelving::designFirstOrder(int channel, double K) {
    const double V = dbToFactor(shelfGainDb(channel));
    // A boost keeps its pole at the corner and a cut moves it with V, which makes the two inverse.
    // With K = 1, a low shelf has c = 0 at V = 2 and c = 1/3 at V = 0.5.
    if (shelfGainDb(channel) > 0)
        m_apCoef[channel] = static_cast<float>((K - 1) / (K + 1));
    else
        m_apCoef[channel] = static_cast<float>(m_nType == kLowShelf ? (K - V) / (K + V) : (V * K - 1) / (V * K + 1));

    const double c = m_apCoef[channel], h0 = (V - 1) / 2;
    if (m_nType == kLowShelf)
        report(channel, Biquad<double>{{1 + (1 + c) * h0, c + (1 + c) * h0, 0}, {1, c, 0}});
    else
        report(channel, Biquad<double>{{1 + (1 - c) * h0, c - (1 - c) * h0, 0}, {1, c, 0}});
}

void Shelving::designSecondOrder(int channel, double K) {
    const Biquad<double> biquad = secondOrderShelf(m_nType, K, shelfGainDb(channel));
    // Must precede the copies, because it compares the new denominator with the old one still in
    // m_dA.
    shrinkState(channel, biquad.a);
    std::ranges::copy(biquad.a, m_dA[channel]);
    std::ranges::copy(biquad.b, m_dB[channel]);
    report(channel, biquad);
}

// The state is the input over the denominator A(z). Beside a pole near z = 1 its level goes with 1 / A(1), and its
// step from one sample to the next with the root of that. Near z = -1 the same holds with alternating signs.
void Shelving::shrinkState(int channel, const std::array<double, 3>& a) {
    const auto shrink = [&w1 = m_dfState[2 * channel], &w2 = m_dfState[2 * channel + 1]](double z, double ratio) {
        if (ratio >= 1)
            return;
        // Level and step shrink separately: with z = 1 and ratio 0.25, the state 100, 96 has its
        // step of 4 halved and becomes 25, 23.
        const double step = (w1 - z * w2) * std::sqrt(ratio);
        w1 *= ratio;
        w2 = z * (w1 - step);
    };
    const double* old = m_dA[channel];
    shrink(1, (1 + old[1] + old[2]) / (1 + a[1] + a[2]));
    // The cap of 0.0625 confines this to poles that were close to z = -1. An old value of 0.1
    // gives a ratio above 1 and changes nothing; 0.01 against a new 0.5 gives 0.01 / 0.0625 =
    // 0.16.
    shrink(-1, (1 - old[1] + old[2]) / std::min<double>(1 - a[1] + a[2], kNearNyquist * kNearNyquist));
}

void Shelving::process(float** in, float** out, int frames) {
    forEachPair([&](ChannelPair pair) {
        if (m_nOrder == 1)
            processFirstOrder(pair, in, out, frames);
        else if (m_nOrder == 2)
            processSecondOrder(pair, in, out, frames);
    });
}

void Shelving::processFirstOrder(ChannelPair pair, float** in, float** out, int frames) {
    const auto H0 = [this](int channel) { return static_cast<float>(dbToFactor(shelfGainDb(channel))) - 1; };
    const FloatLanes h0 = makeLanes(H0(pair.first), H0(pair.second)) * 0.5f;
    const bool low = m_nType == kLowShelf;
    // The all-pass passes 0 Hz with factor 1 and half the sample rate with -1. The sum therefore
    // gives a low shelf 1 + 2 h0 = V at the bottom and 1 at the top, and the difference does the
    // reverse.
    runAllPass(pair, m_apCoef, m_apState, in, out, frames,
               [=](FloatLanes x, FloatLanes allPass) { return (low ? allPass + x : x - allPass) * h0 + x; });
}

void Shelving::processSecondOrder(ChannelPair pair, float** in, float** out, int frames) {
    const DoubleLanes a1 = pair.load(m_dA, 1), a2 = pair.load(m_dA, 2);
    const DoubleLanes b0 = pair.load(m_dB, 0), b1 = pair.load(m_dB, 1), b2 = pair.load(m_dB, 2);
    DoubleLanes w1 = pair.load(m_dfState, 2, 0), w2 = pair.load(m_dfState, 2, 1);

    pair.run(in, out, frames, [&](FloatLanes x) {
        const DoubleLanes w = widen(x) - a1 * w1 - a2 * w2;
        const DoubleLanes y = b1 * w1 + b0 * w + b2 * w2;
        w2 = w1;
        w1 = w;
        return narrow(y);
    });

    // A NaN or infinity in the recursion would feed itself from block to block, hence the check
    // before the state is stored.
    clearUnlessFinite(w1, w2);
    pair.store(w1, m_dfState, 2, 0);
    pair.store(w2, m_dfState, 2, 1);
}
