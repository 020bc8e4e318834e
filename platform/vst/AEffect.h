/*
 * Declares the records, numbers and function types through which host and plug-in call each other.
 * The plug-in offers an AEffect, whose function pointers carry audio and parameters, while
 * everything else goes through its dispatcher with an EffectOpcode. In the other direction the
 * plug-in calls the host's callback, of the same type, with a HostOpcode. The two sides are
 * compiled apart, so field order, widths and numbers must stay as they are.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The binary interface between a host and a VST 2.4 plug-in, on 64-bit systems. A host of our own would share any
// mistake made here, so the layouts are pinned.

struct AEffect;

/// The host's callback, and the plug-in's dispatcher. Unknown opcodes answer 0.
using audioMasterCallback = std::intptr_t (*)(AEffect*, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                              void* ptr, float opt);

/// The first character goes into the most significant byte.
constexpr std::int32_t fourCharacterCode(const char (&code)[5]) {
    // The array of 5 is four characters and the NUL. "VstP" gives 0x56, 0x73, 0x74 and 0x50, hence
    // 0x56737450. Keep to ASCII: a negative char would spread its sign over the bytes above it.
    return code[0] << 24 | code[1] << 16 | code[2] << 8 | code[3];
}

inline constexpr std::int32_t kEffectMagic = fourCharacterCode("VstP");
inline constexpr std::int32_t kVstVersion = 2400;

// The compiler's padding is part of the layout. The magic ends at 4 but the dispatcher starts at
// 8, and the flags end at 60 but forHost starts at 64, because pointers are aligned to 8 bytes.
struct AEffect {
    std::int32_t magic;
    audioMasterCallback dispatcher;
    void (*process)(AEffect*, float** inputs, float** outputs, std::int32_t frames);
    void (*setParameter)(AEffect*, std::int32_t index, float value);
    float (*getParameter)(AEffect*, std::int32_t index);
    std::int32_t numPrograms, numParams, numInputs, numOutputs;
    std::int32_t flags;
    void* forHost[2];
    std::int32_t initialDelay;
    std::int32_t unused[2];
    float ioRatio;
    void* object; ///< The plug-in's.
    void* user;   ///< The host's.
    std::int32_t uniqueID, version;
    void (*processReplacing)(AEffect*, float** inputs, float** outputs, std::int32_t frames);
    void (*processDoubleReplacing)(AEffect*, double** inputs, double** outputs, std::int32_t frames);
    char reserved[56];
};

// The last pointer ends at 136, and the 56 reserved bytes bring the total to 192.
static_assert(sizeof(AEffect) == 192 && kEffectMagic == 0x56737450);
static_assert(offsetof(AEffect, dispatcher) == 8 && offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24 && offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40 && offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48 && offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56 && offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92 && offsetof(AEffect, object) == 96 && offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112 && offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120 && offsetof(AEffect, processDoubleReplacing) == 128);

// Single bits, to be combined with "or": all three together make 49.
enum EffectFlags : std::int32_t {
    effFlagsHasEditor = 1,
    effFlagsCanReplacing = 16,
    effFlagsProgramChunks = 32,
};

// The gaps are deliberate in effect: each number is fixed by the interface, so a new entry needs
// its explicit value.
enum EffectOpcode : std::int32_t {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effGetChunk = 23,
    effSetChunk = 24,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetPlugCategory = 35,
    effSetSpeakerArrangement = 42,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effVendorSpecific = 50,
    effGetVstVersion = 58,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    // 1025, far above the other opcodes listed here.
    effSetHostRect = 0x401, ///< Our own.
};

// Numbered apart from EffectOpcode: 1 is effClose to the plug-in but audioMasterVersion to the
// host.
enum HostOpcode : std::int32_t {
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterIdle = 3,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

enum VstPlugCategory : std::int32_t { kPlugCategUnknown = 0, kPlugCategEffect = 1, kPlugCategMastering = 4 };

// The longest texts, without their NUL.
inline constexpr std::size_t kVstMaxParamStrLen = 8;
inline constexpr std::size_t kVstMaxProgNameLen = 24;
inline constexpr std::size_t kVstMaxEffectNameLen = 32;
inline constexpr std::size_t kVstMaxVendorStrLen = 64;

// The order differs from the system's RECT, which starts with left, so do not copy one over the
// other. The 16 bits end at 32767.
struct ERect {
    std::int16_t top, left, bottom, right;

    bool operator==(const ERect&) const = default;
};

struct VstKeyCode {
    std::int32_t character;
    unsigned char virt, modifier;
};

enum VstSpeakerArrangementType : std::int32_t { kSpeakerArrMono = 0, kSpeakerArrStereo = 1 };

struct VstSpeakerProperties {
    std::int32_t words[28];
};

/// A host's record is as long as its own channel count needs, which may be more or less than this declares.
struct VstSpeakerArrangement {
    // Go by numChannels and not by the array's 8. A stereo record may end after 8 + 2 * 112 = 232
    // bytes, while this type takes 904, so copying it whole could read past the host's memory.
    std::int32_t type, numChannels;
    VstSpeakerProperties speakers[8];
};

static_assert(sizeof(VstSpeakerProperties) == 112 && offsetof(VstSpeakerArrangement, speakers) == 8);
