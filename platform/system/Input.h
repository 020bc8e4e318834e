#pragma once

namespace sys {

/// Mouse buttons and modifier keys, as the bits of an event's `buttons`.
enum InputBits : long {
    kLButton = 1 << 0,
    kMButton = 1 << 1,
    kRButton = 1 << 2,
    kShift = 1 << 3,
    kControl = 1 << 4,
    kAlt = 1 << 5,
    kInterrupted = 1 << 6, ///< With a release that the user did not make, as when the capture is lost.
    kAnyButton = kLButton | kMButton | kRButton,
};

enum class Key { kCharacter, kEnter, kEscape, kBackspace, kDelete, kLeft, kRight, kUp, kDown, kHome, kEnd };

struct KeyEvent {
    Key key = Key::kCharacter;
    char16_t character = 0; ///< With kCharacter.
    long modifiers = 0;
};

} // namespace sys
