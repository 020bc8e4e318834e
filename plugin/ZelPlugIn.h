#pragma once

#include "dsp/ZelAlgo.h"
#include "plugin/CPluginBasis.h"

/// Vantor: owns the equaliser, and decides when it is built and when it takes new values.
class ZelPlugIn : public CPluginBasis {
public:
    explicit ZelPlugIn(audioMasterCallback audioMaster);
    ~ZelPlugIn() override;

    bool getEffectName(char* text) override;
    VstPlugCategory getPlugCategory() override { return kPlugCategMastering; }

    /// Rebuilds if the configuration changed, and clears the filters.
    void resume() override;
    void suspend() override;
    /// Only the output's channel count matters, from the next rebuild on.
    bool setSpeakerArrangement(const VstSpeakerArrangement* input, const VstSpeakerArrangement* output) override;

    /// At a low sample rate, the mid and high frequencies are limited to just below half of it. Recalled ones are not.
    void setParameter(int index, float value) override;
    void getParameterName(int index, char* text) override;
    void getParameterDisplay(int index, char* text) override;
    void setProgram(int program) override;

protected:
    /// Brings the curve up to date before the editor looks at it, for the times when no block does.
    std::intptr_t dispatcher(int opcode, int index, std::intptr_t value, void* ptr, float opt) override;
    void createEditor() override;
    void setupAlgo() override;
    void processAudio(float** inputs, float** outputs, int sampleFrames, bool accumulate) override;

    // Their callers hold the algorithm guard.
    /// Keeps the new algorithm as m_pAlgo.
    virtual ZelAlgo* createAlgo(int channels, int sampleRate, int outChannels);
    virtual void updateAlgoParameters();
    /// At most once for each idle of the editor.
    virtual void updateAlgoDisplay();

private:
    /// Lets the filters and the curve follow a change at once, if nothing else is using the algorithm. Otherwise the
    /// change waits in the store for the next block, or for the editor's next idle.
    void tryUpdateAlgo();
    float limitFrequency(int index, float value) const;

    std::unique_ptr<ZelAlgo> m_pAlgo;     ///< Behind the algorithm guard.
    int m_nChannels = 1;                  ///< Behind the algorithm guard.
    std::atomic<int> m_nSpeakerCount{-1}; ///< -1 until the host has sent an arrangement.
    std::atomic<float> m_fMaxFrequency{20000};
};

std::unique_ptr<AudioEffect> createEffectInstance(audioMasterCallback audioMaster);
