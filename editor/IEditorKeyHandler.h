#pragma once

#include "platform/vst/AEffect.h"

/// An effect that wants the keys which the host sends to its editor.
class IEditorKeyHandler {
public:
    /// Answers whether the key was used.
    virtual bool onEditorKeyDown(VstKeyCode& key) = 0;

protected:
    ~IEditorKeyHandler() = default;
};
