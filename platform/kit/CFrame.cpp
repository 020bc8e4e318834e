/*
 * Runs an editor's window: events go to one view at a time, and what they change is repainted
 * through a back buffer. A press picks the view, which gets the moves and the release until
 * endDrag lets it go; keys go to the focus view. Handlers may close the frame or remove views
 * midway, so event code that calls them holds an EventScope and local references. After close
 * there is no editor, and redraw and beginEdit do nothing.
 */
#include "platform/kit/CFrame.h"

/// Keeps the frame alive through one event.
class CFrame::EventScope {
public:
    explicit EventScope(CFrame* frame) : m_pFrame(frame) { ++m_pFrame->m_nOpenEvents; }
    // The body runs before m_pFrame is released, so the count can still be lowered when this is
    // the last reference.
    ~EventScope() { --m_pFrame->m_nOpenEvents; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    const SharedPointer<CFrame> m_pFrame;
};

SharedPointer<CFrame> CFrame::create(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor) {
    SharedPointer<CFrame> frame = new CFrame(editor);
    frame->m_pWindow = sys::Window::create(parentWindow, size.width(), size.height(), *frame);
    if (!frame->m_pWindow)
        return nullptr;
    frame->setSize(size.width(), size.height());
    return frame;
}

void CFrame::close() {
    const EventScope scope(this);
    // Drag, focus and open edits are wound up while m_pEditor is still set, since endEdit reports
    // through it.
    endDrag();
    setFocusView(nullptr);
    while (!m_openEdits.empty())
        endEdit(m_openEdits.back());
    m_pEditor = nullptr;
    m_pTooltips.reset();
    setModalView(nullptr);
    removeAll();
}

void CFrame::setSize(int width, int height) {
    m_size = {0, 0, width, height};
    setDirty();
    if (m_pCanvas && m_size == m_backBuffer.bounds())
        return;
    // The canvas draws into the back buffer, so it goes before the buffer is replaced and is then
    // made anew.
    m_pCanvas.reset();
    m_backBuffer = sys::Image(width, height);
    m_pCanvas = sys::Canvas::create(m_backBuffer);
    m_pWindow->setSize(width, height);
}

bool CFrame::setModalView(CView* view) {
    if (view && m_pModalView)
        return false;
    m_pModalView = view;
    setDirty();
    return true;
}

/// Comes before everything that opens or commits an entry, so that it does not matter when the next idle is.
void CFrame::cancelStaleEntry() {
    if (m_pEditor && m_pEditor->takeEntryCancellation() && m_pFocusView)
        m_pFocusView->onKeyDown({sys::Key::kEscape});
}

void CFrame::setFocusView(CView* view) {
    cancelStaleEntry();
    if (const SharedPointer<CView> old = std::exchange(m_pFocusView, view); old && old != view)
        old->looseFocus();
    // looseFocus may itself have moved the focus, in which case this view no longer gets it.
    if (view && view == m_pFocusView)
        view->takeFocus();
}

void CFrame::onViewLeaving(CView* view) {
    // isWithin also catches a dragged, focused or modal view deeper inside the leaving one.
    if (m_pDragView && m_pDragView->isWithin(view))
        endDrag();
    if (m_pFocusView && m_pFocusView->isWithin(view))
        setFocusView(nullptr);
    if (m_pModalView && m_pModalView->isWithin(view))
        setModalView(nullptr);
    hover(nullptr);
}

void CFrame::beginEdit(long tag) {
    if (!m_pEditor)
        return;
    m_openEdits.push_back(tag);
    m_pEditor->beginEdit(tag);
}

void CFrame::endEdit(long tag) {
    const auto open = std::ranges::find(m_openEdits, tag);
    // Covers a gesture begun without an editor or already ended by close. An entry found also
    // means that m_pEditor is set, as close empties the list before clearing it.
    if (open == m_openEdits.end())
        return;
    m_openEdits.erase(open);
    m_pEditor->endEdit(tag);
}

void CFrame::idle() {
    const EventScope scope(this);
    if (m_nOpenEvents == 1) // inside an event, the next one has to wait its turn
        m_pWindow->pumpEvents();
    cancelStaleEntry();
    if (m_pTooltips)
        m_pTooltips->idle();
    redraw();
}

void CFrame::redraw() {
    if (!m_pEditor)
        return;
    std::vector<CRect> areas;
    collectDirty(m_size, areas);
    for (const CRect& area : areas) {
        CDrawContext context(*m_pCanvas, area);
        draw(&context);
        if (m_pModalView)
            m_pModalView->draw(&context);
        m_pWindow->present(area);
    }
}

SharedPointer<CView> CFrame::mouseTarget(CPoint where, long buttons) const {
    // A press outside the modal view finds nothing, and the views beneath stay out of reach.
    if (m_pModalView)
        return m_pModalView->hitTest(where, buttons) ? m_pModalView : nullptr;
    return findView([&](const CView& view) { return view.getMouseEnabled() && view.hitTest(where, buttons); });
}

void CFrame::hover(CView* view) {
    if (m_pTooltips)
        m_pTooltips->onHover(view, m_pointer);
}

void CFrame::dismissTooltip() {
    if (m_pTooltips)
        m_pTooltips->dismiss();
}

void CFrame::endDrag(long modifiers) {
    // Both members are emptied before the call, so that an endDrag from within onMouseUp finds
    // nothing and the view gets one release.
    const long button = std::exchange(m_nDragButton, 0);
    if (const SharedPointer<CView> view = std::exchange(m_pDragView, nullptr))
        view->onMouseUp(m_pointer, button | modifiers);
}

void CFrame::onPointerDown(CPoint where, long buttons) {
    if (m_pDragView)
        return;
    const EventScope scope(this);
    m_pointer = where;
    // Set before the focus moves: a capture lost meanwhile clears it through endDrag, which the
    // test below detects.
    m_nDragButton = buttons & kAnyButton;
    dismissTooltip();
    setFocusView(nullptr);
    if (m_nDragButton == 0) // that committed a text, and the host answered by taking the capture
        return;
    m_pWindow->takeFocus();

    // The view counts as dragged from the start, so that it gets its onMouseUp if the press itself ends the frame.
    const SharedPointer<CView> view = m_pDragView = mouseTarget(where, buttons);
    if (view && view->onMouseDown(where, buttons) != kMouseEventHandled)
        m_pDragView = nullptr;
    redraw();
}

void CFrame::onPointerMoved(CPoint where, long buttons) {
    const EventScope scope(this);
    if (!(buttons & m_nDragButton)) // the release went elsewhere
        endDrag();
    // Updated only now, so that a drag ended above is released at the last point known.
    m_pointer = where;
    const SharedPointer<CView> view = m_pDragView;
    if (!view) {
        const auto isUnderPointer = [where](const CView& other) { return other.getViewSize().contains(where); };
        hover(m_pModalView ? nullptr : findView(isUnderPointer));
        return;
    }
    view->onMouseMoved(where, buttons);
    redraw();
    if (m_pEditor)
        m_pEditor->doIdleStuff();
}

void CFrame::onPointerUp(CPoint where, long buttons) {
    // Without a drag the mask is 0 and this returns at once; releasing another button leaves the
    // drag running.
    if (!(buttons & m_nDragButton))
        return;
    const EventScope scope(this);
    m_pointer = where;
    endDrag(buttons & ~kAnyButton);
    redraw();
}

void CFrame::onPointerLeft() {
    hover(nullptr);
}

void CFrame::onCaptureLost() {
    const EventScope scope(this);
    endDrag();
}

bool CFrame::onPointerWheel(CPoint where, float distance, long buttons) {
    const EventScope scope(this);
    const SharedPointer<CView> view = m_pDragView ? nullptr : mouseTarget(where, buttons);
    const bool used = view && view->onWheel(distance, buttons);
    dismissTooltip();
    redraw();
    return used;
}

bool CFrame::onWheel(float distance, long buttons) {
    // The caller gives no position, so the window is asked for the pointer's; without one the
    // wheel goes unused.
    const std::optional<CPoint> where = m_pWindow->getPointerPosition();
    return where && onPointerWheel(*where, distance, buttons);
}

bool CFrame::onKey(const sys::KeyEvent& event) {
    const EventScope scope(this);
    cancelStaleEntry();
    const SharedPointer<CView> view = m_pFocusView;
    const bool used = view && view->onKeyDown(event);
    redraw();
    return used;
}

void CFrame::onFocusLost() {
    const EventScope scope(this);
    setFocusView(nullptr);
    dismissTooltip();
}

void CFrame::onNativeCommand(void* window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const EventScope scope(this);
    CDrawContext context(*m_pCanvas, m_size);
    onCommand(&context, window, message, wParam, lParam);
}

int CFrame::onCommand(CDrawContext* context, void* window, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) {
    // Walks a copy, so that a command may add or remove views. The first child to answer 0 ends
    // the search.
    for (const auto& child : std::vector(m_children)) {
        if (child->getMouseEnabled() && child->onCommand(context, window, message, wParam, lParam) == 0)
            break;
    }
    return 0;
}
