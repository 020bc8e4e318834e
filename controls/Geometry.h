#pragma once

#include <cmath>

#include "platform/kit/Types.h"

constexpr CPoint addPoints(CPoint a, CPoint b) {
    return {a.x + b.x, a.y + b.y};
}

constexpr CRect offsetRect(CRect r, CPoint p) {
    return {r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y};
}

/// All four edges count as inside.
constexpr void clampPointToRect(CPoint& p, const CRect& r) {
    p.x = std::min(std::max(p.x, r.left), r.right);
    p.y = std::min(std::max(p.y, r.top), r.bottom);
}

constexpr CRect squareAroundPoint(CPoint centre, int radius) {
    return offsetRect({-radius, -radius, radius, radius}, centre);
}

/// Whether `p` lies in `r`, all four edges included.
constexpr bool isInsideOrOnEdge(CPoint p, const CRect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

/// In whole pixels, rounded down.
inline int pointDistance(CPoint a, CPoint b) {
    const auto dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

/// The pixel of a coordinate that is not negative, halves rounded up.
inline int toPixel(float coordinate) {
    return static_cast<int>(std::trunc(coordinate + 0.5f));
}

/// Held within 0..1. NaN, which a logarithmic axis makes of a negative value, counts as 0.
inline float clampToUnit(float value) {
    return std::fmin(std::fmax(value, 0.0f), 1.0f);
}
