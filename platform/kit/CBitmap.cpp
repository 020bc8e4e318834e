/*
 * Decodes a PNG resource with libpng into 32-bit pixels whose colours are premultiplied by their
 * alpha, or into an empty image when a step fails.
 */
#include "platform/kit/CBitmap.h"

#include <png.h>

#include "platform/system/Handle.h"
#include "platform/system/Resources.h"

namespace {

std::uint32_t premultiply(std::uint32_t pixel) {
    // With alpha first set to 255, scaling by the old alpha gives that alpha back: 128 stays 128
    // instead of becoming 64.
    return sys::scalePixel(pixel | 0xFF000000, pixel >> 24);
}

sys::Image decodePng(std::string_view bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const sys::Handle<png_image*, png_image_free> reader(&png);
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return {};
    png.format = PNG_FORMAT_BGRA;
    sys::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        return {};
    std::ranges::transform(image.pixels, image.pixels.begin(), premultiply);
    return image;
}

} // namespace

CBitmap::CBitmap(int resourceId)
    : m_image(decodePng(sys::findResource("PNG", static_cast<std::uint16_t>(resourceId)).value_or(""))) {}
