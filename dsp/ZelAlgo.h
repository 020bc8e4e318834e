#pragma once

#include <array>
#include <vector>

#include "dsp/CAlgoBasis.h"
#include "dsp/Coeff2Transfkt.h"
#include "dsp/Cut.h"
#include "dsp/ParaEQ.h"
#include "dsp/Shelving.h"
#include "dsp/standardLib/CLimitSamples.h"
#include "store/ZelOpcodes.h"

/// The equaliser: the output gain, then low shelf, low cut, three bells, high shelf and high cut.
/// It passes audio unchanged until its first pull, and allocates nothing after construction.
class ZelAlgo final : public CAlgoBasis, private standardLib::CLimitSamples<float> {
public:
    /// `outChannels` is 0 or at least `channels`.
    ZelAlgo(int channels, int sampleRate, int outChannels, int blockSize);

    /// Values reach the filters limited to their parameter's range, whatever the store holds.
    void updateParameters(COpcodesBasis* store) override;
    /// Writes the first channel's ResponseBlock into kResponseEntry, if anything changed since the last time.
    void updateDisplay(COpcodesBasis* store) override;
    /// Clears the filters' state and keeps their settings.
    int resume() override;

    /// What the filters were last given, by parameter; NaN for nothing yet.
    using Settings = std::array<float, kNumControlsVST>;
    const Settings& getSettings() const { return m_lastValues; }
    /// Takes over from another algorithm, for the time until the first pull.
    void setSettings(const Settings& settings);

private:
    /// A filter, and the way to its curve in the response calculator.
    struct Stage {
        SecondOrderFilter* filter = nullptr;
        void (Coeff2Transfkt::*setCurveOn)(bool) = nullptr;
        void (Coeff2Transfkt::*updateCurve)(const TransferCoefficients&) = nullptr;
    };

    /// An outer band runs its shelf or its cut, never both. A mid band has no cut.
    struct Band {
        Stage main, cut;
    };

    struct BandState {
        bool on = false;
        bool cutMode = false;
        bool dirty = false; ///< Changed since the response was last computed.
    };

    struct Channel {
        float gainDb = 0;
        bool gainDirty = false;
        std::array<BandState, kNumBands> bands;
        Coeff2Transfkt responseCalc;
    };

    void processAlgo(float** in, float** out, int frames) override;
    void processChunk(float** in, float** out, int frames) override;

    void push(int channel, ParameterRole role, float value);
    void pushSwitches(int channel, int band);
    void calcResponses();
    void updateCurves(int channel, int band);

    static constexpr int kFilterOrder = 2;

    ParaEQ m_mid1, m_mid2, m_mid3;
    Shelving m_lowShelf, m_highShelf;
    Cut m_lowCut, m_highCut;
    const std::array<Band, kNumBands> m_bands;

    Settings m_lastValues;
    Settings m_heardValues{}; ///< What the last block ran with.
    std::vector<Channel> m_channels;
    standardLib::CBuffer2D<float> m_responses;
    bool m_bResponseChanged = false;
};
