/*
 * Implements the canvas's lines, circles and text with a Cairo context that draws straight into
 * the target's pixels. The clip, font, colour and current path live in that context from call to
 * call, so each method sets what it depends on and leaves no path behind. Text is made valid UTF-8
 * before Cairo measures or shows it, and drawText places it by the measured advance.
 */
#include "platform/system/linux/CairoCanvas.h"

#include <dlfcn.h>

#include <cmath>
#include <numbers>

#include "platform/system/Text.h"

namespace sys {
namespace {

/// Cairo and the libraries under it keep caches for the life of the process. If they were unloaded with the plug-in,
/// every load would leak a new set.
[[maybe_unused]] const void* const kCairoStaysLoaded = dlopen("libcairo.so.2", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);

} // namespace

std::unique_ptr<Canvas> Canvas::create(Image& target) {
    return std::make_unique<CairoCanvas>(target);
}

Color buttonFaceColor() {
    return {240, 240, 240};
}

CairoCanvas::CairoCanvas(Image& target) : Canvas(target) {
    // Cairo gets the address of the pixels, not a copy, so they must not be reallocated while the
    // canvas lives. The context takes its own reference to the surface, so this handle may go at
    // the end of the constructor.
    const Handle<cairo_surface_t*, cairo_surface_destroy> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels.data()), CAIRO_FORMAT_ARGB32,
                                            target.width, target.height, target.width * 4));
    m_cairo.reset(cairo_create(surface.get()));
}

void CairoCanvas::clipSystemDrawing(const Rect& clip) {
    // cairo_clip only narrows the present clip, so without the reset a later, larger clip would
    // have no effect.
    cairo_reset_clip(m_cairo.get());
    cairo_rectangle(m_cairo.get(), clip.left, clip.top, clip.width(), clip.height());
    cairo_clip(m_cairo.get());
}

void CairoCanvas::fillCircle(const Rect& rect, Color color) {
    setColor(color);
    // The width alone sets the size; the rectangle's height is not used.
    const double radius = rect.width() / 2.0;
    cairo_arc(m_cairo.get(), rect.left + radius, rect.top + radius, radius, 0, 2 * std::numbers::pi);
    cairo_fill(m_cairo.get());
}

void CairoCanvas::strokePath(std::span<const Point> path, const Pen& pen) {
    constexpr double kDashes[] = {2, 2};
    cairo_t* cairo = m_cairo.get();
    // Restoring also drops the dashes, which would otherwise stay on for the next plain pen.
    cairo_save(cairo);
    setColor(pen.color);
    cairo_set_line_width(cairo, pen.width);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    // From a start at x = 2.5 the first dash has 1.5 pixels left and ends at 4.0.
    if (pen.dashed)
        cairo_set_dash(cairo, kDashes, 2, 0.5); // half a pixel on, so that dashes end between pixels
    for (const Point point : path)
        cairo_line_to(cairo, point.x + 0.5, point.y + 0.5);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void CairoCanvas::drawText(const std::string& text, const Rect& box, const Font& font, Color color, Alignment alignment,
                           bool antialias) {
    const std::string valid = toValidUtf8(text); // one bad byte, and the context would never draw again
    // The font must be set before advance measures with it.
    setFont(font, antialias);
    setColor(color);
    // Negative when the text is wider than the box: 120 in 100 gives -20, so centred text starts
    // 10 pixels left of the box.
    const int spare = box.width() - advance(valid);
    const int indent = alignment == Alignment::kLeft ? 0 : alignment == Alignment::kCenter ? spare / 2 : spare;
    cairo_move_to(m_cairo.get(), box.left + indent, baseline(box, font));
    cairo_show_text(m_cairo.get(), valid.c_str());
    // Showing text leaves a current point behind it, from which the next path or circle would draw
    // a line.
    cairo_new_path(m_cairo.get());
}

int CairoCanvas::textWidth(const std::string& text, const Font& font) {
    setFont(font, true);
    return advance(toValidUtf8(text));
}

int CairoCanvas::advance(const std::string& validText) {
    cairo_text_extents_t extents;
    cairo_text_extents(m_cairo.get(), validText.c_str(), &extents);
    // The advance, unlike the width of the ink, counts spaces at the end.
    return static_cast<int>(std::lround(extents.x_advance));
}

void CairoCanvas::setColor(Color color) {
    cairo_set_source_rgba(m_cairo.get(), color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0);
}

void CairoCanvas::setFont(const Font& font, bool antialias) {
    // The context copies the options, so they can be released on return.
    const Handle<cairo_font_options_t*, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(m_cairo.get(), options.get());
    cairo_select_font_face(m_cairo.get(), font.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cairo.get(), font.size);
}

} // namespace sys
