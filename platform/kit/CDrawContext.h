#pragma once

#include <span>
#include <string>

#include "platform/kit/Types.h"
#include "platform/system/Canvas.h"

enum CLineStyle : int { kLineSolid = 0, kLineOnOffDash = 1 };
enum CDrawStyle { kDrawStroked, kDrawFilled };

/// Draws on a canvas with a current set of colours, a line and a font. Text starts out white.
class CDrawContext {
public:
    CDrawContext(sys::Canvas& canvas, const CRect& clip);

    const CRect& getClipRect() const { return m_clip; }
    void setClipRect(const CRect& clip);

    void setFrameColor(CColor color) { m_pen.color = color; }
    void setFillColor(CColor color) { m_fillColor = color; }
    void setFontColor(CColor color) { m_fontColor = color; }
    void setLineWidth(int width) { m_pen.width = width; }
    void setLineStyle(int style) { m_pen.dashed = style == kLineOnOffDash; }
    /// `size` 0 keeps the font's own.
    void setFont(const CFont& font, int size = 0) { m_font = {font.face, size != 0 ? size : font.size}; }

    /// Joins each point to the next, in the frame colour.
    void drawLines(std::span<const CPoint> points);
    void drawLine(CPoint from, CPoint to);
    /// Also joins the last point to the first.
    void drawPolygon(std::span<const CPoint> points);
    /// The stroke is one pixel wide and runs through the corner points, (right, bottom) included.
    void drawRect(const CRect& rect, CDrawStyle style);
    void drawPoint(CPoint point, CColor color);
    void drawString(const std::string& text, const CRect& rect, CHoriTxtAlign alignment = CHoriTxtAlign::kCenter,
                    bool antialias = true);
    /// Fills `rect` from the point `offset` of the image, as far as the image reaches.
    void drawImage(const sys::Image& image, const CRect& rect, CPoint offset, bool blend);
    /// Also makes the system's button-face colour the fill and the frame colour.
    void fillButtonFace(const CRect& rect);

private:
    sys::Canvas& m_canvas;
    CRect m_clip;
    sys::Pen m_pen{kWhiteCColor};
    CColor m_fillColor = kBlackCColor;
    CColor m_fontColor = kWhiteCColor;
    CFont m_font = kNormalFont;
};

/// Narrows a context's clip for a scope.
class ScopedClip {
public:
    ScopedClip(CDrawContext& context, const CRect& rect) : m_context(context), m_outer(context.getClipRect()) {
        context.setClipRect(m_outer.intersection(rect));
    }
    ~ScopedClip() { m_context.setClipRect(m_outer); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    CDrawContext& m_context;
    const CRect m_outer;
};
