#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/kit/CBitmap.h"

class CFrame;

enum CMouseEventResult {
    kMouseEventNotHandled,
    kMouseEventHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
};

enum CViewAttributeID { kCViewTooltipAttribute };

/// A rectangle of the frame that draws itself and may take the mouse.
///
/// Painting: nothing is drawn when a view changes. It becomes dirty, and after an event or at the next idle the frame
/// repaints the dirty rectangles in its back buffer: the background, then every view that touches them in the order
/// in which they were added, then the modal view. `draw` ends by making the view clean, unless it wants to be drawn
/// again at every idle.
///
/// Events: a press goes to the modal view, or else to the topmost mouse-enabled view that it hits. A view that answers
/// kMouseEventHandled then gets every move, and exactly one onMouseUp, even when the capture is lost or the view or
/// the window goes away first; that one has kInterrupted. Other buttons are ignored meanwhile. Keys go to the view with
/// the focus.
class CView : public CBaseObject {
public:
    explicit CView(const CRect& size, CBitmap* background = nullptr) : m_size(size), m_pBackground(background) {}
    /// The copy is in no container.
    CView(const CView& other);

    virtual void draw(CDrawContext* context);
    virtual bool isDirty() const { return m_bDirty; }
    virtual void setDirty(bool dirty = true) { m_bDirty = dirty; }
    /// Adds what has to be repainted within `visible`.
    virtual void collectDirty(const CRect& visible, std::vector<CRect>& areas) const;

    virtual bool hitTest(CPoint where, long /*buttons*/) const { return m_size.contains(where); }
    virtual CMouseEventResult onMouseDown(CPoint /*where*/, long /*buttons*/) { return kMouseEventNotHandled; }
    virtual CMouseEventResult onMouseMoved(CPoint /*where*/, long /*buttons*/) { return kMouseEventNotHandled; }
    virtual CMouseEventResult onMouseUp(CPoint /*where*/, long /*buttons*/) { return kMouseEventNotHandled; }
    virtual bool onWheel(float /*distance*/, long /*buttons*/) { return false; }
    virtual bool onKeyDown(const sys::KeyEvent& /*event*/) { return false; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    /// Called by a container that gains or loses the view.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);

    virtual bool isTypeOf(std::string_view name) const { return name == "CView"; }
    virtual SharedPointer<CView> newCopy() const { return makeShared<CView>(*this); }

    /// Offers a native control's command. 0 means handled. `context` may be null.
    virtual int onCommand(CDrawContext* /*context*/, void* /*window*/, std::uint32_t /*message*/,
                          std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
        return 1;
    }

    const CRect& getViewSize() const { return m_size; }
    void setMouseEnabled(bool enabled) { m_bMouseEnabled = enabled; }
    bool getMouseEnabled() const { return m_bMouseEnabled; }
    /// A transparent view blends its bitmaps over what lies behind it.
    void setTransparency(bool transparent) { m_bTransparent = transparent; }
    bool getTransparency() const { return m_bTransparent; }
    void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return m_pBackground; }
    /// The point of the background bitmap that lies at the view's top left corner.
    void setBackOffset(CPoint offset) { m_backOffset = offset; }

    void setAttribute(CViewAttributeID id, std::string value) { m_attributes[id] = std::move(value); }
    std::string getAttribute(CViewAttributeID id) const;

    CView* getParentView() const { return m_pParent; }
    /// Null while the view is not in one.
    virtual CFrame* getFrame() { return m_pParent ? m_pParent->getFrame() : nullptr; }
    /// Whether this is `view` or lies inside it.
    bool isWithin(const CView* view) const { return this == view || (m_pParent && m_pParent->isWithin(view)); }
    /// Travels up to the frame just before `view` leaves it.
    virtual void onViewLeaving(CView* view);

protected:
    /// Draws the background bitmap, if there is one, from `rowOffset` pixels further down.
    void drawBackground(CDrawContext* context, int rowOffset = 0) const;

    CRect m_size;

private:
    SharedPointer<CBitmap> m_pBackground;
    CPoint m_backOffset;
    std::map<CViewAttributeID, std::string> m_attributes;
    CView* m_pParent = nullptr;
    bool m_bDirty = true;
    bool m_bMouseEnabled = true;
    bool m_bTransparent = false;
};

/// Derives `Self` from `Base` and gives it isTypeOf, from Self::kClassName, and newCopy.
template <typename Self, typename Base>
class ViewClass : public Base {
public:
    using Base::Base;

    bool isTypeOf(std::string_view name) const override { return name == Self::kClassName || Base::isTypeOf(name); }
    SharedPointer<CView> newCopy() const override { return makeShared<Self>(static_cast<const Self&>(*this)); }
};
