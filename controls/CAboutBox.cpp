/*
 * Paints up to two captions, and only while the control's value is non-zero.
 */
#include "controls/CAboutBox.h"

#include "controls/Geometry.h"

void CAboutBox::draw(CDrawContext* context) {
    setDirty(false);
    if (m_fValue == 0)
        return;
    context->setFont(kNormalFont, 10);
    for (const AboutCaption* caption : {&m_caption1, &m_caption2}) {
        if (!caption->enabled)
            continue;
        context->setFontColor(caption->color);
        context->drawString(caption->text, caption->rect, caption->alignment);
    }
}

bool CAboutBox::hitTest(CPoint where, long buttons) const {
    // At 0, only the left button inside the rectangle or on its edge hits.
    return m_fValue != 0 || (isInsideOrOnEdge(where, m_size) && (buttons & kLButton));
}
