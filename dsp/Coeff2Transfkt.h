#pragma once

#include <array>

#include "dsp/standardLib/CBuffer.h"

inline constexpr int kNumResponsePoints = 259;

/// The magnitude in dB at 20 * 1000^(i / 258) Hz. While any band is on, points from half the sample rate up are NaN.
using ResponseBlock = std::array<float, kNumResponsePoints>;

/// One band's H(z), with a0 = 1.
struct TransferCoefficients {
    float b0, b1, b2, a1, a2;
    float rateFactor; ///< Multiplies the sample rate, for an oversampled band.
    float sampleRate;
};

/// Turns the filters' coefficients into magnitude curves and sums those that are on.
/// Switch a curve before updating it: the update of one that is off only zeroes it.
class Coeff2Transfkt {
public:
    Coeff2Transfkt();

    void setLowShelfOn(bool on) { m_lowShelf.on = on; }
    void setLowCutOn(bool on) { m_lowCut.on = on; }
    void setMid1On(bool on) { m_mid1.on = on; }
    void setMid2On(bool on) { m_mid2.on = on; }
    void setMid3On(bool on) { m_mid3.on = on; }
    void setHighCutOn(bool on) { m_highCut.on = on; }
    void setHighShelfOn(bool on) { m_highShelf.on = on; }

    void updateLowShelf(const TransferCoefficients& filter) { update(m_lowShelf, filter); }
    void updateLowCut(const TransferCoefficients& filter) { update(m_lowCut, filter); }
    void updateMid1(const TransferCoefficients& filter) { update(m_mid1, filter); }
    void updateMid2(const TransferCoefficients& filter) { update(m_mid2, filter); }
    void updateMid3(const TransferCoefficients& filter) { update(m_mid3, filter); }
    void updateHighCut(const TransferCoefficients& filter) { update(m_highCut, filter); }
    void updateHighShelf(const TransferCoefficients& filter) { update(m_highShelf, filter); }

    /// Writes kNumResponsePoints values.
    void sumResponses(float* destination) const;

private:
    struct Curve {
        standardLib::CBuffer<float> magnitudeDb{kNumResponsePoints};
        bool on = false;
    };

    void update(Curve& curve, const TransferCoefficients& filter);
    void updateTables();
    void calcBandResponse(float* destination, const TransferCoefficients& filter) const;

    static constexpr float m_fGridLow = 20, m_fGridHigh = 20000;

    Curve m_lowShelf, m_lowCut, m_mid1, m_mid2, m_mid3, m_highCut, m_highShelf;
    standardLib::CBuffer<float> m_grid{kNumResponsePoints}; ///< Hz.
    standardLib::CBuffer<double> m_cosW{kNumResponsePoints}, m_cos2W{kNumResponsePoints};
    float m_fTableRate = 1, m_fRateFactor = 1; ///< What the two tables hold for.
};
