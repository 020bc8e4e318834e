#pragma once

#include <cmath>

/// The amplitude factor of a gain in dB.
inline double dbToFactor(double gainDb) {
    constexpr double kLn10 = 2.30258509299;
    return std::exp(gainDb / 20 * kLn10);
}
