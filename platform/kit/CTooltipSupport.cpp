/*
 * Times how long the pointer rests on a view and then shows that view's tooltip once.
 */
#include "platform/kit/CTooltipSupport.h"

#include "platform/system/Clock.h"

void CTooltipSupport::onHover(CView* view, CPoint where) {
    const bool entered = view != m_pView;
    if (entered) {
        dismiss();
        m_pView = view;
    }
    // Moves restart the wait only while it is running; after the tooltip was shown or dismissed,
    // another view must be entered first. A set m_restingSince therefore implies a non-null
    // m_pView.
    if (view && (entered || m_restingSince))
        m_restingSince = sys::tickCount();
    m_where = where;
}

void CTooltipSupport::dismiss() {
    m_restingSince.reset();
    m_pTooltip.reset();
}

void CTooltipSupport::idle() {
    if (!m_restingSince || sys::tickCount() - *m_restingSince < m_nDelayMs)
        return;
    m_restingSince.reset();
    constexpr int kBelowThePointer = 20;
    if (const std::string text = m_pView->getAttribute(kCViewTooltipAttribute); !text.empty())
        m_pTooltip = m_window.createTooltip({m_where.x, m_where.y + kBelowThePointer}, text);
}
