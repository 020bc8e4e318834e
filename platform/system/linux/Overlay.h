#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/Window.h"
#include "platform/system/linux/CairoCanvas.h"

// X has no controls of its own, so the window draws them over its back buffer.
namespace sys {

class Overlay;

/// A window's overlays, lowest first. They share it, because they may outlive the window.
struct OverlayStack {
    std::vector<Overlay*> overlays;
    Overlay* pressed = nullptr;               ///< Gets the release of the left button.
    std::uint32_t pressTime = 0;              ///< Of the latest press in the window, in milliseconds.
    std::function<void(const Rect&)> present; ///< Empty once the window is gone.
};

class Overlay {
public:
    Overlay(std::shared_ptr<OverlayStack> stack, const Rect& rect);
    virtual ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    const Rect& rect() const { return m_rect; }
    virtual void draw(CairoCanvas& canvas) const = 0;

    /// Whether a press on it is its own, rather than the listener's.
    virtual bool takesClicks() const { return false; }
    virtual void onPress(Point /*where*/, CairoCanvas& /*metrics*/, WindowListener& /*listener*/) {}
    virtual void onRelease(Point /*where*/, void* /*window*/, WindowListener& /*listener*/) {}

protected:
    void redraw() const;
    std::uint32_t pressTime() const { return m_stack->pressTime; }

private:
    std::shared_ptr<OverlayStack> m_stack;
    Rect m_rect;
};

/// Its tooltip is left to the listener, which hears the pointer over overlays too.
std::unique_ptr<NativeButton> createButtonOverlay(std::shared_ptr<OverlayStack> stack, const ButtonOptions& options);
std::unique_ptr<TextEntry> createEntryOverlay(std::shared_ptr<OverlayStack> stack, const Rect& rect,
                                              const std::string& text, const Font& font);
/// Stays inside `bounds`.
std::unique_ptr<Tooltip> createTooltipOverlay(std::shared_ptr<OverlayStack> stack, CairoCanvas& metrics,
                                              const Rect& bounds, Point where, const std::string& text);

} // namespace sys
