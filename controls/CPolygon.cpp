/*
 * Keeps a row of points within an area, finds the point or segment near the pointer, and draws the
 * line and the band handles. Two arrays of the same fixed capacity work side by side: the first
 * m_nNumPoints entries of one are the points in use, and the other holds bounds, visibility and
 * highlight for each index. Inserting and removing shift the points but not the slots, so those
 * settings belong to an index and not to the point that happens to sit there.
 */
#include "controls/CPolygon.h"

#include "controls/Geometry.h"
#include "controls/PlotHandles.h"

CPolygon::CPolygon(const CRect& area, int capacity, int point0MaxX, int point4MinX, CColor lineColor,
                   CColor handleColor, CColor highlightColor)
    : m_lineColor(lineColor),
      m_handleColor(handleColor),
      m_highlightColor(highlightColor),
      m_area(area),
      m_points(capacity),
      m_slots(capacity, Slot{area}) {
    // The checks let a polygon have too little capacity for these handles.
    if (isSlot(kHandleLow))
        m_slots[kHandleLow].bounds.right = point0MaxX;
    if (isSlot(kHandleHigh))
        m_slots[kHandleHigh].bounds.left = point4MinX;
}

void CPolygon::insertPoint(int index, CPoint point) {
    if (!canInsertAt(index))
        return;
    // The count grows inside the call, so the range already includes the free place at the end.
    // Inserting at 1 among three points moves points 1 and 2 to 2 and 3.
    std::shift_right(m_points.begin() + index, m_points.begin() + ++m_nNumPoints, 1);
    m_points[index] = point;
    // The index that has just come into use may still carry an old highlight.
    unhighlightPoint(m_nNumPoints - 1);
    setPointVisible(index, true);
}

void CPolygon::movePoint(int index, CPoint delta) {
    if (!isInUse(index))
        return;
    m_points[index] = addPoints(m_points[index], delta);
    // Held to the whole area here, whereas setPoint holds a point to the bounds of its own slot.
    clampPointToRect(m_points[index], m_area);
}

void CPolygon::removePoint(int index) {
    // The last two points cannot be removed, so a line remains.
    if (m_nNumPoints <= 2 || !isInUse(index))
        return;
    unhighlightPoint(index);
    // The old count marks the end of the range, and only then drops by one.
    std::shift_left(m_points.begin() + index, m_points.begin() + m_nNumPoints--, 1);
}

void CPolygon::setPoint(int index, CPoint point) {
    if (!isSlot(index))
        return;
    // Setting a point past the end brings the ones before it into use too: index 4 with two points
    // in use makes five.
    m_nNumPoints = std::max(m_nNumPoints, index + 1);
    clampPointToRect(point, m_slots[index].bounds);
    m_points[index] = point;
}

// The caller's array must have room for all points in use.
void CPolygon::getPoints(CPoint* points, int* count) const {
    std::copy_n(m_points.begin(), m_nNumPoints, points);
    *count = m_nNumPoints;
}

void CPolygon::setPoints(const CPoint* points, int count) {
    if (count < 0 || count > std::ssize(m_points))
        return;
    // Copied as they are, without being held to the area.
    std::copy_n(points, count, m_points.begin());
    m_nNumPoints = count;
}

void CPolygon::highlightPoint(int index) {
    if (isSlot(index))
        m_slots[index].highlighted = true;
}

void CPolygon::unhighlightPoint(int index) {
    if (isSlot(index))
        m_slots[index].highlighted = false;
}

void CPolygon::clearHighlights() {
    for (Slot& slot : m_slots)
        slot.highlighted = false;
}

void CPolygon::setPointVisible(int index, bool visible) {
    if (isSlot(index))
        m_slots[index].visible = visible;
}

int CPolygon::findPoint(CPoint where) const {
    constexpr int kReach = 10;
    // Starting one above the reach lets a distance of exactly 10 count. On a tie the lower index
    // wins.
    int found = -1, best = kReach + 1;
    for (int index = 0; index < m_nNumPoints; ++index) {
        if (const int distance = pointDistance(where, m_points[index]); distance < best && isPointVisible(index)) {
            best = distance;
            found = index;
        }
    }
    return found;
}

/// The segment's pixel in the column of `where`, or in its row when the segment is steep.
std::optional<CPoint> CPolygon::rasterizeSegment(int index, CPoint where) const {
    const CPoint from = m_points[index], to = m_points[index + 1];
    const int dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 || dy == 0)
        return std::nullopt;
    // Multiplying before dividing keeps the integer result exact to the pixel: from (0, 0) to (10,
    // 4), column 5 gives 5 * 4 / 10 = row 2.
    const CPoint pixel = std::abs(dx) > std::abs(dy) ? CPoint{where.x, from.y + (where.x - from.x) * dy / dx}
                                                     : CPoint{from.x + (where.y - from.y) * dx / dy, where.y};
    return isInsideOrOnEdge(pixel, CRect{from.x, from.y, to.x, to.y}.ordered()) ? std::optional(pixel) : std::nullopt;
}

int CPolygon::findSegment(CPoint where, int tolerance) const {
    for (int index = 0; index + 1 < m_nNumPoints && isInsideOrOnEdge(where, m_area); ++index) {
        if (const auto pixel = rasterizeSegment(index, where); pixel && pointDistance(*pixel, where) < tolerance)
            return index + 1;
    }
    return -1;
}

CRect CPolygon::handleRect(int index) const {
    return squareAroundPoint(getPoint(index), isBandHandle(index) ? 3 : 2);
}

void CPolygon::draw(CDrawContext* context) const {
    if (m_bDrawLines) {
        context->setLineWidth(m_nLineWidth);
        context->setFrameColor(m_lineColor);
        context->drawPolygon(std::span(m_points).first(m_nNumPoints));
        // Set back so that the handles' outlines are not drawn with the polygon's width.
        context->setLineWidth(1);
    }
    if (!m_bDrawHandles)
        return;
    // Bandwidths come first, so that the band handles lie on top of the dashed lines.
    for (const int band : {kHandleMid1, kHandleMid2, kHandleMid3}) {
        if (isPointVisible(band))
            drawBandwidth(context, band);
    }
    for (int band = 0; band < kNumPlotBands; ++band) {
        if (isPointVisible(band))
            drawBandHandle(context, band);
    }
}

void CPolygon::drawBandwidth(CDrawContext* context, int band) const {
    const int lower = lowerHandleOf(band), upper = upperHandleOf(band);
    context->setFrameColor(kGreyCColor);
    context->setLineStyle(kLineOnOffDash);
    // The ends are pulled in by 2 pixels, the reach of the small squares, so the dashes stay out
    // of them.
    context->drawLine(addPoints(getPoint(lower), {2, 0}), addPoints(getPoint(upper), {-2, 0}));
    context->setLineStyle(kLineSolid);

    context->setFrameColor(m_handleColor);
    for (const int handle : {lower, upper})
        context->drawRect(handleRect(handle), kDrawStroked);
    context->setFrameColor(kBlackCColor);
    for (const int handle : {lower, upper})
        context->drawRect(handleRect(handle).inset(1), kDrawStroked);
    for (const int handle : {lower, upper})
        context->drawPoint(getPoint(handle), m_handleColor);
}

void CPolygon::drawBandHandle(CDrawContext* context, int band) const {
    constexpr const char* kLabels[kNumPlotBands] = {"Lo", "M1", "M2", "M3", "Hi"};
    // Relative to the handle's point: the label ends at its column and lies 3 to 12 pixels below
    // it.
    constexpr CRect kLabelBox{-15, 3, 0, 12};
    context->setFillColor(m_slots[band].highlighted ? m_highlightColor : m_handleColor);
    context->drawRect(handleRect(band), kDrawFilled);
    context->setFont(kNormalFontVerySmall);
    context->drawString(kLabels[band], offsetRect(kLabelBox, getPoint(band)));
}
