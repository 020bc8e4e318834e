#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "editor/CEditorBasis.h"
#include "editor/IEditorKeyHandler.h"
#include "platform/system/RecursiveMutex.h"
#include "platform/system/SpinLock.h"
#include "platform/vst/AudioEffectX.h"
#include "platform/vst/SpeakerArrangement.h"
#include "store/COpcodesBasis.h"

/// The plug-in framework: every operation of a host that does not depend on the product.
/// Any of them may come from any thread; docs/architecture.md tells how they keep out of each other's way.
class CPluginBasis : public AudioEffectX, public IEditorKeyHandler {
public:
    /// The host sees `numVstParams` parameters, as normalised values. A program holds `numParams` store entries.
    CPluginBasis(audioMasterCallback audioMaster, int numInputs, int numOutputs, int uniqueId, int numVstParams,
                 int numParams, int numPrograms);

    /// The second step of construction: the store, the editor and the programs.
    virtual bool setupInstance();

    bool getVendorString(char* text) override;
    VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }
    /// Answers the mouse-wheel call.
    std::intptr_t vendorSpecific(int index, std::intptr_t value, void* ptr, float opt) override;
    bool onEditorKeyDown(VstKeyCode& /*key*/) override { return false; }

    // Audio and its configuration (CPluginBasis.cpp). Impossible values are ignored.
    /// Without a ready algorithm the outputs stay untouched. A block longer than announced rebuilds it first.
    void processReplacing(float** inputs, float** outputs, int sampleFrames) override;
    virtual void processAccumulating(float** inputs, float** outputs, int sampleFrames);
    /// Rebuilds at once.
    void setSampleRate(float sampleRate) override;
    /// The next resume rebuilds.
    void setBlockSize(int blockSize) override;
    bool setSpeakerArrangement(const VstSpeakerArrangement* input, const VstSpeakerArrangement* output) override;
    virtual int getInputChannelCount() const { return m_inputArrangement.numChannels(); }
    virtual int getOutputChannelCount() const { return m_outputArrangement.numChannels(); }

    // Parameters (Parameters.cpp). A value that is not finite is ignored; one outside 0..1 is not clamped.
    void setParameter(int index, float value) override;
    float getParameter(int index) override;
    /// For a parameter of fewer than five steps the host records the old value first, so that it draws a step and not
    /// a ramp.
    void setParameterAutomated(int index, float value) override;
    void getParameterName(int index, char* text) override;
    void getParameterDisplay(int index, char* text) override;
    void getParameterLabel(int index, char* text) override;
    /// Takes a plain value, limited to the range but not to the steps. Commas in `text` become points.
    bool string2parameter(int index, char* text) override;

    // Programs (Programs.cpp). The current program's values live in the store until it is left or saved.
    void setProgram(int program) override;
    void setProgramName(const char* text) override;
    /// A program keeps 63 characters of its name, but a host has room for only 24 bytes.
    void getProgramName(char* text) override;
    virtual void getProgramNameAt(char* text, int program);
    /// The bytes stay the plug-in's, and hold until the next program operation.
    int getChunk(void** data, bool isPreset) override;
    /// Ignores a chunk of the wrong size. Answers 0 either way.
    int setChunk(const void* data, int size, bool isPreset) override;

protected:
    /// Creates the store and the editor, and ends with initPrograms.
    virtual void createEditor() = 0;
    /// Replaces the algorithm by one for the present configuration.
    virtual void setupAlgo() = 0;
    virtual void processAudio(float** /*inputs*/, float** /*outputs*/, int /*sampleFrames*/, bool /*accumulate*/) {}
    /// Whether the algorithm has to be rebuilt. Answering true takes note of the present configuration.
    virtual bool hasConfigChanged();

    CEditorBasis* getEditorBasis() const { return static_cast<CEditorBasis*>(getEditor()); }
    /// The two halves of setParameter. The first answers whether it took the value.
    bool storeParameter(int index, float value);
    void showParameter(int index);

    bool isProgram(int program) const { return program >= 0 && program < m_nNumPrograms; }
    virtual void initPrograms();
    virtual void loadDefaultBank();
    // Their callers hold m_programMutex.
    virtual void storeProgram(int program);
    virtual void recallProgram(int program);
    static void swapWord(void* word);
    /// Does nothing unless `size` is a whole number of 4-byte words.
    static void swapWords(void* words, int size);

    /// Runs `pull`, which takes values out of the store, unless a program is being recalled. A recall that begins
    /// meanwhile waits for it to end, so a pull sees all of a program or none of it, and never waits itself.
    /// The caller holds the algorithm guard.
    template <typename Pull>
    void pullUnlessRecalling(Pull pull) {
        m_bPulling = true;
        if (m_pOpcodes->m_nUpdateLock <= 0)
            pull();
        m_bPulling = false;
    }

    const int m_nNumVstParams, m_nNumParams, m_nNumPrograms;
    std::unique_ptr<COpcodesBasis> m_pOpcodes;

    sys::SpinLock m_bProcessing;           ///< The algorithm guard: held by whoever uses the algorithm.
    std::atomic<bool> m_bAlgoReady{false}; ///< Cleared before a rebuild waits for the guard, so that no block enters.
    std::atomic<int> m_nAlgoBlockSize{0};  ///< What the algorithm was built for; 0 without one.
    std::atomic<bool> m_bArrangementChanged{false};
    std::atomic<int> m_nLastInputChannels;

private:
    static constexpr int m_nProgramNameSize = 64;

    void runBlock(float** inputs, float** outputs, int sampleFrames, bool accumulate);
    /// A store entry's bytes in a program. Entry m_nNumParams is the program's name.
    std::span<char> programEntry(int program, int entry);
    /// Between this machine's byte order and a chunk's, in either direction.
    static void convertByteOrder(void* words, std::size_t size);
    static float readFloat(const char* bigEndian);
    bool isUsable(int index, float value) const;

    std::atomic<bool> m_bPulling{false};

    // The configuration at the last check.
    std::atomic<int> m_nLastOutputChannels;
    std::atomic<int> m_nLastBlockSize{0};
    std::atomic<float> m_fLastSampleRate{0};
    SpeakerArrangement m_inputArrangement, m_outputArrangement; ///< Belong to the dispatcher's thread.

    /// Recursive, because a recall reaches native windows, and through their messages a host can call back.
    sys::RecursiveMutex m_programMutex;
    std::vector<char> m_pProgramMemory; ///< Behind m_programMutex. The bank chunk itself: always big-endian.
    std::vector<int> m_entryOffsets;    ///< Within a program, of each entry, of the name and of the end.
    int m_nProgramSize = 0;
};
