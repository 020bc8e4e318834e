/*
 * Turns the plain functions of the AEffect record into virtual calls on the object that owns the
 * record. The constructor fills the record with lambdas that find their object through its
 * `object` field and do their work inside fromHost, where exceptions stop. Opcodes pass through
 * the virtual dispatcher, so a derived class can answer its own and leave the rest to this one,
 * which has a helper for texts and one for the editor. Calls to the host leave through callHost
 * with the same record. The object must come from new, because the close opcode deletes it.
 */
#include "platform/vst/AudioEffect.h"

#include <utility>

#include "platform/system/Text.h"

namespace {

/// Runs `call` on the record's object. An exception must not reach the host, so it becomes the answer 0.
template <typename Call>
auto fromHost(AEffect* effect, Call call) noexcept {
    // The constructor stored `this` as an AudioEffect*, so this cast gives back the same pointer
    // even when the derived class has several bases.
    AudioEffect& self = *static_cast<AudioEffect*>(effect->object);
    try {
        return call(self);
    } catch (...) {
        // Value-initialises whatever the call returns: 0 for an opcode, 0.0f for a parameter,
        // nothing for void.
        return decltype(call(self))();
    }
}

/// A count or a number that no int holds becomes one that every operation refuses.
int toInt(std::intptr_t value) {
    // On a 64-bit build a plain cast would cut 4294967297 to 1, which looks like a real number;
    // here it gives -1.
    return std::in_range<int>(value) ? static_cast<int>(value) : -1;
}

} // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int numPrograms, int numParams) : m_audioMaster(audioMaster) {
    m_effect.magic = kEffectMagic;
    m_effect.numPrograms = numPrograms;
    m_effect.numParams = numParams;
    m_effect.flags = effFlagsCanReplacing;
    m_effect.ioRatio = 1;
    m_effect.object = this;
    m_effect.version = 1;

    m_effect.dispatcher = [](AEffect* effect, int opcode, int index, std::intptr_t value, void* ptr, float opt) {
        return fromHost(effect, [&](AudioEffect& self) -> std::intptr_t {
            // Handled outside the virtual dispatcher, so no override can intercept it and this
            // call is inside no member function when the object goes. The record is part of the
            // object and goes with it.
            if (opcode != effClose)
                return self.dispatcher(opcode, index, value, ptr, opt);
            delete &self;
            return 1;
        });
    };
    m_effect.setParameter = [](AEffect* effect, int index, float value) {
        fromHost(effect, [&](AudioEffect& self) { self.setParameter(index, value); });
    };
    m_effect.getParameter = [](AEffect* effect, int index) {
        return fromHost(effect, [&](AudioEffect& self) { return self.getParameter(index); });
    };
    m_effect.processReplacing = [](AEffect* effect, float** inputs, float** outputs, int frames) {
        if (inputs && outputs)
            fromHost(effect, [&](AudioEffect& self) { self.processReplacing(inputs, outputs, frames); });
    };
    // Not offered, but some hosts call them without looking at the flags.
    m_effect.process = [](AEffect*, float**, float**, int) {};
    m_effect.processDoubleReplacing = [](AEffect*, double**, double**, int) {};
}

std::intptr_t AudioEffect::dispatcher(int opcode, int index, std::intptr_t value, void* ptr, float opt) {
    switch (opcode) {
        case effSetHostRect:
            return setHostRect(static_cast<const ERect*>(ptr));
        case effSetProgram:
            setProgram(toInt(value));
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName:
        case effGetProgramName:
        case effGetParamLabel:
        case effGetParamDisplay:
        case effGetParamName:
            // The null test here lets the text operations write without one of their own.
            return ptr ? dispatchText(opcode, index, static_cast<char*>(ptr)) : 0;
        case effSetSampleRate:
            setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            setBlockSize(toInt(value));
            return 0;
        case effMainsChanged:
            value != 0 ? resume() : suspend();
            return 0;
        case effEditGetRect:
        case effEditOpen:
        case effEditClose:
        case effEditIdle:
            return m_pEditor ? dispatchEditor(opcode, ptr) : 0;
        case effGetChunk:
            return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
        case effSetChunk:
            // A non-zero `index` means one program, zero the whole bank. A size that no int holds
            // arrives as -1.
            return ptr ? setChunk(ptr, toInt(value), index != 0) : 0;
        default:
            return 0;
    }
}

std::intptr_t AudioEffect::dispatchText(int opcode, int index, char* text) {
    if (opcode == effSetProgramName)
        setProgramName(text);
    else if (opcode == effGetProgramName)
        getProgramName(text);
    else if (opcode == effGetParamLabel)
        getParameterLabel(index, text);
    else if (opcode == effGetParamDisplay)
        getParameterDisplay(index, text);
    else
        getParameterName(index, text);
    return 0;
}

std::intptr_t AudioEffect::dispatchEditor(int opcode, void* ptr) {
    if (opcode == effEditGetRect)
        return ptr && m_pEditor->getRect(static_cast<ERect**>(ptr));
    if (opcode == effEditOpen)
        return ptr && m_pEditor->open(ptr);
    if (opcode == effEditClose)
        m_pEditor->close();
    else
        m_pEditor->idle();
    return 0;
}

std::intptr_t AudioEffect::callHost(int opcode, int index, float opt) {
    return m_audioMaster ? m_audioMaster(&m_effect, opcode, index, 0, nullptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(int index, float value) {
    // The own value comes first, so a host that reads the parameter back while recording does not
    // get the old one.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, value);
}

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> editor) {
    m_pEditor = std::move(editor);
    setFlag(effFlagsHasEditor, m_pEditor != nullptr);
}

int AudioEffect::setHostRect(const ERect* rect) {
    if (!rect)
        return 0;
    m_hostRect = *rect;
    return 1;
}

bool AudioEffect::getHostRect(ERect* rect) const {
    *rect = m_hostRect;
    // Compares the copy, since a second read of the atomic could see a newer rectangle than the
    // one handed out.
    return *rect != ERect{};
}

void AudioEffect::setFlag(EffectFlags flag, bool state) {
    m_effect.flags = state ? m_effect.flags | flag : m_effect.flags & ~flag;
}

void AudioEffect::float2string(float value, char* text, std::size_t maxLength) {
    // The extra character is for the NUL: with a `maxLength` of 8 the buffer must hold 9 bytes.
    sys::copyText({text, maxLength + 1}, sys::formatFixed(value, 0, 6));
}
