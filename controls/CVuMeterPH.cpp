/*
 * Draws a level as a lit and an unlit bitmap span that meet at a whole number of LEDs. A draw
 * measures the time since the last one, lets advance move the displayed level and the peak, and
 * only then turns both into pixels with boundaryOf. setValue merely leaves a target in m_fValue:
 * rises show at the next draw, falls take time.
 */
#include "controls/CVuMeterPH.h"

#include <cmath>

#include "platform/system/Clock.h"

void CVuMeterPH::setMappingTable(const float* pairs, int count) {
    if (count < 1 || count > m_nNbLed)
        return;
    m_mapTable.resize(count);
    for (MapPoint& point : m_mapTable) {
        point = {pairs[0], pairs[1]};
        pairs += 2;
    }
}

float CVuMeterPH::mapValue(float input) const {
    if (m_mapTable.empty())
        return input;
    if (input >= m_mapTable.front().input)
        return m_mapTable.front().output;
    // Stops at the first pair below the input. The pair before it is at or above the input, so the
    // divisor is positive. Between inputs -10 and -40 with outputs 0.5 and 0, an input of -25
    // gives 0.25.
    for (std::size_t i = 1; i < m_mapTable.size(); ++i) {
        const MapPoint above = m_mapTable[i - 1], below = m_mapTable[i];
        if (input > below.input)
            return below.output + (input - below.input) * (above.output - below.output) / (above.input - below.input);
    }
    return m_mapTable.back().output;
}

void CVuMeterPH::setRelease(float levelFactor, float peakFactor, float holdSeconds) {
    m_fRelease = levelFactor > 0 ? levelFactor : kDefaultRelease;
    m_fPeakRelease = peakFactor > 0 ? peakFactor : kDefaultPeakRelease;
    m_fHoldTime = holdSeconds > 0 ? holdSeconds : kDefaultHoldTime;
}

void CVuMeterPH::setPeakHold(bool on) {
    m_bPeakHold = on;
    // Without hold, advance leaves the peak alone, so a value kept here would leave its marker on
    // screen.
    m_fPeak = 0;
}

void CVuMeterPH::reset() {
    m_fValue = m_fOldValue = m_fPeak = m_fHoldElapsed = 0;
    m_nLastClock = 0;
}

float CVuMeterPH::getElapsedSeconds() {
    const std::uint32_t now = sys::tickCount();
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32 ticks,
    // or 0.032 seconds.
    return static_cast<float>(now - std::exchange(m_nLastClock, now)) * 0.001f;
}

void CVuMeterPH::advance(float seconds) {
    const float level = bounceValue(m_fValue);
    if (m_bPeakHold) {
        if (m_fHoldElapsed > m_fHoldTime)
            m_fPeak *= std::pow(m_fPeakRelease, seconds);
        m_fHoldElapsed = level > m_fPeak ? 0 : m_fHoldElapsed + seconds;
        m_fPeak = std::max(m_fPeak, level);
    }
    // The power of the elapsed time makes the fall independent of how often the meter is drawn: at
    // factor 0.5, two steps of half a second halve the level just as a single second does.
    m_fOldValue = m_fOldValue > level ? std::max(level, m_fOldValue * std::pow(m_fRelease, seconds)) : level;
}

/// Where the lit and the unlit LEDs meet at this level, in pixels from the left or from the top.
int CVuMeterPH::boundaryOf(float level) const {
    const auto leds = static_cast<float>(m_nNbLed);
    // With 10 LEDs lit from the left, level 0.52 gives 5.7, cut to 5, which is pixel 100 of 200.
    // In the other styles the unlit LEDs come first and are counted instead.
    const float before = std::trunc((m_nStyle & kHorizontal ? level : m_fMax - level) * leds + 0.5f);
    const int extent = isHorizontal() ? m_pOnBitmap->getWidth() : m_pOnBitmap->getHeight();
    return static_cast<int>(before * static_cast<float>(extent) / leds);
}

void CVuMeterPH::drawSpan(CDrawContext* context, const CBitmap* bitmap, int from, int to) const {
    const auto [left, top, right, bottom] = m_size.ordered();
    if (bitmap && isHorizontal())
        bitmap->draw(context, {left + from, top, left + to, bottom}, {from, 0}, getTransparency());
    else if (bitmap)
        bitmap->draw(context, {left, top + from, right, top + to}, {0, from}, getTransparency());
}

void CVuMeterPH::draw(CDrawContext* context) {
    constexpr int kPeakWidth = 2;
    if (!m_pOnBitmap)
        return;
    advance(getElapsedSeconds());

    const bool litFirst = m_nStyle & kHorizontal;
    const int boundary = boundaryOf(m_fOldValue);
    const int end = isHorizontal() ? m_size.ordered().width() : m_size.ordered().height();
    drawSpan(context, litFirst ? m_pOnBitmap : m_pOffBitmap, 0, boundary);
    drawSpan(context, litFirst ? m_pOffBitmap : m_pOnBitmap, boundary, end);
    if (m_fPeak > 1e-9f) {
        // Puts the marker on the lit side of the peak's boundary.
        const int from = boundaryOf(m_fPeak) - (litFirst ? kPeakWidth : 0);
        drawSpan(context, m_pOnBitmap, from, from + kPeakWidth);
    }
}
