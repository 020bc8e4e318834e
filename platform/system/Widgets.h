#pragma once

#include <string>

#include "platform/system/Graphics.h"
#include "platform/system/Input.h"

// The controls that the system draws over a Window. Each disappears with its object, and may outlive the window.
namespace sys {

struct ButtonOptions {
    enum class Kind { kPush, kCheckBox, kRadio };

    Rect rect;
    Kind kind = Kind::kPush;
    long id = 0;         ///< Its low 16 bits name the button in the commands that it sends.
    std::string caption; ///< In the ANSI code page.
    std::string tooltip; ///< UTF-8.
};

/// A click only sends a command: the button shows no state that it is not given. It takes no keys.
class NativeButton {
public:
    virtual ~NativeButton() = default;

    virtual void setPushed(bool pushed) = 0;
    virtual void setChecked(bool checked) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setVisible(bool visible) = 0;
    /// `height` is that of a line of text; `width` 0 is the face's own.
    virtual void setFont(const char* face, int height, int width) = 0;
    virtual void repaint() = 0;
    /// Hands the keyboard focus to the window, which passes keys on to the host.
    virtual void dropFocus() = 0;
};

/// A line of editable text that opens with the focus and with its text selected. The second half of a double click
/// leaves it so. Enter, Escape and a loss of focus go to the window's listener.
class TextEntry {
public:
    virtual ~TextEntry() = default;

    /// UTF-8.
    virtual std::string getText() const = 0;
    /// For a key that reached the window instead of the entry.
    virtual void sendKey(const KeyEvent& event) = 0;
};

class Tooltip {
public:
    virtual ~Tooltip() = default;
};

/// Loads what the system needs for these controls.
void initNativeControls();

} // namespace sys
