#pragma once

#include <string>

#include "platform/system/Graphics.h"

namespace host {

/// Writes an opaque image as a PNG file, or throws std::runtime_error.
void savePng(const sys::Image& image, const std::string& file);

} // namespace host
