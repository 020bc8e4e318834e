/*
 * Passes the image to libpng's simplified interface, which writes the file in one call; the row
 * stride of 0 means tightly packed rows.
 */
#include "tools/host/Screenshot.h"

#include <png.h>

#include <stdexcept>

void host::savePng(const sys::Image& image, const std::string& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_BGRA;
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file + ": " + png.message);
}
