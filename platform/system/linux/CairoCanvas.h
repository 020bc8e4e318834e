/*
 * Draws paths, text and circles through a cairo context for the image handed to the constructor,
 * and measures text so that overlays can place a caret or size a tooltip.
 */
#pragma once

#include <cairo.h>

#include "platform/system/Canvas.h"
#include "platform/system/Handle.h"

namespace sys {

class CairoCanvas final : public Canvas {
public:
    explicit CairoCanvas(Image& target);

    void strokePath(std::span<const Point> path, const Pen& pen) override;
    void drawText(const std::string& text, const Rect& box, const Font& font, Color color, Alignment alignment,
                  bool antialias) override;

    // What the widgets need besides.
    void fillCircle(const Rect& rect, Color color);
    int textWidth(const std::string& text, const Font& font);

private:
    void clipSystemDrawing(const Rect& clip) override;
    void setColor(Color color);
    void setFont(const Font& font, bool antialias);
    int advance(const std::string& validText);

    // Owns the context, which cairo_destroy releases.
    Handle<cairo_t*, cairo_destroy> m_cairo;
};

} // namespace sys
