#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/system/Graphics.h"

namespace sys {

struct Pen {
    Color color;
    int width = 1;
    bool dashed = false;
};

/// Draws into an image in memory. Lines and text are the system's; rectangles and images are plain copies of pixels,
/// the same everywhere. The pixels are up to date whenever a call returns.
class Canvas {
public:
    /// `target` must keep its size for the canvas's life.
    static std::unique_ptr<Canvas> create(Image& target);
    virtual ~Canvas() = default;

    void setClip(const Rect& clip);
    void fillRect(const Rect& rect, Color color);
    /// Fills `rect` from the point `offset` of the image, as far as the image reaches. Without `blend`, the image's
    /// alpha is ignored.
    void drawImage(const Image& image, const Rect& rect, Point offset, bool blend);
    /// Joins the centres of the given pixels, of which there are at least two.
    virtual void strokePath(std::span<const Point> path, const Pen& pen) = 0;
    /// One line of UTF-8, valid or not, with its capitals centred on the box's height. It may overhang the box.
    virtual void drawText(const std::string& text, const Rect& box, const Font& font, Color color, Alignment alignment,
                          bool antialias) = 0;

protected:
    explicit Canvas(Image& target) : m_target(target), m_clip(target.bounds()) {}

    virtual void clipSystemDrawing(const Rect& clip) = 0;

    /// Shared, so that text stands on the same row on both systems.
    static int baseline(const Rect& box, const Font& font) {
        const int capitalHeight = (font.size * 3 + 2) / 4;
        return box.top + (box.height() + capitalHeight + 1) / 2;
    }

private:
    Image& m_target;
    Rect m_clip;
};

/// The colour of the system's buttons and dialogs.
Color buttonFaceColor();

} // namespace sys
