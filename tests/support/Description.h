#pragma once

#include <string>
#include <vector>

#include "platform/system/Graphics.h"
#include "uidesc/Records.h"

namespace test {

/// The controls of the description that the product ships.
const std::vector<ControlRecord>& productControls();
/// The middle of one of them.
sys::Point centreOf(const std::string& name);
/// Where the product's plot shows this frequency and gain.
sys::Point plotPoint(double hz, double gainDb);

} // namespace test
