/*
 * Evaluates second-order filters on a fixed logarithmic frequency grid and adds up their decibel
 * curves. The constructor lays out the grid. The cosine tables derived from it are shared by the
 * curves, and update rebuilds them when a filter brings another sample rate or rate factor.
 * sumResponses only adds what earlier updates stored.
 */
#include "dsp/Coeff2Transfkt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dsp/Transform.h"

namespace {

/// |c0 + c1 z^-1 + c2 z^-2|^2 on the unit circle, never zero.
///
/// Multiplied out this is a cosine series whose terms cancel to nothing, or to less, beside a narrow band at a high
/// sample rate. As a sum of two squares it keeps its digits.
double squaredMagnitude(double c0, double c1, double c2, double cosW, double cos2W) {
    // Keeps the quotient and its logarithm finite: zeros at the floor over a pole term of 1 give
    // -600 dB.
    constexpr double kFloor = 1e-60;
    // Multiplying the polynomial by z, whose magnitude is 1, makes its real part (c0 + c2) cos w +
    // c1 and its imaginary part (c0 - c2) sin w.
    const double real = (c0 + c2) * cosW + c1;
    const double sinSquared = (1 - cos2W) / 2;
    return std::max(real * real + (c0 - c2) * (c0 - c2) * sinSquared, kFloor);
}

} // namespace

Coeff2Transfkt::Coeff2Transfkt() {
    const Transform grid(0, kNumResponsePoints - 1, m_fGridLow, m_fGridHigh, true);
    for (int point = 0; point < kNumResponsePoints; ++point)
        m_grid[point] = grid.forward(static_cast<float>(point));
    updateTables();
}

void Coeff2Transfkt::update(Curve& curve, const TransferCoefficients& filter) {
    if (!curve.on) {
        curve.magnitudeDb.fill(0);
        return;
    }
    if (filter.sampleRate != m_fTableRate || filter.rateFactor != m_fRateFactor) {
        m_fTableRate = filter.sampleRate;
        m_fRateFactor = filter.rateFactor;
        updateTables();
    }
    calcBandResponse(curve.magnitudeDb.data(), filter);
}

void Coeff2Transfkt::updateTables() {
    for (int point = 0; point < kNumResponsePoints; ++point) {
        // At 48000 Hz and a rate factor of 2, 12000 Hz becomes a quarter of pi.
        const double w = m_grid[point] * 6.2831855f / (m_fTableRate * m_fRateFactor);
        m_cosW[point] = std::cos(w);
        m_cos2W[point] = std::cos(2 * w);
    }
}

void Coeff2Transfkt::calcBandResponse(float* destination, const TransferCoefficients& filter) const {
    int point = 0;
    // The limit leaves out the rate factor, so an oversampled band ends there too. At 32000 Hz,
    // points 0 to 249 are computed and the rest become NaN.
    for (; point < kNumResponsePoints && m_grid[point] < 0.5 * m_fTableRate; ++point) {
        const double zeros = squaredMagnitude(filter.b0, filter.b1, filter.b2, m_cosW[point], m_cos2W[point]);
        const double poles = squaredMagnitude(1, filter.a1, filter.a2, m_cosW[point], m_cos2W[point]);
        destination[point] = static_cast<float>(10 * std::log10(zeros / poles));
    }
    std::fill(destination + point, destination + kNumResponsePoints, std::numeric_limits<float>::quiet_NaN());
}

void Coeff2Transfkt::sumResponses(float* destination) const {
    std::fill_n(destination, kNumResponsePoints, 0.0f);
    for (const Curve* curve : {&m_lowShelf, &m_lowCut, &m_mid1, &m_mid2, &m_mid3, &m_highCut, &m_highShelf}) {
        if (!curve->on)
            continue;
        // Filters in series multiply their magnitudes, so their decibels add. A NaN carries over
        // into the sum.
        for (int point = 0; point < kNumResponsePoints; ++point)
            destination[point] += curve->magnitudeDb[point];
    }
}
