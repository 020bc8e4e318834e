// The source of the four bitmaps. It draws the background around the controls of ui.xml, so the two cannot drift apart.
//
//     cmake --build build/linux --target artwork

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>

#include "dsp/Transform.h"
#include "platform/system/Handle.h"
#include "uidesc/XmlParser.h"

namespace {

// The colour is packed as 0xRRGGBB. A paint given by its colour alone is opaque.
struct Paint {
    unsigned rgb;
    double alpha = 1;
};

// The display is charcoal. The panel below it only tints the system's button-face colour, which may be dark. So all
// ink lies on opaque cards, and a native check box, which brings that colour along, in a strip that is left clear.
constexpr Paint kSlabTop{0x272E32}, kSlabBottom{0x1C2225}, kScreen{0x0F1315};
constexpr Paint kFineGrid{0x1B2225}, kGrid{0x2B353A}, kUnityLine{0x4A585E};
constexpr Paint kBright{0xEEF2F1}, kScale{0x93A1A4}, kAccent{0x62DB7C};
// One dark colour at four strengths, from a faint tint to caption text, so each mixes with
// whatever lies below it.
constexpr Paint kGutter{0x1C2225, 0.13}, kHairline{0x1C2225, 0.16}, kMark{0x1C2225, 0.42}, kCaption{0x1C2225, 0.74};
constexpr Paint kCard{0xF5F5F5}, kField{0xFFFFFF};

constexpr int kWidth = 361, kHeight = 470, kSlabHeight = 168;
// The number of pictures is odd, so that one of them, frame 45, shows the knob exactly in the
// middle of its travel.
constexpr int kKnobSize = 49, kKnobPictures = 91;
constexpr int kFaderWidth = 18, kFaderHeight = 30;
constexpr double kTurn = 2 * std::numbers::pi;

// A rectangle in pixels, with y growing downwards. Negative arguments to grown shrink it about its
// centre: grown(-1, -1) turns 10 by 10 into 8 by 8.
struct Box {
    double x, y, width, height;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centreX() const { return x + width / 2; }
    Box grown(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }
};

struct Type {
    double size, tracking = 0;
    bool bold = false;
};

constexpr Type kScaleType{9}, kCaptionType{8, 0.7, true};
constexpr double kFromLeft = 0, kCentred = 0.5, kFromRight = 1;

// A cairo image and its drawing context. Shapes add to the current path and return the picture, so
// several can be chained and painted by one call. Fill and stroke use the path up, so each new
// drawing starts from an empty one.
class Picture {
public:
    Picture(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          m_cairo(cairo_create(m_surface.get())) {
        // Grey antialiasing keeps coloured fringes off the letters. Cairo copies the options, so
        // the handle may free them when the constructor ends.
        const sys::Handle<cairo_font_options_t*, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
        cairo_set_font_options(*this, options.get());
        cairo_set_line_cap(*this, CAIRO_LINE_CAP_ROUND);
    }

    // Lets a picture be passed straight to the cairo functions.
    operator cairo_t*() const { return m_cairo.get(); }

    void save(const std::filesystem::path& file) const {
        if (cairo_surface_write_to_png(m_surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + file.string());
    }

    // Shapes, which a call of fill or stroke then paints.
    Picture& box(const Box& box, double radius = 0) {
        // Starts a separate outline, or the first arc would be joined by a line to wherever the
        // last shape ended. The four corner arcs run clockwise from the bottom right and cairo
        // links them with straight sides. With a radius of 0 they shrink to points and leave a
        // plain rectangle.
        cairo_new_sub_path(*this);
        cairo_arc(*this, box.right() - radius, box.bottom() - radius, radius, 0, kTurn / 4);
        cairo_arc(*this, box.x + radius, box.bottom() - radius, radius, kTurn / 4, kTurn / 2);
        cairo_arc(*this, box.x + radius, box.y + radius, radius, kTurn / 2, 3 * kTurn / 4);
        cairo_arc(*this, box.right() - radius, box.y + radius, radius, 3 * kTurn / 4, kTurn);
        cairo_close_path(*this);
        return *this;
    }
    // An empty box grown by the radius has sides of twice the radius, so its four rounded corners
    // meet in a full circle.
    Picture& disc(double x, double y, double radius) { return box(Box{x, y, 0, 0}.grown(radius, radius), radius); }
    /// Part of a radius; the angle is in turns, clockwise from the top.
    Picture& ray(double x, double y, double turns, double from, double to) {
        // The cosine is negated because y grows downwards: 0 turns gives (0, -1), straight up, and
        // 0.25 gives (1, 0), to the right.
        const double dx = std::sin(turns * kTurn), dy = -std::cos(turns * kTurn);
        cairo_move_to(*this, x + from * dx, y + from * dy);
        cairo_line_to(*this, x + to * dx, y + to * dy);
        return *this;
    }

    // A plain colour is a ramp with two equal ends. Cairo extends the end colours past the ramp,
    // so its position does not matter.
    void fill(Paint paint) { fill(paint, paint, 0, 1); }
    void fill(Paint top, Paint bottom, double fromY, double toY) {
        use(top, bottom, fromY, toY);
        cairo_fill(*this);
    }
    void stroke(Paint paint, double width) {
        use(paint, paint, 0, 1);
        cairo_set_line_width(*this, width);
        cairo_stroke(*this);
    }

    /// ASCII, set letter by letter on whole pixels. `anchor` is the part of its width that lies left of `x`.
    void text(const std::string& text, double x, double baseline, double anchor, Type type, Paint paint) {
        cairo_select_font_face(*this, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               type.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(*this, type.size);
        use(paint, paint, 0, 1);
        const double gap = std::round(type.tracking);
        cairo_text_extents_t extents;
        cairo_text_extents(*this, text.c_str(), &extents);
        // The width is that of the letters plus one gap between each pair: six letters with a
        // tracking of 3 add 15 pixels. An anchor of 1 therefore ends the text at x, and 0.5
        // centres it there. Rounding the start keeps the letters on whole pixels.
        cairo_move_to(*this, std::round(x - anchor * (extents.x_advance + gap * (std::ssize(text) - 1.0))), baseline);
        for (const char letter : text) {
            cairo_show_text(*this, letter == '-' ? "\u2212" : std::string(1, letter).c_str());
            cairo_rel_move_to(*this, gap, 0);
        }
        // Showing text leaves a current point behind, from which the next curve would otherwise
        // draw a stray line.
        cairo_new_path(*this);
    }

private:
    void use(Paint top, Paint bottom, double fromY, double toY) {
        const sys::Handle<cairo_pattern_t*, cairo_pattern_destroy> ramp(cairo_pattern_create_linear(0, fromY, 0, toY));
        for (const auto& [offset, paint] : {std::pair(0, top), std::pair(1, bottom)}) {
            cairo_pattern_add_color_stop_rgba(ramp.get(), offset, (paint.rgb >> 16) / 255.0,
                                              (paint.rgb >> 8 & 0xFF) / 255.0, (paint.rgb & 0xFF) / 255.0, paint.alpha);
        }
        // The context takes its own reference to the pattern, so the handle can drop this one on
        // return.
        cairo_set_source(*this, ramp.get());
    }

    // Declared before the context, which is created from it and is destroyed first.
    sys::Handle<cairo_surface_t*, cairo_surface_destroy> m_surface;
    sys::Handle<cairo_t*, cairo_destroy> m_cairo;
};

// The controls of the interface description, looked up by name, so that positions are read from
// there and not repeated here.
class Layout {
public:
    explicit Layout(const std::filesystem::path& description) {
        XmlParser reader;
        std::ifstream in(description);
        reader.parse(std::string(std::istreambuf_iterator<char>(in), {}));
        // The records have to exist before copyControls fills them through the pointer.
        controls.resize(reader.getControlCount());
        reader.copyControls(controls.data(), reader.getControlCount());
    }

    // Gives the place of the first control with that name, and throws if there is none, which ends
    // the program with an error. The factor 1.0 turns the numbers into doubles, as braces allow no
    // narrowing.
    Box operator[](const std::string& name) const {
        for (const ControlRecord& control : controls) {
            if (name == control.name)
                return {1.0 * control.x, 1.0 * control.y, 1.0 * control.width, 1.0 * control.height};
        }
        throw std::runtime_error("the description has no control " + name);
    }

    std::vector<ControlRecord> controls;
};

// Puts a plus before positive numbers only: 10 gives "+10", 0 gives "0" and -10 gives "-10".
std::string signedText(int number) {
    return number > 0 ? '+' + std::to_string(number) : std::to_string(number);
}

/// Every line lies on the pixels on which the plot puts that frequency or gain.
void drawPlot(Picture& picture, const Box& plot) {
    const auto single = [](double x) { return static_cast<float>(x); };
    const Transform across(single(plot.x), single(plot.right()), 20, 20000, true);
    // Runs from the bottom edge to the top one, since y grows downwards while gain grows upwards.
    // The inverse of either transform leads from a value to its pixel.
    const Transform up(single(plot.bottom()), single(plot.y), -20, 20, false);
    const auto column = [&](int hz) {
        // Rounds to the nearest whole pixel, so that a line one pixel wide stays sharp. The extra
        // pixel of height makes the column reach across the row of -20 dB, which lies on the
        // plot's bottom edge.
        return Box{std::floor(across.inverse(single(hz)) + 0.5), plot.y, 1, plot.height + 1};
    };
    const auto row = [&](int dB) { return Box{plot.x, std::floor(up.inverse(single(dB)) + 0.5), plot.width + 1, 1}; };

    picture.box({10, plot.y - 12, kWidth - 20, plot.height + 35}, 4).fill(kScreen);
    for (int decade = 10; decade <= 10000; decade *= 10) {
        // Steps by the decade's own size: 20, 30 up to 90, then 100, 200 up to 900, and so on. The
        // first decade starts at 20 and the last stops at 20000, the ends of the axis.
        for (int hz = std::max(decade, 20); hz < 10 * decade && hz <= 20000; hz += decade)
            picture.box(column(hz)).fill(kFineGrid);
    }
    // Drawn after the fine grid, so these brighter lines cover the fine ones in the same columns.
    for (const int hz : {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000}) {
        Box line = column(hz);
        line.height += 7;
        picture.box(line).fill(kGrid);
        picture.text(hz < 1000 ? std::to_string(hz) : std::to_string(hz / 1000) + 'k', line.centreX(),
                     plot.bottom() + 19, kCentred, kScaleType, kScale);
    }
    for (const int dB : {-20, -10, 0, 10, 20}) {
        picture.box(row(dB)).fill(dB == 0 ? kUnityLine : kGrid);
        picture.text(signedText(dB), plot.x - 8, row(dB).y + 4, kFromRight, kScaleType, kScale);
    }
    picture.text("dB", plot.right() + 8, row(0).y + 4, kFromLeft, kScaleType, kScale);
    picture.text("Hz", plot.x - 13, plot.bottom() + 19, kFromRight, kScaleType, kScale);
}

void drawSlab(Picture& picture, const Layout& layout) {
    picture.box({0, 0, kWidth, kSlabHeight}).fill(kSlabTop, kSlabBottom, 0, kSlabHeight);

    // The mark: a bell on a flat line.
    for (double x = -11; x <= 11; x += 0.25)
        cairo_line_to(picture, 24 + x, 24.5 - 11 * std::exp(-x * x / 14));
    // Paints the path left by the loop, whose first cairo_line_to acts as a move because the path
    // was empty. The bell rises 11 pixels above 24.5 in its middle and is practically flat at both
    // ends, where the exponent is about -8.6.
    picture.stroke(kAccent, 1.6);
    picture.text("VANTOR", 43, 25, kFromLeft, {15, 3, true}, kBright);
    picture.text("MASTERING EQUALISER", kWidth - 12, 23, kFromRight, {8, 1}, kScale);
    drawPlot(picture, layout["TFPlot"]);
}

/// A hole in the gutter's tint, opaque from `top` to `bottom` and clear elsewhere.
void drawCard(Picture& picture, const Box& card, double top, double bottom) {
    cairo_save(picture);
    // Erases the tint under the whole card, including the parts that are to stay clear.
    cairo_set_operator(picture, CAIRO_OPERATOR_CLEAR);
    picture.box(card, 4).fill(kCard);
    // Adding gives clean rounded corners. Where the card covers half a pixel, clearing leaves half
    // the tint, and adding puts half the card's colour on top. Painting over in the usual way
    // would halve the tint a second time.
    cairo_set_operator(picture, CAIRO_OPERATOR_ADD);
    // Limits the card's paint to the opaque part, while its outline stays that of the full card,
    // so corners are rounded only where the two meet.
    cairo_clip(picture.box({card.x, top, card.width, bottom - top}));
    picture.box(card, 4).fill(kCard);
    // Brings back the normal operator and lifts the clip, which would otherwise affect all later
    // drawing.
    cairo_restore(picture);
}

/// The curve of a cut, falling to the left or to the right, where a mid band has its third knob.
void drawCutSymbol(Picture& picture, const Box& place, bool low) {
    const Box frame{place.x + 7, place.y + 10, place.width - 14, 24};
    picture.box(frame.grown(3, 3), 3).fill({kGutter.rgb, 0.07});
    for (double x = 0; x <= frame.width; x += 0.25) {
        // Runs from 2.1 octaves beyond the cut-off at the falling end to 3.4 octaves inside it at
        // the other.
        const double octavesBelow = 2.1 - 5.5 * (low ? x : frame.width - x) / frame.width;
        // The loss grows by about 12 dB for each octave, as 16 to the power of 1 is 12 dB. At the
        // cut-off itself it is 3 dB, or 2.4 pixels down.
        const double dB = 10 * std::log10(1 + std::pow(16, octavesBelow));
        // Points below the frame are left out, so the curve stops just above its lower edge. At
        // 2.1 octaves the loss is about 25 dB, or 20 pixels, which is already too low.
        if (const double y = frame.y + 5.5 + dB * 0.8; y < frame.bottom() - 1)
            cairo_line_to(picture, frame.x + x, y);
    }
    picture.stroke(kCaption, 1.4);
}

void drawBand(Picture& picture, const Layout& layout, const std::string& band) {
    const Box frequency = layout["Knob" + band + "Freq"], gain = layout["Knob" + band + "Gain"];
    // The third place continues the spacing of the first two: with knobs at 200 and 260 it lies at
    // 320. It is worked out rather than looked up, as the Low and High bands need it for the cut
    // symbol.
    const Box third{gain.x, 2 * gain.y - frequency.y, gain.width, gain.height};
    const Box onSwitch = layout[band + "On"];
    const Box card{frequency.x - 8, onSwitch.y - 1, frequency.width + 16, third.bottom() + 19 - onSwitch.y};
    const bool isMid = band.starts_with("Mid");
    // The strip of the switch stays clear, and so does the one of the cut's check box in the Low
    // and High bands. A mid band never asks for a cut control, since a missing name would throw.
    drawCard(picture, card, onSwitch.bottom() + 1, isMid ? card.bottom() : layout[band + "Cut"].y - 2);
    picture.box({card.x, onSwitch.bottom() + 1, card.width, 1}).fill(kGutter);

    const auto caption = [&](const char* text, const Box& knob) {
        picture.text(text, knob.centreX(), knob.y - 1, kCentred, kCaptionType, kCaption);
    };
    caption("FREQ", frequency);
    caption("GAIN", gain);
    if (isMid) {
        caption("WIDTH", third);
    } else {
        caption(band == "Low" ? "LOW CUT" : "HIGH CUT", third);
        drawCutSymbol(picture, third, band == "Low");
    }
}

void drawOutput(Picture& picture, const Box& fader) {
    const Box card{10, fader.y - 2, kWidth - 20, fader.height + 6};
    drawCard(picture, card, card.y, card.bottom());
    const double middle = fader.y + fader.height / 2;
    picture.text("OUTPUT", 16, middle + 3, kFromLeft, kCaptionType, kCaption);

    // Shorter than the fader by half a handle at each end, so that its ends match the centre of
    // the handle at its extreme positions.
    const Box track{fader.x + kFaderWidth / 2.0, middle - 2, fader.width - kFaderWidth, 4};
    for (int dB = -20; dB <= 20; dB += 5) {
        const double x = track.x + track.width * (dB + 20) / 40;
        // The mark at 0 dB is the longest, those at 10 and 20 dB either way are shorter, and the 5
        // dB steps between are the shortest.
        const double length = dB == 0 ? 7 : dB % 10 == 0 ? 5 : 3;
        // The mark at 0 dB is two pixels wide and starts one pixel further left, so that it
        // straddles its position.
        const Box upper{x - (dB == 0 ? 1 : 0), track.y - 3 - length, dB == 0 ? 2.0 : 1.0, length};
        picture.box(upper).box({upper.x, track.bottom() + 3, upper.width, length}).fill(kMark);
    }
    picture.box(track.grown(2, 0), 2).fill(kSlabTop);
}

Picture background(const Layout& layout) {
    Picture picture(kWidth, kHeight);
    // The tint comes first, because the cards cut their holes into it. The wells of the edit
    // fields come last, on top of the cards.
    picture.box({0, 0, kWidth, kHeight}).fill(kGutter);
    drawSlab(picture, layout);
    for (const char* band : {"Low", "Mid1", "Mid2", "Mid3", "High"})
        drawBand(picture, layout, band);
    drawOutput(picture, layout["FaderOutGain"]);

    for (const ControlRecord& control : layout.controls) {
        if (control.type != std::string_view("edit"))
            continue;
        const Box place = layout[control.name];
        const Box well{place.x - 6, place.y - 1, place.width + 10, place.height + 1};
        picture.box(well, 3).fill(kHairline);
        // One pixel smaller on each side than the well beneath, which leaves a thin rim of the
        // hairline colour.
        picture.box(well.grown(-1, -1), 2).fill(kField);
    }
    return picture;
}

// Stacks the 91 pictures of the knob from top to bottom, each 49 pixels high, from the lowest
// setting to the highest.
Picture knobStrip() {
    constexpr double kSweep = 0.75, kRadius = 17;
    Picture picture(kKnobSize, kKnobSize * kKnobPictures);
    for (int frame = 0; frame < kKnobPictures; ++frame) {
        const double x = kKnobSize / 2.0, y = kKnobSize * frame + 26.5;
        // Eleven marks spread over three quarters of a turn, 27 degrees apart. The first, the
        // middle and the last are longer.
        for (int mark = -5; mark <= 5; ++mark)
            picture.ray(x, y, kSweep * mark / 10, kRadius + 3, kRadius + (mark % 5 == 0 ? 6 : 4.5)).stroke(kMark, 1);
        // The discs overlap, so the shadow is darkest next to the knob and fades outwards in three
        // steps.
        for (const double spread : {2.0, 1.2, 0.4})
            picture.disc(x, y + 1.4, kRadius + spread).fill({0x000000, 0.07});
        picture.disc(x, y, kRadius).fill({0x596469}, {0x14191B}, y - kRadius, y + kRadius);
        picture.disc(x, y, kRadius - 1.6).fill({0x3A4449}, {0x232A2E}, y - kRadius, y + kRadius);
        // Frame 0 points 0.375 of a turn to the left of the top, frame 45 straight up, and frame
        // 90 as far to the right.
        picture.ray(x, y, kSweep * (frame / (kKnobPictures - 1.0) - 0.5), 6, kRadius - 3.2).stroke(kAccent, 2.2);
    }
    return picture;
}

Picture faderHandle() {
    Picture picture(kFaderWidth, kFaderHeight);
    // The margin of 2 pixels leaves room for the shadow, which reaches 1.2 pixels to each side and
    // 1.6 below.
    const Box cap{2, 2, kFaderWidth - 4, kFaderHeight - 4};
    for (const double spread : {1.2, 0.4})
        picture.box(Box{cap.x, cap.y + 1, cap.width, cap.height}.grown(spread, spread / 2), 4).fill({0x000000, 0.1});
    picture.box(cap, 3).fill({0x596469}, {0x14191B}, cap.y, cap.bottom());
    picture.box(cap.grown(-1, -1), 2).fill({0x3A4449}, {0x232A2E}, cap.y, cap.bottom());
    picture.box({cap.centreX() - 1, cap.y + 5, 2, cap.height - 10}, 1).fill(kAccent);
    return picture;
}

/// Fields are drawn opaque, so their rounded wells are part of the background.
Picture fieldBackground() {
    Picture picture(42, 12);
    picture.box({0, 0, 42, 12}).fill(kField);
    return picture;
}

} // namespace

// Reads ui.xml from the folder given, or from the current one, and writes the pictures beside it.
// The first failure ends the run with status 1, and pictures saved before it remain.
int main(int argc, char** argv) try {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    background(Layout(folder / "ui.xml")).save(folder / "background.png");
    knobStrip().save(folder / "knob.png");
    faderHandle().save(folder / "fader.png");
    fieldBackground().save(folder / "field.png");
    return 0;
} catch (const std::exception& error) {
    std::cerr << "vantor-draw: " << error.what() << '\n';
    return 1;
}
