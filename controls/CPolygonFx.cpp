/*
 * Keeps a pair of fractions of the area beside each pixel point of the base polygon. Pixel edits
 * run the base first and then read the resulting pixel back into the pair, while setNormalized
 * stores the pair first and derives the pixel from it. Inserting and removing shift the pairs as
 * the points shift, so that an index means the same in both.
 */
#include "controls/CPolygonFx.h"

#include "controls/Geometry.h"

CPolygonFx::CPolygonFx(const CRect& area, int capacity, int point0MaxX, int point4MinX, CColor lineColor,
                       CColor handleColor, CColor highlightColor)
    : CPolygon(area, capacity, point0MaxX, point4MinX, lineColor, handleColor, highlightColor),
      m_xTransform(static_cast<float>(area.left), static_cast<float>(area.right), 0, 1, false),
      m_yTransform(static_cast<float>(area.bottom), static_cast<float>(area.top), 0, 1, false),
      m_pairs(capacity) {}

void CPolygonFx::followPixel(int index) {
    const CPoint point = getPoint(index);
    if (isInUse(index))
        m_pairs[index] = {m_xTransform.forward(static_cast<float>(point.x)),
                          m_yTransform.forward(static_cast<float>(point.y))};
}

void CPolygonFx::insertPoint(int index, CPoint point) {
    if (!canInsertAt(index))
        return;
    CPolygon::insertPoint(index, point);
    // The count already includes the new point: inserting at 1 among 3 points moves pairs 1 and 2
    // to 2 and 3.
    std::shift_right(m_pairs.begin() + index, m_pairs.begin() + getNumPoints(), 1);
    followPixel(index);
}

void CPolygonFx::movePoint(int index, CPoint delta) {
    CPolygon::movePoint(index, delta);
    followPixel(index);
}

void CPolygonFx::removePoint(int index) {
    if (index <= 0 || index >= getNumPoints() - 1)
        return;
    // Has to run before the base lowers the count, which bounds the range.
    std::shift_left(m_pairs.begin() + index, m_pairs.begin() + getNumPoints(), 1);
    CPolygon::removePoint(index);
}

void CPolygonFx::setPoint(int index, CPoint point) {
    CPolygon::setPoint(index, point);
    followPixel(index);
}

void CPolygonFx::setNormalized(int index, float x, float y) {
    if (!isSlot(index))
        return;
    const Pair pair = m_pairs[index] = {clampToUnit(x), clampToUnit(y)};
    // Calls the base directly, because the override would read the rounded pixel back and lose the
    // pair's finer value.
    CPolygon::setPoint(index, {toPixel(m_xTransform.inverse(pair.x)), toPixel(m_yTransform.inverse(pair.y))});
}

void CPolygonFx::getNormalized(int index, float* x, float* y) const {
    if (!isSlot(index))
        return;
    *x = m_pairs[index].x;
    *y = m_pairs[index].y;
}

float CPolygonFx::limitNormalizedX(int index, float x) const {
    if (!isSlot(index))
        return x;
    const auto placeOf = [this](int column) { return m_xTransform.forward(static_cast<float>(column)); };
    // In an area from 0 to 200 with bounds from 50 to 150, 0.9 comes back as 0.75.
    return std::fmin(std::fmax(x, placeOf(boundsOf(index).left)), placeOf(boundsOf(index).right));
}
