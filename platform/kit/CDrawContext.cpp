/*
 * Applies the current colours, pen and font to a canvas. Lines and polygons end up in drawLines,
 * which uses the whole pen, while a stroked rectangle takes only the pen's colour. The clip is
 * kept here as well as in the canvas, so change it through setClipRect.
 */
#include "platform/kit/CDrawContext.h"

#include <array>

CDrawContext::CDrawContext(sys::Canvas& canvas, const CRect& clip) : m_canvas(canvas) {
    setClipRect(clip);
}

void CDrawContext::setClipRect(const CRect& clip) {
    m_clip = clip;
    m_canvas.setClip(m_clip);
}

void CDrawContext::drawLines(std::span<const CPoint> points) {
    if (points.size() >= 2)
        m_canvas.strokePath(points, m_pen);
}

void CDrawContext::drawLine(CPoint from, CPoint to) {
    drawLines(std::array{from, to});
}

void CDrawContext::drawPolygon(std::span<const CPoint> points) {
    std::vector<CPoint> closed(points.begin(), points.end());
    // Two points are already joined by one line, and an empty span has no front to add.
    if (closed.size() > 2)
        closed.push_back(points.front());
    drawLines(closed);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    const auto [left, top, right, bottom] = rect.ordered();
    if (style == kDrawFilled) {
        m_canvas.fillRect(rect.ordered(), m_fillColor);
        return;
    }
    // Each edge stops short of the next one's corner, so a rectangle with width and height paints
    // no pixel twice: {0, 0, 3, 2} takes 3 + 2 + 3 + 2 = 10 pixels.
    for (const CRect& edge :
         {CRect{left, top, right, top + 1}, CRect{right, top, right + 1, bottom},
          CRect{left + 1, bottom, right + 1, bottom + 1}, CRect{left, top + 1, left + 1, bottom + 1}})
        m_canvas.fillRect(edge, m_pen.color);
}

void CDrawContext::drawPoint(CPoint point, CColor color) {
    m_canvas.fillRect(CRect::fromSize(point.x, point.y, 1, 1), color);
}

void CDrawContext::drawString(const std::string& text, const CRect& rect, CHoriTxtAlign alignment, bool antialias) {
    m_canvas.drawText(text, rect, m_font, m_fontColor, alignment, antialias);
}

void CDrawContext::drawImage(const sys::Image& image, const CRect& rect, CPoint offset, bool blend) {
    m_canvas.drawImage(image, rect, offset, blend);
}

void CDrawContext::fillButtonFace(const CRect& rect) {
    setFillColor(sys::buttonFaceColor());
    setFrameColor(m_fillColor);
    drawRect(rect, kDrawFilled);
}
