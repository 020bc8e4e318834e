#pragma once

#include "platform/kit/CView.h"
#include "platform/system/Window.h"

/// Shows a view's tooltip once the pointer has rested on it. The frame drives it from its idle, so it needs no timer.
class CTooltipSupport {
public:
    CTooltipSupport(sys::Window& window, std::uint32_t delayMs) : m_window(window), m_nDelayMs(delayMs) {}

    /// `view` is what the pointer is over now, or null.
    void onHover(CView* view, CPoint where);
    /// Hides the tooltip until the pointer reaches another view.
    void dismiss();
    void idle();

private:
    sys::Window& m_window;
    const std::uint32_t m_nDelayMs;
    SharedPointer<CView> m_pView;
    CPoint m_where;
    std::optional<std::uint32_t> m_restingSince; ///< Empty when no tooltip is to come.
    std::unique_ptr<sys::Tooltip> m_pTooltip;
};
