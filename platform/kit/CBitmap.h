#pragma once

#include "platform/kit/CDrawContext.h"
#include "platform/kit/SharedPointer.h"

class CBitmap final : public CBaseObject {
public:
    /// Decodes the module's PNG resource. One that is missing or damaged gives a bitmap of no size.
    explicit CBitmap(int resourceId);
    explicit CBitmap(sys::Image image) : m_image(std::move(image)) {}

    int getWidth() const { return m_image.width; }
    int getHeight() const { return m_image.height; }
    /// Without its alpha channel a bitmap is opaque even when asked to blend.
    void setUseAlpha(bool useAlpha) { m_bUseAlpha = useAlpha; }

    /// Fills `rect` from the point `offset` of the bitmap.
    void draw(CDrawContext* context, const CRect& rect, CPoint offset = {}, bool blend = false) const {
        context->drawImage(m_image, rect, offset, blend && m_bUseAlpha);
    }

private:
    sys::Image m_image;
    bool m_bUseAlpha = true;
};
