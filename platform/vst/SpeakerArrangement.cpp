/*
 * Copies a host's record; the delegated constructor sizes the vector first, so the copy has its
 * room.
 */
#include "platform/vst/SpeakerArrangement.h"

#include <algorithm>

SpeakerArrangement::SpeakerArrangement(const VstSpeakerArrangement& record)
    : SpeakerArrangement(record.type, record.numChannels) {
    std::copy_n(record.speakers, speakers.size(), speakers.begin());
}
