#pragma once

#include <array>

#include "store/COpcodesBasis.h"

/// The entries of the equaliser's store. Hosts save automation by these numbers and programs hold their values in
/// this order, so they never change.
enum ParameterIndex : int {
    kNoParameter = -1,
    kOutputGain,
    kLowOn,
    kLowFrequency,
    kLowGain,
    kLowCutMode,
    kMid1On,
    kMid1Frequency,
    kMid1Gain,
    kMid1Bandwidth,
    kMid2On,
    kMid2Frequency,
    kMid2Gain,
    kMid2Bandwidth,
    kMid3On,
    kMid3Frequency,
    kMid3Gain,
    kMid3Bandwidth,
    kHighOn,
    kHighFrequency,
    kHighGain,
    kHighCutMode,
    kResponseEntry, ///< No parameter: the data entry that carries the magnitude response to the editor.
    kNumStoreEntries,
};

/// The parameters that the host sees and that a program holds.
inline constexpr int kNumControlsVST = kResponseEntry;

enum BandIndex : int { kBandLow, kBandMid1, kBandMid2, kBandMid3, kBandHigh, kNumBands };

/// The parameters of one band. Mid bands have no cut mode, and the outer bands no bandwidth.
struct BandParameters {
    ParameterIndex on, frequency, gain, bandwidth, cutMode;
};

inline constexpr std::array<BandParameters, kNumBands> kBandParameters{{
    {kLowOn, kLowFrequency, kLowGain, kNoParameter, kLowCutMode},
    {kMid1On, kMid1Frequency, kMid1Gain, kMid1Bandwidth, kNoParameter},
    {kMid2On, kMid2Frequency, kMid2Gain, kMid2Bandwidth, kNoParameter},
    {kMid3On, kMid3Frequency, kMid3Gain, kMid3Bandwidth, kNoParameter},
    {kHighOn, kHighFrequency, kHighGain, kNoParameter, kHighCutMode},
}};

enum class ParameterKind { kNone, kOutputGain, kOn, kFrequency, kGain, kBandwidth, kCutMode };

/// What a parameter does, and for which band.
struct ParameterRole {
    ParameterKind kind = ParameterKind::kNone;
    int band = -1;
};

constexpr ParameterRole roleOf(long index) {
    if (index == kOutputGain)
        return {ParameterKind::kOutputGain};
    for (int band = 0; band < kNumBands && index != kNoParameter; ++band) {
        const BandParameters& parameters = kBandParameters[band];
        if (index == parameters.on)
            return {ParameterKind::kOn, band};
        if (index == parameters.frequency)
            return {ParameterKind::kFrequency, band};
        if (index == parameters.gain)
            return {ParameterKind::kGain, band};
        if (index == parameters.bandwidth)
            return {ParameterKind::kBandwidth, band};
        if (index == parameters.cutMode)
            return {ParameterKind::kCutMode, band};
    }
    return {};
}

/// The equaliser's store. Names, ranges and defaults come from the UI description.
class ZelOpcodes : public COpcodesBasis {
public:
    ZelOpcodes() : COpcodesBasis(kNumStoreEntries) {}
};
