#pragma once

#include <array>

#include "store/ZelOpcodes.h"

/// One program as it lies in a chunk, except that there the values are big-endian.
struct ProgramRecord {
    float paramValues[kNumControlsVST]; ///< Normalised.
    char programName[64];               ///< In the ANSI code page.
};

static_assert(sizeof(ProgramRecord) == 148);

extern const std::array<ProgramRecord, 10> kDefaultBank;
