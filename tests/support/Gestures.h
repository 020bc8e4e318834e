#pragma once

#include <string_view>

#include "platform/kit/CFrame.h"

// Mouse and key events fed straight to a frame, and what it has drawn.
namespace test {

inline void click(const SharedPointer<CFrame>& frame, CPoint where, long buttons = kLButton) {
    frame->onPointerDown(where, buttons);
    frame->onPointerUp(where, buttons);
}

/// One pixel at a time.
inline void drag(const SharedPointer<CFrame>& frame, CPoint from, CPoint to, long modifiers = 0) {
    const auto towards = [](int at, int goal) { return at + (goal > at) - (goal < at); };
    frame->onPointerDown(from, kLButton | modifiers);
    while (from != to) {
        from = {towards(from.x, to.x), towards(from.y, to.y)};
        frame->onPointerMoved(from, kLButton | modifiers);
    }
    frame->onPointerUp(to, kLButton | modifiers);
}

inline void dragBy(const SharedPointer<CFrame>& frame, CPoint from, int right, int up, long modifiers = 0) {
    drag(frame, from, {from.x + right, from.y - up}, modifiers);
}

/// '\n' is Enter, '\x1b' Escape and '\b' Backspace.
inline void type(const SharedPointer<CFrame>& frame, std::string_view keys) {
    using enum sys::Key;
    for (const char c : keys)
        frame->onKey({c == '\n' ? kEnter : c == '\x1b' ? kEscape : c == '\b' ? kBackspace : kCharacter, char16_t(c)});
}

/// What a click on the native button with this tag sends.
inline void pressButton(const SharedPointer<CFrame>& frame, long tag) {
    frame->onNativeCommand(nullptr, sys::kCommandMessage, tag, 0);
}

/// As 0xRRGGBB.
inline std::uint32_t pixel(const sys::Image& image, CPoint where) {
    return image.pixels.at(where.y * image.width + where.x) & 0xFFFFFF;
}

inline std::uint32_t pixel(CFrame* frame, CPoint where) {
    frame->redraw();
    return pixel(frame->getBackBuffer(), where);
}

} // namespace test
