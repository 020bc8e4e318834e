/*
 * Carries parameter changes into five bands of filters, runs audio through them and keeps the
 * response curve up to date. updateParameters() and setSettings() push values into the filters and
 * mark the bands they touch, and updateDisplay() later recomputes the marked curves. m_lastValues
 * holds the settings last taken over. processAlgo() compares it with m_heardValues, the settings
 * at the previous block, to decide whether the filters must start from cleared state.
 */
#include "dsp/ZelAlgo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "dsp/Decibels.h"

namespace {

constexpr std::array<ParameterIndex, kNumControlsVST> kPullOrder{
    kOutputGain,    kMid1On,        kMid2On,        kMid3On,        kMid1Gain,      kMid2Gain,      kMid3Gain,
    kMid1Bandwidth, kMid2Bandwidth, kMid3Bandwidth, kMid1Frequency, kMid2Frequency, kMid3Frequency, kLowOn,
    kLowCutMode,    kLowGain,       kLowFrequency,  kHighOn,        kHighCutMode,   kHighGain,      kHighFrequency,
};

bool isSwitch(ParameterKind kind) {
    return kind == ParameterKind::kOn || kind == ParameterKind::kCutMode;
}

/// The store keeps whatever the host sent, and a filter outside its range can be unstable.
float usableValue(const COpcodesBasis& store, int index, float value) {
    const ParameterRecord& record = store.getRecord(index);
    // fmax and fmin return the other operand when one is NaN, so a NaN ends up as the minimum.
    // Switches are rounded after that: 0.5 becomes 1 and 0.49 becomes 0.
    value = std::fmin(std::fmax(value, record.m_fMin), record.m_fMax);
    return isSwitch(roleOf(index).kind) ? std::trunc(value + 0.5f) : value;
}

/// The other switch of an outer band.
ParameterIndex partnerOf(ParameterRole role) {
    if (!isSwitch(role.kind))
        return kNoParameter;
    const BandParameters& band = kBandParameters[role.band];
    return role.kind == ParameterKind::kOn ? band.cutMode : band.on;
}

/// Whether a change is far more than a moving control makes from one block to the next.
bool isLeap(ParameterKind kind, float from, float to) {
    // The ratio counts in both directions: 100 Hz to 201 Hz is a leap, as is the way back, but 100
    // Hz to 200 Hz is not.
    constexpr float kDecibels = 6, kRatio = 2;
    if (kind == ParameterKind::kFrequency || kind == ParameterKind::kBandwidth)
        return std::max(from, to) > kRatio * std::min(from, to);
    return isSwitch(kind) ? from != to : std::abs(to - from) > kDecibels;
}

/// The output gain counts as a band, and a band that stays off does not.
bool severalBandsLeap(const ZelAlgo::Settings& from, const ZelAlgo::Settings& to) {
    std::optional<int> firstBand;
    for (int index = 0; index < kNumControlsVST; ++index) {
        const auto [kind, band] = roleOf(index);
        // The output gain has no on switch to look up, so it is excluded before its band could be
        // used as an index.
        const bool staysOff =
            index != kOutputGain && from[kBandParameters[band].on] == 0 && to[kBandParameters[band].on] == 0;
        if (staysOff || !isLeap(kind, from[index], to[index]))
            continue;
        // Leaps within a single band do not count, however many there are, because its filter fits
        // the state to its own change.
        if (firstBand && band != firstBand)
            return true;
        firstBand = band;
    }
    return false;
}

} // namespace

ZelAlgo::ZelAlgo(int channels, int sampleRate, int outChannels, int blockSize)
    : CAlgoBasis(channels, sampleRate, outChannels, blockSize),
      CLimitSamples(channels, blockSize, m_nNumOutputs),
      m_mid1(kPeaking, m_fSampleRate, channels),
      m_mid2(kPeaking, m_fSampleRate, channels),
      m_mid3(kPeaking, m_fSampleRate, channels),
      m_lowShelf(kLowShelf, m_fSampleRate, channels, kFilterOrder),
      m_highShelf(kHighShelf, m_fSampleRate, channels, kFilterOrder),
      m_lowCut(kHighPass, m_fSampleRate, channels, kFilterOrder),
      m_highCut(kLowPass, m_fSampleRate, channels, kFilterOrder),
      m_bands{{
          {{&m_lowShelf, &Coeff2Transfkt::setLowShelfOn, &Coeff2Transfkt::updateLowShelf},
           {&m_lowCut, &Coeff2Transfkt::setLowCutOn, &Coeff2Transfkt::updateLowCut}},
          {{&m_mid1, &Coeff2Transfkt::setMid1On, &Coeff2Transfkt::updateMid1}, {}},
          {{&m_mid2, &Coeff2Transfkt::setMid2On, &Coeff2Transfkt::updateMid2}, {}},
          {{&m_mid3, &Coeff2Transfkt::setMid3On, &Coeff2Transfkt::updateMid3}, {}},
          {{&m_highShelf, &Coeff2Transfkt::setHighShelfOn, &Coeff2Transfkt::updateHighShelf},
           {&m_highCut, &Coeff2Transfkt::setHighCutOn, &Coeff2Transfkt::updateHighCut}},
      }},
      m_channels(channels),
      m_responses(channels, kNumResponsePoints) {
    // NaN equals nothing, so the first pull of a parameter gets past the comparison in
    // updateParameters() whatever its value.
    m_lastValues.fill(std::numeric_limits<float>::quiet_NaN());
}

void ZelAlgo::updateParameters(COpcodesBasis* store) {
    if (store->m_nNumChanged < 1)
        return;
    for (const ParameterIndex index : kPullOrder) {
        if (!store->isChanged(index))
            continue;
        const float value = usableValue(*store, index, store->getValueAndClear(index));
        // Compares the clamped and rounded value, so a switch that moves from 0.6 to 0.9 pushes
        // nothing and resets no filter.
        if (std::exchange(m_lastValues[index], value) == value)
            continue;

        // The partner's reading is remembered too: if it changes back before its own pull, that must count.
        const ParameterRole role = roleOf(index);
        // pushSwitches() reads both switches from m_lastValues, so the partner must be there
        // before the push; a leftover NaN would count as on. If the partner has changed as well,
        // this push covers it, and its own pull finds nothing new.
        if (const ParameterIndex partner = partnerOf(role); partner != kNoParameter)
            m_lastValues[partner] = usableValue(*store, partner, store->getValue(partner));

        for (int channel = 0; channel < m_nNumInputs; ++channel)
            push(channel, role, value);
    }
}

void ZelAlgo::setSettings(const Settings& settings) {
    // All values are stored before the first push, since pushing one switch reads its partner too.
    // They are taken as they are, without clamping or rounding. A NaN entry is not pushed, so the
    // filters keep what they had for it.
    m_lastValues = settings;
    for (const ParameterIndex index : kPullOrder) {
        for (int channel = 0; channel < m_nNumInputs && !std::isnan(settings[index]); ++channel)
            push(channel, roleOf(index), settings[index]);
    }
}

void ZelAlgo::push(int channel, ParameterRole role, float value) {
    Channel& state = m_channels[channel];
    if (role.kind == ParameterKind::kOutputGain) {
        state.gainDb = value;
        state.gainDirty = true;
        return;
    }

    state.bands[role.band].dirty = true;
    const auto& [main, cut] = m_bands[role.band];
    if (isSwitch(role.kind)) {
        pushSwitches(channel, role.band);
    } else if (role.kind == ParameterKind::kGain) {
        // Goes to the main filter alone, as gain has no effect on a cut.
        main.filter->setGain(channel, value);
    } else if (role.kind == ParameterKind::kBandwidth) {
        main.filter->setBandwidth(channel, value);
    } else {
        // Both filters follow the frequency, so that a change of mode finds it in place.
        main.filter->setFrequency(channel, value);
        if (cut.filter)
            cut.filter->setFrequency(channel, value);
    }
}

// Lets at most one filter of an outer band run: the cut when the band is on in cut mode, the shelf
// when it is on otherwise. Each setOn() also clears that filter's state on all channels, so this
// should be called for real changes only.
void ZelAlgo::pushSwitches(int channel, int band) {
    const auto& [main, cut] = m_bands[band];
    BandState& state = m_channels[channel].bands[band];
    state.on = m_lastValues[kBandParameters[band].on] != 0;
    if (cut.filter) {
        state.cutMode = m_lastValues[kBandParameters[band].cutMode] != 0;
        cut.filter->setOn(channel, state.on && state.cutMode ? 1 : 0);
    }
    main.filter->setOn(channel, state.on && !state.cutMode ? 1 : 0);
}

// m_heardValues takes over the new settings whether or not bands leap, so a slow sweep is measured
// from one block to the next and not from where it began. The reset comes before the block is
// processed, so its first sample already meets cleared state.
void ZelAlgo::processAlgo(float** in, float** out, int frames) {
    // A filter fits its state to its own change and knows nothing of the others'. When a preset turns one band down
    // and another up, what is left of the first one's boost would pass through the second one's.
    if (m_heardValues != m_lastValues && severalBandsLeap(std::exchange(m_heardValues, m_lastValues), m_lastValues))
        resume();
    processBlock(in, out, frames);
}

void ZelAlgo::processChunk(float** in, float** out, int frames) {
    for (int channel = 0; channel < m_nNumInputs; ++channel) {
        const auto gain = static_cast<float>(dbToFactor(m_channels[channel].gainDb));
        // This also brings the input into `out`, and is needed even at 0 dB: the filters work in
        // place from here on, and one that is off writes nothing.
        std::transform(in[channel], in[channel] + frames, out[channel], [gain](float x) { return gain * x; });
    }
    m_lowShelf.process(out, out, frames);
    m_lowCut.process(out, out, frames);
    m_mid1.process(out, out, frames);
    m_mid2.process(out, out, frames);
    m_mid3.process(out, out, frames);
    m_highShelf.process(out, out, frames);
    m_highCut.process(out, out, frames);
}

int ZelAlgo::resume() {
    for (const auto& [main, cut] : m_bands) {
        main.filter->reset();
        if (cut.filter)
            cut.filter->reset();
    }
    return 0;
}

void ZelAlgo::updateDisplay(COpcodesBasis* store) {
    calcResponses();
    if (std::exchange(m_bResponseChanged, false))
        store->setData(kResponseEntry, m_responses[0], sizeof(ResponseBlock), 0);
}

void ZelAlgo::calcResponses() {
    for (int channel = 0; channel < m_nNumInputs; ++channel) {
        Channel& state = m_channels[channel];
        bool changed = std::exchange(state.gainDirty, false);
        // Visits every band even after a change is found, so that each dirty flag is used up and
        // its curve refreshed before the sum.
        for (int band = 0; band < kNumBands; ++band) {
            if (std::exchange(state.bands[band].dirty, false)) {
                updateCurves(channel, band);
                changed = true;
            }
        }
        if (!changed)
            continue;

        float* response = m_responses[channel];
        state.responseCalc.sumResponses(response);
        // The output gain is part of no band's curve. Adding decibels stands for multiplying
        // factors: a sum of 6 dB with a gain of -2 dB gives 4 dB.
        std::for_each_n(response, kNumResponsePoints, [gainDb = state.gainDb](float& point) { point += gainDb; });
        m_bResponseChanged = true;
    }
}

void ZelAlgo::updateCurves(int channel, int band) {
    Coeff2Transfkt& calc = m_channels[channel].responseCalc;
    const auto updateCurve = [&](const Stage& stage, bool on) {
        float a[3], b[3];
        stage.filter->getCoefficients(channel, a, b);
        (calc.*stage.setCurveOn)(on);
        (calc.*stage.updateCurve)({b[0], b[1], b[2], a[1], a[2], 1, m_fSampleRate});
    };

    const auto& [main, cut] = m_bands[band];
    const BandState& state = m_channels[channel].bands[band];
    // Both curves of an outer band are updated, also the one switched off; otherwise the curve of
    // the former mode would stay on after a change.
    updateCurve(main, state.on && !state.cutMode);
    if (cut.filter)
        updateCurve(cut, state.on && state.cutMode);
}
