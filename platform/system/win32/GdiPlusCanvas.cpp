/*
 * Draws lines and text with GDI+ straight into the pixels of the image passed to Canvas::create,
 * which therefore has to outlive the canvas. strokePath and drawText both end with finish, so
 * their output is in the image when they return. Typefaces are made at first use and kept, and the
 * session, declared ahead of all GDI+ members, keeps the library running until they are gone.
 */
#include "platform/system/Canvas.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/system/Text.h"
#include "platform/system/win32/Win32.h"

#include <gdiplus.h>

namespace sys {
namespace {

/// Keeps GDI+ started. It counts its users itself. Only a canvas holds one, so it never runs from DllMain.
class GdiPlusSession {
public:
    GdiPlusSession() {
        const Gdiplus::GdiplusStartupInput input;
        // After a failed start the constructor throws, so the destructor, and with it the
        // shutdown, does not run.
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok)
            throw std::runtime_error("GDI+ does not start");
    }
    ~GdiPlusSession() { Gdiplus::GdiplusShutdown(m_token); }
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
};

Gdiplus::Color toNative(Color color) {
    return {color.alpha, color.red, color.green, color.blue};
}

Gdiplus::StringAlignment toNative(Alignment alignment) {
    if (alignment == Alignment::kCenter)
        return Gdiplus::StringAlignmentCenter;
    return alignment == Alignment::kLeft ? Gdiplus::StringAlignmentNear : Gdiplus::StringAlignmentFar;
}

struct Typeface {
    explicit Typeface(const Font& wanted) {
        // Through a LOGFONT, because only that way is a missing face replaced by a similar one.
        const LOGFONTW description = win32::describeFont(wanted.face, -wanted.size);
        const Handle<HDC, DeleteDC> device(CreateCompatibleDC(nullptr));
        Gdiplus::FontFamily family;
        // This font serves only to find the family that Windows picked; the one that draws is
        // built from it below.
        Gdiplus::Font(device.get(), &description).GetFamily(&family);

        constexpr Gdiplus::FontStyle kStyle = Gdiplus::FontStyleRegular;
        const auto size = static_cast<float>(wanted.size);
        font = std::make_unique<Gdiplus::Font>(&family, size, kStyle, Gdiplus::UnitPixel);
        // Turns the ascent from the font's design units into pixels: at size 12, 1854 units of
        // 2048 give about 10.9. The lower bound of 1 avoids a division by zero for a family that
        // reports no height.
        ascent = size * family.GetCellAscent(kStyle) / std::max<int>(family.GetEmHeight(kStyle), 1);
    }

    std::unique_ptr<Gdiplus::Font> font;
    float ascent;
};

class GdiPlusCanvas final : public Canvas {
public:
    explicit GdiPlusCanvas(Image& target)
        : Canvas(target),
          m_bitmap(target.width, target.height, target.width * 4, PixelFormat32bppPARGB,
                   reinterpret_cast<BYTE*>(target.pixels.data())),
          m_graphics(&m_bitmap) {
        m_graphics.SetPageUnit(Gdiplus::UnitPixel);
    }

    void strokePath(std::span<const Point> path, const Pen& pen) override {
        std::vector<Gdiplus::Point> points;
        for (const Point point : path)
            points.emplace_back(point.x, point.y);
        Gdiplus::Pen nativePen(toNative(pen.color), static_cast<float>(pen.width));
        nativePen.SetLineJoin(Gdiplus::LineJoinRound);
        if (pen.dashed) {
            // Counted in pen widths: a pen of width 1 draws two pixels and skips two. Dashed lines
            // are left without smoothing.
            constexpr Gdiplus::REAL kDashes[] = {2, 2};
            nativePen.SetDashPattern(kDashes, 2);
        } else {
            m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        }
        m_graphics.DrawLines(&nativePen, points.data(), static_cast<int>(points.size()));
        // Restores the mode, which would otherwise stay on for later calls.
        m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        finish();
    }

    void drawText(const std::string& text, const Rect& box, const Font& font, Color color, Alignment alignment,
                  bool antialias) override {
        const Typeface& typeface = typefaceOf(font);
        // Not GenericTypographic(): MinGW's wrapper keeps that for good, and it dies when GDI+ is shut down. A plain
        // format pads the text by a sixth of an em on each side.
        Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
        format.SetAlignment(toNative(alignment));
        const float size = typeface.font->GetSize();
        // Places the top so that the text stands on the baseline, rounded to whole pixels:
        // baseline 20 with an ascent of 10.9 gives 9. Twice the font size leaves room for the
        // line.
        Gdiplus::RectF layout(static_cast<float>(box.left), std::round(baseline(box, font) - typeface.ascent),
                              static_cast<float>(box.width()), 2 * size);
        // Widens the layout by the padding, 2 pixels a side at size 12, so that the text itself
        // lines up with the edges of the box.
        layout.Inflate(size / 6, 0);
        const Gdiplus::SolidBrush brush(toNative(color));
        m_graphics.SetTextRenderingHint(antialias ? Gdiplus::TextRenderingHintAntiAliasGridFit
                                                  : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
        m_graphics.DrawString(win32::toWide(toValidUtf8(text)).c_str(), -1, typeface.font.get(), layout, &format,
                              &brush);
        finish();
    }

private:
    void clipSystemDrawing(const Rect& clip) override {
        m_graphics.SetClip(Gdiplus::Rect(clip.left, clip.top, clip.width(), clip.height()));
    }

    const Typeface& typefaceOf(const Font& font) {
        // Builds a Typeface only for a new pair of face and size. References stay valid as more
        // are added, because a map does not move its elements.
        return m_typefaces.try_emplace({font.face, font.size}, font).first->second;
    }

    // Waits until GDI+ has finished, since the pixels are shared with code that accesses them
    // directly.
    void finish() { m_graphics.Flush(Gdiplus::FlushIntentionSync); }

    GdiPlusSession m_session; ///< First, so that it is the last to go.
    Gdiplus::Bitmap m_bitmap; ///< The target's own pixels, not a copy.
    Gdiplus::Graphics m_graphics;
    std::map<std::pair<std::string, int>, Typeface> m_typefaces;
};

} // namespace

std::unique_ptr<Canvas> Canvas::create(Image& target) {
    return std::make_unique<GdiPlusCanvas>(target);
}

Color buttonFaceColor() {
    const DWORD face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face), 255};
}

} // namespace sys
