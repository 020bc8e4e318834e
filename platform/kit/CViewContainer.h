#pragma once

#include <functional>
#include <vector>

#include "platform/kit/CView.h"

/// Holds views and clips them to its own rectangle.
class CViewContainer : public ViewClass<CViewContainer, CView> {
public:
    static constexpr std::string_view kClassName = "CViewContainer";

    explicit CViewContainer(const CRect& size, CBitmap* background = nullptr) : ViewClass(size, background) {}
    /// Copies the children too.
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    /// Refuses a view that is in a container already.
    bool addView(const SharedPointer<CView>& view);
    void removeView(CView* view);
    void removeAll();
    bool isChild(const CView* view) const { return view && view->getParentView() == this; }

    void draw(CDrawContext* context) override;
    void collectDirty(const CRect& visible, std::vector<CRect>& areas) const override;

protected:
    /// The background bitmap, over the button-face colour when the container is transparent. Without a bitmap, black
    /// or nothing.
    void drawBackgroundRect(CDrawContext* context, const CRect& updateRect) const;
    /// The topmost view that `matches`, looking inside the containers that do.
    CView* findView(const std::function<bool(const CView&)>& matches) const;

    std::vector<SharedPointer<CView>> m_children;
};
