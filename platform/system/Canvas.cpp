/*
 * Fills rectangles and copies images pixel by pixel. setClip keeps the clip inside the target, and
 * both drawing methods intersect their area with it, which is the only bounds check that their
 * loops have. The same clip goes to the derived class for lines and text.
 */
#include "platform/system/Canvas.h"

namespace sys {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

/// Both are premultiplied, so no channel can overflow into the next.
std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    return top >= kOpaque ? top : top + scalePixel(bottom, 255 - (top >> 24));
}

} // namespace

void Canvas::setClip(const Rect& clip) {
    m_clip = clip.intersection(m_target.bounds());
    // An empty intersection may have its edges reversed, and a drawing library could take that for
    // a real area.
    clipSystemDrawing(m_clip.isEmpty() ? Rect{} : m_clip);
}

void Canvas::fillRect(const Rect& rect, Color color) {
    // Full red with alpha 128 becomes 0x80800000.
    const std::uint32_t paint = scalePixel(kOpaque | color.red << 16 | color.green << 8 | color.blue, color.alpha);
    const Rect area = rect.intersection(m_clip);
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = m_target.row(y);
        for (int x = area.left; x < area.right; ++x)
            row[x] = over(paint, row[x]);
    }
}

void Canvas::drawImage(const Image& image, const Rect& rect, Point offset, bool blend) {
    // Where the whole image would lie: with rect.top 40 and offset.y 30 it starts at 10, so row 40
    // reads image row 30.
    const Rect whole = Rect::fromSize(rect.left - offset.x, rect.top - offset.y, image.width, image.height);
    const Rect area = rect.intersection(whole).intersection(m_clip);
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* source = image.row(y - whole.top);
        std::uint32_t* row = m_target.row(y);
        for (int x = area.left; x < area.right; ++x)
            row[x] = blend ? over(source[x - whole.left], row[x]) : source[x - whole.left] | kOpaque;
    }
}

} // namespace sys
