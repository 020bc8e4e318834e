/*
 * Computes a straight line through two points, on log10 of y when the scale is logarithmic, so
 * that one slope serves both cases and the inverse undoes the same steps backwards.
 */
#include "dsp/Transform.h"

#include <cmath>

Transform::Transform(float x0, float x1, float y0, float y1, bool log) : m_bLog(log) {
    setRange(x0, x1, y0, y1);
}

void Transform::setRange(float x0, float x1, float y0, float y1) {
    if (m_bLog)
        setRangeLog(x0, x1, y0, y1);
    else
        setRangeLinear(x0, x1, y0, y1);
}

void Transform::setRangeLinear(float x0, float x1, float y0, float y1) {
    m_fX0 = x0;
    m_fY0 = y0;
    m_fSlope = (y1 - y0) / (x1 - x0);
}

void Transform::setRangeLog(float x0, float x1, float y0, float y1) {
    // For x from 0 to 1 and y from 20 to 20000 the slope is 3 decades, and x = 0.5 gives 10^(1.301
    // + 1.5), about 632.
    setRangeLinear(x0, x1, std::log10(y0), std::log10(y1));
}

float Transform::forwardLinear(float x) const {
    return (x - m_fX0) * m_fSlope + m_fY0;
}

float Transform::forwardLog(float x) const {
    return std::pow(10.0f, forwardLinear(x));
}

float Transform::inverseLinear(float y) const {
    return (y - m_fY0) / m_fSlope + m_fX0;
}

float Transform::inverseLog(float y) const {
    return inverseLinear(std::log10(y));
}
