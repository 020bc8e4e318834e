/*
 * Draws the background, then the lit part of the on bitmap over it, and stays dirty while the
 * shown level is above the real one.
 */
#include "platform/kit/CVuMeter.h"

#include <cmath>

void CVuMeter::draw(CDrawContext* context) {
    // A rise shows at once, but a fall from 0.8 to 0.3 shows 0.7 first.
    m_fShown = std::max(getFraction(), m_fShown - kDecreaseStep);
    drawBackground(context);
    if (m_pOnBitmap && m_nNbLed > 0) {
        const auto litLeds = static_cast<int>(std::lround(m_fShown * static_cast<float>(m_nNbLed)));
        CRect lit = m_size;
        if (m_nStyle & kHorizontal)
            lit.right = lit.left + m_pOnBitmap->getWidth() * litLeds / m_nNbLed;
        else
            lit.top += m_pOnBitmap->getHeight() * (m_nNbLed - litLeds) / m_nNbLed;
        // The offset skips as many bitmap rows as the top moved down, so the LEDs stay in place.
        m_pOnBitmap->draw(context, lit, {0, lit.top - m_size.top}, getTransparency());
    }
    setDirty(m_fShown > getFraction());
}
