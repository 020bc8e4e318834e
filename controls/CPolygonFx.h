#pragma once

#include "controls/CPolygon.h"
#include "dsp/Transform.h"

/// A polygon that also knows each point's place in its area from 0 to 1, rightwards and upwards, more finely than
/// a pixel.
class CPolygonFx final : public CPolygon {
public:
    CPolygonFx(const CRect& area, int capacity, int point0MaxX, int point4MinX, CColor lineColor, CColor handleColor,
               CColor highlightColor);

    void insertPoint(int index, CPoint point) override;
    void movePoint(int index, CPoint delta) override;
    /// Inner points only.
    void removePoint(int index) override;
    void setPoint(int index, CPoint point) override;

    /// Both are held within 0..1. Where the point's bounds cut the pixel off, the pair keeps what was asked for.
    void setNormalized(int index, float x, float y);
    void setNormalizedX(int index, float x) { setNormalized(index, x, pairOf(index).y); }
    void setNormalizedY(int index, float y) { setNormalized(index, pairOf(index).x, y); }
    void moveNormalized(int index, float dx, float dy) {
        setNormalized(index, pairOf(index).x + dx, pairOf(index).y + dy);
    }
    void getNormalized(int index, float* x, float* y) const;
    /// `x` held within the point's bounds.
    float limitNormalizedX(int index, float x) const;

private:
    struct Pair {
        float x = 0, y = 0;
    };

    Pair pairOf(int index) const { return isSlot(index) ? m_pairs[index] : Pair{}; }
    void followPixel(int index);

    Transform m_xTransform, m_yTransform;
    std::vector<Pair> m_pairs;
};
