/*
 * Supplies the default behaviour of a view: painting its background, reporting its dirty area and
 * keeping the link to its parent. Through that link, news of a leaving view climbs to the root.
 */
#include "platform/kit/CView.h"

// The parent link and the dirty flag keep their initial values, so a copy starts unattached and
// due for painting.
CView::CView(const CView& other)
    : CBaseObject(other),
      m_size(other.m_size),
      m_pBackground(other.m_pBackground),
      m_backOffset(other.m_backOffset),
      m_attributes(other.m_attributes),
      m_bMouseEnabled(other.m_bMouseEnabled),
      m_bTransparent(other.m_bTransparent) {}

void CView::draw(CDrawContext* context) {
    drawBackground(context);
    setDirty(false);
}

void CView::drawBackground(CDrawContext* context, int rowOffset) const {
    // A larger row offset selects a lower part of the bitmap, which is how a film strip shows one
    // of its pictures.
    if (m_pBackground)
        m_pBackground->draw(context, m_size, {m_backOffset.x, m_backOffset.y + rowOffset}, m_bTransparent);
}

void CView::collectDirty(const CRect& visible, std::vector<CRect>& areas) const {
    if (const CRect area = m_size.intersection(visible); isDirty() && !area.isEmpty())
        areas.push_back(area);
}

bool CView::attached(CView* parent) {
    m_pParent = parent;
    return true;
}

bool CView::removed(CView* /*parent*/) {
    m_pParent = nullptr;
    return true;
}

void CView::onViewLeaving(CView* view) {
    if (m_pParent)
        m_pParent->onViewLeaving(view);
}

void CView::setBackground(CBitmap* background) {
    m_pBackground = background;
    setDirty();
}

std::string CView::getAttribute(CViewAttributeID id) const {
    // Searches without inserting, so asking for a missing attribute leaves the map unchanged.
    const auto found = m_attributes.find(id);
    return found != m_attributes.end() ? found->second : "";
}
