/*
 * Keeps child views in the order they were added, which is also the order of drawing, so the last
 * one lies on top and findView searches from the back. Views enter through addView and leave one
 * by one through removeView, which change the list and notify the view together. A dirty container
 * reports itself as a whole; otherwise its children report their own areas.
 */
#include "platform/kit/CViewContainer.h"

CViewContainer::CViewContainer(const CViewContainer& other) : ViewClass(other) {
    for (const auto& child : other.m_children)
        addView(child->newCopy());
}

// Children may outlive the container through other references, so each is told that it is gone.
CViewContainer::~CViewContainer() {
    for (const auto& child : m_children)
        child->removed(this);
}

bool CViewContainer::addView(const SharedPointer<CView>& view) {
    if (!view || view->getParentView())
        return false;
    m_children.push_back(view);
    view->attached(this);
    view->setDirty();
    return true;
}

void CViewContainer::removeView(CView* view) {
    if (!isChild(view))
        return;
    // The list may hold the last reference; without this one, erase could delete the view before
    // removed is called.
    const SharedPointer<CView> alive = view;
    onViewLeaving(view);
    std::erase(m_children, alive);
    view->removed(this);
    // The container turns dirty, not the view, because its background must fill the gap.
    setDirty();
}

void CViewContainer::removeAll() {
    while (!m_children.empty())
        removeView(m_children.back());
}

void CViewContainer::draw(CDrawContext* context) {
    drawBackgroundRect(context, context->getClipRect());
    for (const auto& child : m_children) {
        if (context->getClipRect().intersection(child->getViewSize()).isEmpty())
            continue;
        const ScopedClip clip(*context, child->getViewSize());
        child->draw(context);
    }
    setDirty(false);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect) const {
    const ScopedClip clip(*context, updateRect);
    const CBitmap* bitmap = getBackground();
    // An opaque container is filled black with or without a bitmap; a transparent one without a
    // bitmap gets no fill.
    if (bitmap && getTransparency()) {
        context->fillButtonFace(CRect::fromSize(m_size.left, m_size.top, bitmap->getWidth(), bitmap->getHeight()));
    } else if (!getTransparency()) {
        context->setFillColor(kBlackCColor);
        context->drawRect(m_size, kDrawFilled);
    }
    drawBackground(context);
}

void CViewContainer::collectDirty(const CRect& visible, std::vector<CRect>& areas) const {
    if (isDirty()) {
        CView::collectDirty(visible, areas);
        return;
    }
    for (const auto& child : m_children)
        child->collectDirty(visible.intersection(m_size), areas);
}

CView* CViewContainer::findView(const std::function<bool(const CView&)>& matches) const {
    const auto topmost =
        std::find_if(m_children.rbegin(), m_children.rend(), [&](CView* child) { return matches(*child); });
    if (topmost == m_children.rend())
        return nullptr;
    // A matching container passes on what it finds inside: if that is null, the views below it are
    // not tried.
    const auto* container = dynamic_cast<const CViewContainer*>(topmost->get());
    return container ? container->findView(matches) : topmost->get();
}
