/*
 * Draws and runs the buttons, text entry and tooltips that a Linux window shows on top of its back
 * buffer. A control joins the shared OverlayStack when built and leaves it when destroyed. A
 * change of state ends in redraw, which calls the stack's present callback, and the window answers
 * that by calling draw on the overlays in the area. Presses come from the window, which stores
 * pressTime in the stack beforehand, while keys come through sendKey.
 */
#include "platform/system/linux/Overlay.h"

#include <array>
#include <sstream>

#include "platform/system/CodePage.h"
#include "platform/system/Text.h"

namespace sys {
namespace {

constexpr Color kInk{20, 20, 20}, kFadedInk{150, 150, 150}, kEdge{128, 128, 128};
constexpr Color kPaper{255, 255, 255}, kPressed{208, 208, 208}, kSelection{178, 214, 255};

// Fills the whole rectangle with the edge colour and then all but its outer pixel with `fill`,
// which leaves a frame one pixel wide.
void drawBox(CairoCanvas& canvas, const Rect& rect, Color fill) {
    canvas.fillRect(rect, kEdge);
    canvas.fillRect(rect.inset(1), fill);
}

class ButtonOverlay final : public NativeButton, private Overlay {
public:
    ButtonOverlay(std::shared_ptr<OverlayStack> stack, const ButtonOptions& options)
        : Overlay(std::move(stack), options.rect),
          m_kind(options.kind),
          m_id(static_cast<std::uint16_t>(options.id)),
          m_caption(ansiToUtf8(options.caption)) {
        // Done here and not in the base constructor, because drawing needs the members above.
        redraw();
    }

    void setPushed(bool pushed) override { change(m_bPushed, pushed); }
    void setChecked(bool checked) override { change(m_bChecked, checked); }
    void setEnabled(bool enabled) override { change(m_bEnabled, enabled); }
    void setVisible(bool visible) override { change(m_bVisible, visible); }
    void repaint() override { redraw(); }
    void dropFocus() override {}

    // Few Linux systems have the Windows faces, and their default stand-in is too wide for the captions.
    void setFont(const char* /*face*/, int height, int /*width*/) override { change(m_font.size, height - 2); }

private:
    // Redraws even when the value stays the same.
    template <typename T>
    void change(T& state, T value) {
        state = value;
        redraw();
    }

    // A hidden or disabled button lets the press through to a lower overlay or to the listener.
    bool takesClicks() const override { return m_bVisible && m_bEnabled; }

    void onPress(Point, CairoCanvas&, WindowListener& listener) override {
        change(m_bHeld, true);
        // The listener comes last, since it may destroy this button in answer.
        listener.onFocusLost();
    }

    void onRelease(Point where, void* window, WindowListener& listener) override {
        change(m_bHeld, false);
        // Letting go outside the button cancels the click. The command carries the notification
        // code in its upper 16 bits and the button's id in the lower 16, the layout of
        // WM_COMMAND's wParam.
        if (rect().contains(where))
            listener.onNativeCommand(window, kCommandMessage, kButtonClicked << 16 | m_id, 0);
    }

    void draw(CairoCanvas& canvas) const override {
        // Nothing is drawn when hidden, so the back buffer that present has just copied shows in
        // its place.
        if (!m_bVisible)
            return;
        const Color ink = m_bEnabled ? kInk : kFadedInk;
        // m_bHeld follows the mouse and m_bPushed the program; either one gives the pressed look.
        const Color fill = m_bHeld || m_bPushed ? kPressed : kPaper;
        if (m_kind == ButtonOptions::Kind::kPush) {
            drawBox(canvas, rect(), fill);
            canvas.drawText(m_caption, rect(), m_font, ink, Alignment::kCenter, true);
            return;
        }

        constexpr int kMarkSize = 13, kGap = 4;
        // Centres the mark vertically: in a button 20 high it starts (20 - 13) / 2 = 3 pixels
        // below the top.
        const Rect mark =
            Rect::fromSize(rect().left, rect().top + (rect().height() - kMarkSize) / 2, kMarkSize, kMarkSize);
        canvas.fillRect(rect(), buttonFaceColor());
        if (m_kind == ButtonOptions::Kind::kCheckBox) {
            drawBox(canvas, mark, fill);
            const auto [x, y] = mark.topLeft();
            if (m_bChecked)
                canvas.strokePath(std::array<Point, 3>{{{x + 3, y + 6}, {x + 5, y + 9}, {x + 9, y + 3}}}, {ink, 2});
        } else {
            canvas.fillCircle(mark, kEdge);
            // Leaves a ring one pixel wide. The dot below, inset by 3, is 13 - 6 = 7 pixels
            // across.
            canvas.fillCircle(mark.inset(1), fill);
            if (m_bChecked)
                canvas.fillCircle(mark.inset(3), ink);
        }
        canvas.drawText(m_caption, {mark.right + kGap, mark.top, rect().right, mark.bottom}, m_font, ink,
                        Alignment::kLeft, true);
    }

    const ButtonOptions::Kind m_kind;
    const std::uint16_t m_id;
    const std::string m_caption;
    Font m_font{"Arial", 11};
    bool m_bPushed = false, m_bChecked = false, m_bHeld = false, m_bEnabled = true, m_bVisible = true;
};

/// The selection is all of the text or none of it.
class EntryOverlay final : public TextEntry, private Overlay {
public:
    // Starts with everything selected and the caret at the end, so the first typed character
    // replaces the text.
    EntryOverlay(std::shared_ptr<OverlayStack> stack, const Rect& rect, const std::string& text, const Font& font)
        : Overlay(std::move(stack), rect), m_text(toValidUtf8(text)), m_font(font), m_nCaret(m_text.size()) {
        redraw();
    }

    std::string getText() const override { return m_text; }

    void sendKey(const KeyEvent& event) override {
        const bool edits = event.key == Key::kCharacter || event.key == Key::kBackspace || event.key == Key::kDelete;
        // Removes the selection first and puts the caret at 0 in an empty text. Backspace and
        // Delete then find nothing more to erase, and a character goes in at the start.
        if (m_bSelected && edits)
            erase(0, m_text.size());

        if (event.key == Key::kCharacter) {
            std::string typed;
            appendUtf8(typed, event.character);
            m_text.insert(m_nCaret, typed);
            // The caret is a byte offset, not a count of characters: é takes two bytes and moves
            // it by 2.
            m_nCaret += typed.size();
        } else if (event.key == Key::kBackspace) {
            erase(before(m_nCaret), m_nCaret);
        } else if (event.key == Key::kDelete) {
            erase(m_nCaret, after(m_nCaret));
        } else if (event.key == Key::kHome || event.key == Key::kEnd) {
            m_nCaret = event.key == Key::kHome ? 0 : m_text.size();
        } else if (event.key == Key::kLeft || event.key == Key::kRight) {
            m_nCaret = event.key == Key::kLeft ? before(m_nCaret) : after(m_nCaret);
        }
        m_bSelected = false;
        redraw();
    }

private:
    // UTF-8 continuation bytes have the form 10xxxxxx. At the end of the text the string yields a
    // zero byte, which is not one, so `after` may test that position.
    bool isInsideCharacter(std::size_t at) const { return (m_text[at] & 0xC0) == 0x80; }

    // Gives the start of the preceding character, or 0 at the start of the text.
    std::size_t before(std::size_t at) const {
        while (at > 0 && isInsideCharacter(--at)) {
        }
        return at;
    }

    // Gives the start of the next character, or the size of the text at its end.
    std::size_t after(std::size_t at) const {
        while (at < m_text.size() && isInsideCharacter(++at)) {
        }
        return at;
    }

    void erase(std::size_t from, std::size_t to) {
        m_text.erase(from, to - from);
        m_nCaret = from;
    }

    /// The text is centred, and scrolls when that would hide the caret.
    int xOf(std::size_t at, CairoCanvas& canvas) const {
        const auto widthTo = [&](std::size_t end) { return canvas.textWidth(m_text.substr(0, end), m_font); };
        // Where the caret would be with the text centred. The next line moves it into the box and
        // shifts the text along. With a box from 0 to 100, text 140 wide and the caret at its end,
        // 50 - 70 + 140 = 120 becomes 99, and the text starts at 99 - 140 = -41.
        const int caret = rect().centre().x - widthTo(m_text.size()) / 2 + widthTo(m_nCaret);
        return std::max(rect().left, std::min(caret, rect().right - 1)) - widthTo(m_nCaret) + widthTo(at);
    }

    bool takesClicks() const override { return true; }

    void onPress(Point where, CairoCanvas& metrics, WindowListener&) override {
        constexpr std::uint32_t kDoubleClickMs = 500;
        // Ignores the second press of a double click that opened the entry, which would otherwise
        // drop the selection. The unsigned difference stays right when the millisecond counter
        // wraps round.
        if (pressTime() - m_nOpenedAt <= kDoubleClickMs)
            return;
        std::size_t at = 0;
        // Steps over each character whose middle lies left of the pointer. For one from 100 to
        // 108, a press at 105 gives 208 < 210 and the caret goes behind it. m_nCaret must not
        // change during the loop, because xOf scrolls by it.
        while (at < m_text.size() && xOf(at, metrics) + xOf(after(at), metrics) < 2 * where.x)
            at = after(at);
        m_nCaret = at;
        m_bSelected = false;
        redraw();
    }

    void draw(CairoCanvas& canvas) const override {
        // May reach beyond the box when the text is long; the clip set by the window cuts it off.
        const Rect text{xOf(0, canvas), rect().top, xOf(m_text.size(), canvas), rect().bottom};
        canvas.fillRect(rect(), kPaper);
        if (m_bSelected)
            canvas.fillRect(text, kSelection);
        else
            canvas.fillRect(Rect::fromSize(xOf(m_nCaret, canvas), text.top + 1, 1, text.height() - 2), kInk);
        canvas.drawText(m_text, text, m_font, kInk, Alignment::kLeft, true);
    }

    // Declared before m_nCaret, which is initialised from its size.
    std::string m_text;
    const Font m_font;
    const std::uint32_t m_nOpenedAt = pressTime();
    std::size_t m_nCaret;
    bool m_bSelected = true;
};

class TooltipOverlay final : public Tooltip, private Overlay {
public:
    static constexpr Font kFont{"Arial", 11};
    static constexpr int kLineHeight = 14, kMargin = 4;

    TooltipOverlay(std::shared_ptr<OverlayStack> stack, const Rect& rect, std::vector<std::string> lines)
        : Overlay(std::move(stack), rect), m_lines(std::move(lines)) {
        redraw();
    }

private:
    void draw(CairoCanvas& canvas) const override {
        drawBox(canvas, rect(), kPaper);
        Rect box = rect().inset(kMargin);
        for (const std::string& line : m_lines) {
            box.bottom = box.top + kLineHeight;
            canvas.drawText(line, box, kFont, kInk, Alignment::kLeft, true);
            box.top = box.bottom;
        }
    }

    const std::vector<std::string> m_lines;
};

} // namespace

void initNativeControls() {}

// Puts the overlay on top of the others but does not paint it: draw is still pure virtual at this
// point, so the derived constructors call redraw themselves.
Overlay::Overlay(std::shared_ptr<OverlayStack> stack, const Rect& rect) : m_stack(std::move(stack)), m_rect(rect) {
    m_stack->overlays.push_back(this);
}

Overlay::~Overlay() {
    // Has to leave the stack before the redraw below, which would otherwise call draw on an object
    // whose derived part is gone.
    std::erase(m_stack->overlays, this);
    // Keeps the coming release of the button from reaching a destroyed overlay.
    if (m_stack->pressed == this)
        m_stack->pressed = nullptr;
    redraw();
}

void Overlay::redraw() const {
    // Overlays that outlive their window find no callback here and do nothing.
    if (m_stack->present)
        m_stack->present(m_rect);
}

std::unique_ptr<NativeButton> createButtonOverlay(std::shared_ptr<OverlayStack> stack, const ButtonOptions& options) {
    return std::make_unique<ButtonOverlay>(std::move(stack), options);
}

std::unique_ptr<TextEntry> createEntryOverlay(std::shared_ptr<OverlayStack> stack, const Rect& rect,
                                              const std::string& text, const Font& font) {
    return std::make_unique<EntryOverlay>(std::move(stack), rect, text, font);
}

// Makes the box as wide as the widest line plus the margins. Two lines give a height of 2 * 14 + 2
// * 4 = 36; empty text has no lines and gives a box of 8 by 8.
std::unique_ptr<Tooltip> createTooltipOverlay(std::shared_ptr<OverlayStack> stack, CairoCanvas& metrics,
                                              const Rect& bounds, Point where, const std::string& text) {
    std::vector<std::string> lines;
    int width = 0;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line); lines.push_back(line))
        width = std::max(width, metrics.textWidth(line, TooltipOverlay::kFont));
    width += 2 * TooltipOverlay::kMargin;
    const int height = static_cast<int>(lines.size()) * TooltipOverlay::kLineHeight + 2 * TooltipOverlay::kMargin;

    // Moves the box back inside: with bounds from 0 to 200 and a width of 60, a pointer at 180
    // gives 140. A box wider than the bounds starts at their left edge.
    const int x = std::max(bounds.left, std::min(where.x, bounds.right - width));
    const int y = std::max(bounds.top, std::min(where.y, bounds.bottom - height));
    return std::make_unique<TooltipOverlay>(std::move(stack), Rect::fromSize(x, y, width, height), std::move(lines));
}

} // namespace sys
