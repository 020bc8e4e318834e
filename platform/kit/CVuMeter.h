#pragma once

#include "platform/kit/CControl.h"

/// A row of LEDs, lit from the left (kHorizontal) or from the bottom. It falls by a fixed step at every drawing.
class CVuMeter : public ViewClass<CVuMeter, CControl> {
public:
    static constexpr std::string_view kClassName = "CVuMeter";

    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int numLeds, long style)
        : ViewClass(size, nullptr, 0, offBitmap), m_pOnBitmap(onBitmap), m_nNbLed(numLeds), m_nStyle(style) {}

    void draw(CDrawContext* context) override;

private:
    static constexpr float kDecreaseStep = 0.1f;

    SharedPointer<CBitmap> m_pOnBitmap;
    const int m_nNbLed;
    const long m_nStyle;
    float m_fShown = 0;
};
