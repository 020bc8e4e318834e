#pragma once

#include "platform/vst/AudioEffect.h"

/// What version 2 of the interface adds. Every question that it has no operation for is answered with 0: no product
/// string, indexed program names, parameter properties, bypass, tail or capabilities.
class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    // A gesture on a parameter, so that the host can record touch automation.
    bool beginEdit(int index) { return callHost(audioMasterBeginEdit, index) != 0; }
    bool endEdit(int index) { return callHost(audioMasterEndEdit, index) != 0; }

    /// A null text asks whether the operation is offered.
    virtual bool string2parameter(int /*index*/, char* /*text*/) { return false; }
    /// Either pointer may be null.
    virtual bool setSpeakerArrangement(const VstSpeakerArrangement* /*input*/,
                                       const VstSpeakerArrangement* /*output*/) {
        return false;
    }
    virtual bool getEffectName(char* /*text*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual VstPlugCategory getPlugCategory() { return kPlugCategUnknown; }
    virtual std::intptr_t vendorSpecific(int /*index*/, std::intptr_t /*value*/, void* /*ptr*/, float /*opt*/) {
        return 0;
    }

    bool canParameterBeAutomated(int index) { return index >= 0 && index < getAeffect()->numParams; }
    static int getVstVersion() { return kVstVersion; }

protected:
    std::intptr_t dispatcher(int opcode, int index, std::intptr_t value, void* ptr, float opt) override;
};
