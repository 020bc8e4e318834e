#include "dsp/ParaEQ.h"

#include <algorithm>
#include <cmath>

#include "dsp/Decibels.h"

// The symbols are the paper's. Gains: G0 at 0 Hz, G at the centre, GB at the band edges, G1 at half the sample rate.
// Which steps are in single precision is part of the sound.
namespace {

/// The default passes audio unchanged.
struct Design {
    Biquad<float> biquad;
    float k1 = 0, k2 = 0, c = 1, d = 0, e = 0;
};

struct SquaredGains {
    double G0, G, GB;
};

/// The edges lie 3 dB inside a strong boost or cut, and at half its dB value otherwise.
float bandEdgeGain(float gainDb, float G, float G0) {
    if (gainDb > 6)
        return static_cast<float>(dbToFactor(gainDb - 3.0));
    if (gainDb < -6)
        return static_cast<float>(dbToFactor(gainDb + 3.0));
    return std::sqrt(G * G0);
}

/// The gain of the analog bell at `nyquist`. Frequencies are in radians per second.
double analogGainAt(double nyquist, double centre, double lowerEdge, const SquaredGains& sq) {
    const double width = centre * centre / lowerEdge - lowerEdge;
    const double J = std::sqrt((sq.GB - sq.G0) / (sq.G - sq.GB)) * width;
    const double inBand = J * J * nyquist * nyquist;
    const double distance = nyquist * nyquist - centre * centre;
    const double L = distance * distance;
    return std::sqrt((sq.G * inBand + sq.G0 * L) / (inBand + L));
}

/// A lattice is stable while its reflection coefficients lie strictly between -1 and 1. Rounding can carry k1 past
/// that when the centre is a tiny fraction of the sample rate.
float keepStable(float reflection) {
    constexpr float kLargestBelowOne = 1 - 0x1p-24f;
    return std::clamp(reflection, -kLargestBelowOne, kLargestBelowOne);
}

/// `omega` is the centre in radians per sample, and `edgeRatio` the lower band edge over the centre.
Design designBell(float omega, double edgeRatio, float G0, double G1, const SquaredGains& sq) {
    const double F = sq.G != sq.GB ? std::abs(sq.G - sq.GB) : 1e-9;
    const double G00 = std::abs(sq.G - sq.G0), F00 = std::abs(sq.GB - sq.G0);
    const double G01 = std::abs(sq.G - G0 * G1), F01 = std::abs(sq.GB - G0 * G1);
    const double G11 = std::abs(sq.G - G1 * G1), F11 = std::abs(sq.GB - G1 * G1);

    const double tanCentre = std::tan(omega / 2.0);
    const double W2 = std::sqrt(static_cast<float>(G11 / G00)) * (tanCentre * tanCentre);

    // The lower edge is where the bandwidth puts it; the upper one follows from the warped geometric symmetry.
    const double lowerEdge = omega * edgeRatio;
    const double R = std::sqrt(F00 / F11) * W2;
    const double upperEdge = 2 * std::atan(R / std::tan(lowerEdge / 2));
    const auto width = static_cast<float>(upperEdge - lowerEdge);
    const double DW = (1 + R) * std::tan(width / 2.0);

    const double C = F11 * DW * DW - 2 * W2 * (F01 - std::sqrt(F00 * F11));
    const double D = 2 * W2 * (G01 - std::sqrt(G00 * G11));
    const double A = std::sqrt(std::max(0.0, (C + D) / F));
    const double B = std::sqrt(std::max(0.0, (sq.G * C + sq.GB * D) / F));

    const double N = 1 + W2 + A;
    const auto single = [](double x) { return static_cast<float>(x); };
    const float a1 = single(-2 * (1 - W2) / N), a2 = single((1 + W2 - A) / N);
    return {
        .biquad = {.b = {single((G1 + G0 * W2 + B) / N), single(-2 * (G1 - G0 * W2) / N),
                         single((G1 + G0 * W2 - B) / N)},
                   .a = {1, a1, a2}},
        .k1 = keepStable(a1 / (1 + a2)),
        .k2 = keepStable(a2),
        .c = single(((G0 + G1) / 2 + B / A) / 2),
        .d = single(((G0 + G1) / 2 - B / A) / 2),
        .e = single(-(1 + a2) * (G1 - G0) / 4),
    };
}

bool isFinite(const Design& design) {
    const auto& [b, a] = design.biquad;
    return std::ranges::all_of(std::array{b[0], b[1], b[2], a[1], a[2], design.k1, design.c, design.d, design.e},
                               [](float x) { return std::isfinite(x); });
}

} // namespace

ParaEQ::ParaEQ(int type, float sampleRate, int channels)
    : SecondOrderFilter(1, sampleRate, channels, 1), m_nBandType(type), m_fRefGain(m_nBandType == kBandPass ? 0 : 1) {
    for (auto* buffer : {&m_s1, &m_s2, &m_s3, &m_k1, &m_k2, &m_c, &m_d, &m_e})
        buffer->resize(channels);
    m_bandwidth.fill(1);
    m_omega.fill(200 * m_fRadPerHz);
}

void ParaEQ::reset() {
    for (auto* state : {&m_s1, &m_s2, &m_s3})
        state->fill(0);
}

void ParaEQ::calcCoefficients() {
    for (int channel = 0; channel < m_nChannels; ++channel) {
        if (!takePending(channel))
            continue;

        Design design;
        const float G0 = m_fRefGain;
        const auto G = static_cast<float>(dbToFactor(m_gainDb[channel]));
        if (G != 1) {
            const float GB = bandEdgeGain(m_gainDb[channel], G, G0);
            const SquaredGains squared{G0 * G0, G * G, GB * GB};
            const double edgeRatio = std::exp2(-m_bandwidth[channel] / 2.0);
            const double centre = m_fSampleRate * m_omega[channel];
            const double G1 = analogGainAt(m_fSampleRate * m_fPi, centre, centre * edgeRatio, squared);
            design = designBell(m_omega[channel], edgeRatio, G0, G1, squared);
        }
        if (!isFinite(design)) // a band of no width, or at 0 Hz
            design = {};

        shrinkState(channel, design.k1, design.k2);
        report(channel, design.biquad);
        m_k1[channel] = design.k1;
        m_k2[channel] = design.k2;
        m_c[channel] = design.c;
        m_d[channel] = design.d;
        m_e[channel] = design.e;
    }
}

// The outer section amplifies by 1 / (1 - k2) inside the band and by 1 / (1 + k2) outside it, and the inner one by a
// further 1 / sqrt((1 + k1) (1 - k1)). Of each pair, the factor that falls counts.
void ParaEQ::shrinkState(int channel, float k1, float k2) {
    const auto fall = [](float old, float k) { return std::min((1 + old) / (1 + k), (1 - old) / (1 - k)); };
    // Near half the sample rate the tap e is large, and only a state that belongs there cancels in it.
    const float arrival = std::sqrt((1 - k1) / std::min(1 - m_k1[channel], kNearNyquist * kNearNyquist / 2));
    const float outer = fall(m_k2[channel], k2) * std::min(arrival, 1.0f);
    m_s1[channel] *= outer * std::sqrt(fall(m_k1[channel], k1));
    m_s2[channel] *= outer;
    m_s3[channel] *= outer;
}

void ParaEQ::process(float** in, float** out, int frames) {
    forEachPair([&](ChannelPair pair) {
        const FloatLanes k1 = pair.load(m_k1), k2 = pair.load(m_k2);
        const FloatLanes c = pair.load(m_c), d = pair.load(m_d), e = pair.load(m_e);
        FloatLanes s1 = pair.load(m_s1), s2 = pair.load(m_s2), s3 = pair.load(m_s3);

        pair.run(in, out, frames, [&](FloatLanes x) {
            const FloatLanes u = x - k2 * s2;
            const FloatLanes v = u - k1 * s1;
            const FloatLanes w = k1 * v + s1;
            const FloatLanes allPass = k2 * u + s2;
            const FloatLanes y = (c * x + d * allPass) + e * (w + s3);
            s1 = v;
            s2 = w;
            s3 = u;
            return y;
        });

        clearUnlessFinite(s1, s2, s3);
        pair.store(s1, m_s1);
        pair.store(s2, m_s2);
        pair.store(s3, m_s3);
    });
}
