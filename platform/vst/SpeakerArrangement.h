#pragma once

#include <vector>

#include "platform/vst/AEffect.h"

/// An owning copy of a VstSpeakerArrangement.
struct SpeakerArrangement {
    /// All speaker fields are zero.
    SpeakerArrangement(int arrangementType, int channels) : type(arrangementType), speakers(channels) {}
    /// The record's channel count must not be negative.
    explicit SpeakerArrangement(const VstSpeakerArrangement& record);

    int numChannels() const { return static_cast<int>(speakers.size()); }

    int type;
    std::vector<VstSpeakerProperties> speakers;
};
