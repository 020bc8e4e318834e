#pragma once

#include "platform/kit/CControl.h"

/// An LED meter that falls back with time and holds its peak. It stays dirty, so that it moves on at every idle.
class CVuMeterPH : public ViewClass<CVuMeterPH, CControl> {
public:
    static constexpr std::string_view kClassName = "CVuMeterPH";

    /// Lit from the left with kHorizontal, else from the right with kRight, else from the bottom. `numLeds` is at
    /// least 1; without `onBitmap` nothing is drawn.
    CVuMeterPH(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int numLeds, long style)
        : ViewClass(size, nullptr, 0),
          m_pOnBitmap(onBitmap),
          m_pOffBitmap(offBitmap),
          m_nNbLed(numLeds),
          m_nStyle(style) {}

    void setValue(float value) override { m_fValue = m_mapTable.empty() ? value : mapValue(value); }
    /// `pairs` holds output and input in turn, the inputs falling. Refused unless there are from one to `numLeds`.
    void setMappingTable(const float* pairs, int count);
    /// Interpolates in the table, and stays at its ends beyond them.
    float mapValue(float input) const;
    /// The factors by which level and peak fall in a second. An argument that is not above 0 takes its default.
    void setRelease(float levelFactor, float peakFactor, float holdSeconds);
    void setPeakHold(bool on);
    /// Kept for the meter's owner; this meter falls with time.
    void setDecreaseStepValue(float step) { m_fDecreaseStep = step; }
    float getDecreaseStepValue() const { return m_fDecreaseStep; }
    void reset();

    void draw(CDrawContext* context) override;
    void update(CDrawContext* context) { draw(context); }
    bool isDirty() const override { return m_pOnBitmap != nullptr; }
    /// Wall-clock time since the last call.
    virtual float getElapsedSeconds();

private:
    struct MapPoint {
        float output, input;
    };

    void advance(float seconds);
    bool isHorizontal() const { return m_nStyle & (kHorizontal | kRight); }
    int boundaryOf(float level) const;
    void drawSpan(CDrawContext* context, const CBitmap* bitmap, int from, int to) const;

    static constexpr float kDefaultRelease = 0.5f, kDefaultPeakRelease = 0.707f, kDefaultHoldTime = 1;

    // m_fOldValue holds the displayed level.
    SharedPointer<CBitmap> m_pOnBitmap, m_pOffBitmap;
    const int m_nNbLed;
    const long m_nStyle;
    std::vector<MapPoint> m_mapTable; ///< Empty: no mapping.
    bool m_bPeakHold = true;
    float m_fPeak = 0;
    float m_fHoldElapsed = 0;
    float m_fHoldTime = kDefaultHoldTime;
    float m_fRelease = kDefaultRelease, m_fPeakRelease = kDefaultPeakRelease;
    float m_fDecreaseStep = 1;
    std::uint32_t m_nLastClock = 0;
};
