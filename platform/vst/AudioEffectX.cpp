/*
 * Answers the opcodes of version 2 by calling one virtual operation for each, and leaves every
 * other opcode to AudioEffect::dispatcher. The texts for the product and vendor names are tested
 * for null here, while string2parameter gets a null text as it is, because there it is a question.
 * Key events are packed into a VstKeyCode before the editor sees them.
 */
#include "platform/vst/AudioEffectX.h"

namespace {

/// The modifier bits travel in a float.
VstKeyCode toKeyCode(int character, std::intptr_t virtualKey, float modifiers) {
    // The range is tested before the cast, because converting a float that does not fit is
    // undefined. 3.0 gives 3; 300, -1 and NaN give 0.
    return {character, static_cast<unsigned char>(virtualKey),
            static_cast<unsigned char>(modifiers >= 0 && modifiers <= 255 ? modifiers : 0)};
}

} // namespace

std::intptr_t AudioEffectX::dispatcher(int opcode, int index, std::intptr_t value, void* ptr, float opt) {
    switch (opcode) {
        case effCanBeAutomated:
            return canParameterBeAutomated(index);
        case effString2Parameter:
            return string2parameter(index, static_cast<char*>(ptr));
        case effGetPlugCategory:
            return getPlugCategory();
        case effSetSpeakerArrangement:
            // The input arrangement arrives as an address in the integer argument, the output
            // arrangement in `ptr`.
            return setSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                                         static_cast<const VstSpeakerArrangement*>(ptr));
        case effGetEffectName:
            return ptr && getEffectName(static_cast<char*>(ptr));
        case effGetVendorString:
            return ptr && getVendorString(static_cast<char*>(ptr));
        case effVendorSpecific:
            return vendorSpecific(index, value, ptr, opt);
        case effGetVstVersion:
            return getVstVersion();
        case effEditKeyDown:
        case effEditKeyUp: {
            VstKeyCode key = toKeyCode(index, value, opt);
            return getEditor() && (opcode == effEditKeyDown ? getEditor()->onKeyDown(key) : getEditor()->onKeyUp(key));
        }
        case effSetEditKnobMode:
            return getEditor() && getEditor()->setKnobMode(static_cast<int>(value));
        default:
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
