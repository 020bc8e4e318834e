#pragma once

#include <atomic>
#include <memory>

#include "platform/vst/AEffEditor.h"
#include "platform/vst/AEffect.h"

/// Base of a plug-in object: turns the calls on its AEffect record into virtual operations.
///
/// The record's functions are the border with the host. They refuse a null pointer where a text, a chunk or a record
/// is expected, and let no exception out. The close opcode deletes the object.
class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, int numPrograms, int numParams);
    virtual ~AudioEffect() = default;
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &m_effect; }

    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float sampleRate) { m_fSampleRate = sampleRate; }
    virtual void setBlockSize(int blockSize) { m_nBlockSize = blockSize; }
    float getSampleRate() const { return m_fSampleRate; }
    int getBlockSize() const { return m_nBlockSize; }
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, int /*sampleFrames*/) {}

    virtual void setParameter(int /*index*/, float /*value*/) {}
    virtual float getParameter(int /*index*/) { return 0; }
    /// Sets the parameter and has the host record it.
    virtual void setParameterAutomated(int index, float value);
    virtual void getParameterLabel(int /*index*/, char* text) { *text = '\0'; }
    virtual void getParameterDisplay(int /*index*/, char* text) { *text = '\0'; }
    virtual void getParameterName(int /*index*/, char* text) { *text = '\0'; }

    int getProgram() const { return m_nCurrentProgram; }
    virtual void setProgram(int program) { m_nCurrentProgram = program; }
    virtual void setProgramName(const char* /*text*/) {}
    virtual void getProgramName(char* text) { *text = '\0'; }
    virtual int getChunk(void** /*data*/, bool /*isPreset*/) { return 0; }
    virtual int setChunk(const void* /*data*/, int /*size*/, bool /*isPreset*/) { return 0; }

    void setEditor(std::unique_ptr<AEffEditor> editor);
    AEffEditor* getEditor() const { return m_pEditor.get(); }

    /// Keeps the rectangle of the private opcode. Answers 1, or 0 for null.
    int setHostRect(const ERect* rect);
    /// False while all four values are zero.
    bool getHostRect(ERect* rect) const;

    /// Gives the host a turn during a long gesture. It may call back into the editor.
    void masterIdle() { callHost(audioMasterIdle); }

protected:
    virtual std::intptr_t dispatcher(int opcode, int index, std::intptr_t value, void* ptr, float opt);
    std::intptr_t callHost(int opcode, int index = 0, float opt = 0);

    void canProcessReplacing(bool state) { setFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state) { setFlag(effFlagsProgramChunks, state); }

    /// As many digits as fit in `maxLength` characters; `text` also gets a NUL.
    static void float2string(float value, char* text, std::size_t maxLength);

private:
    void setFlag(EffectFlags flag, bool state);
    std::intptr_t dispatchText(int opcode, int index, char* text);
    std::intptr_t dispatchEditor(int opcode, void* ptr);

    const audioMasterCallback m_audioMaster;
    AEffect m_effect{};
    std::unique_ptr<AEffEditor> m_pEditor;

    // Shared between the host's threads.
    std::atomic<ERect> m_hostRect{ERect{}};
    std::atomic<float> m_fSampleRate{44100};
    std::atomic<int> m_nBlockSize{1024};
    std::atomic<int> m_nCurrentProgram{0};
};
