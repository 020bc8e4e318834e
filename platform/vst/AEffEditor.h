#pragma once

#include "platform/vst/AEffect.h"

class AudioEffectX;

/// An effect's editor, as the dispatcher knows it.
class AEffEditor {
public:
    explicit AEffEditor(AudioEffectX* effect) : m_pEffect(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    AudioEffectX* getEffect() const { return m_pEffect; }

    /// Gives the host a pointer to the editor's size.
    virtual bool getRect(ERect** rect) = 0;
    virtual bool open(void* parentWindow) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void idle() = 0;

    // Each answers whether it was used.
    virtual bool onKeyDown(VstKeyCode& /*key*/) { return false; }
    virtual bool onKeyUp(VstKeyCode& /*key*/) { return false; }
    virtual bool onWheel(float distance) = 0;
    virtual bool setKnobMode(int mode) = 0;

private:
    AudioEffectX* const m_pEffect;
};
