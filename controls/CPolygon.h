#pragma once

#include <optional>
#include <vector>

#include "platform/kit/CDrawContext.h"

/// The draggable handles of the response plot, in the layout of PlotHandle: a fixed number of points in an area,
/// each with bounds of its own. An index outside the points is ignored.
class CPolygon {
public:
    /// The Low handle stays left of `point0MaxX`, and the High handle right of `point4MinX`.
    CPolygon(const CRect& area, int capacity, int point0MaxX, int point4MinX, CColor lineColor, CColor handleColor,
             CColor highlightColor);
    CPolygon(const CPolygon&) = default;
    virtual ~CPolygon() = default;

    virtual void draw(CDrawContext* context) const;

    /// Makes `point` visible at `index`, unclamped. The points after it move up; their flags do not.
    virtual void insertPoint(int index, CPoint point);
    /// Clamps to the area, not to the point's bounds.
    virtual void movePoint(int index, CPoint delta);
    /// Two points always remain.
    virtual void removePoint(int index);
    /// Clamps to the point's bounds. An index beyond the count extends it.
    virtual void setPoint(int index, CPoint point);
    CPoint getPoint(int index) const { return isSlot(index) ? m_points[index] : CPoint{}; }
    int getNumPoints() const { return m_nNumPoints; }
    void getPoints(CPoint* points, int* count) const;
    void setPoints(const CPoint* points, int count);

    void highlightPoint(int index);
    void unhighlightPoint(int index);
    void clearHighlights();
    void setPointVisible(int index, bool visible);
    bool isPointVisible(int index) const { return isSlot(index) && m_slots[index].visible; }

    void setDrawHandles(bool draw) { m_bDrawHandles = draw; }
    void setDrawLines(bool draw) { m_bDrawLines = draw; }
    void setLineWidth(int width) { m_nLineWidth = width; }
    void setLineColor(CColor color) { m_lineColor = color; }
    void setHandleColor(CColor color) { m_handleColor = color; }

    /// The nearest visible point within 10 pixels, the first of equals; or -1.
    int findPoint(CPoint where) const;
    /// The first segment, counted from 1, that passes closer than `tolerance`; or -1. Horizontal and vertical segments
    /// are never found, and nothing is outside the area.
    int findSegment(CPoint where, int tolerance) const;

protected:
    bool isSlot(int index) const { return index >= 0 && index < std::ssize(m_slots); }
    bool isInUse(int index) const { return index >= 0 && index < m_nNumPoints; }
    const CRect& boundsOf(int index) const { return m_slots.at(index).bounds; }
    bool canInsertAt(int index) const { return isSlot(m_nNumPoints) && index >= 0 && index <= m_nNumPoints; }

private:
    struct Slot {
        CRect bounds;
        bool highlighted = false;
        bool visible = false;
    };

    CRect handleRect(int index) const;
    std::optional<CPoint> rasterizeSegment(int index, CPoint where) const;
    void drawBandwidth(CDrawContext* context, int band) const;
    void drawBandHandle(CDrawContext* context, int band) const;

    CColor m_lineColor, m_handleColor, m_highlightColor;
    CRect m_area;
    std::vector<CPoint> m_points;
    std::vector<Slot> m_slots;
    int m_nNumPoints = 0;
    int m_nLineWidth = 1;
    bool m_bDrawHandles = false;
    bool m_bDrawLines = false;
};
