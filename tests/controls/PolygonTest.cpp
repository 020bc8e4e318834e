/*
 * Checks the polygon's point list, its hit tests and its drawing without a window. Points are kept
 * both as pixels and as normalised places, whose y runs upwards, so the tests compare the two
 * after each kind of change. Drawing goes to an image in memory whose pixels are then read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/CPolygonFx.h"
#include "tests/support/Gestures.h"

namespace {

struct Polygon : testing::Test {
    // The buffer holds 11 points, the polygon's capacity, and is then cut to the number reported.
    std::vector<CPoint> points() const {
        std::vector<CPoint> all(11);
        int count = 0;
        polygon.getPoints(all.data(), &count);
        all.resize(count);
        return all;
    }

    // Starts from -1, which is no valid place, so a call that writes nothing cannot pass for a
    // result.
    std::pair<float, float> normalized(int index) const {
        std::pair pair(-1.0f, -1.0f);
        polygon.getNormalized(index, &pair.first, &pair.second);
        return pair;
    }

    void insert(const std::vector<CPoint>& added) {
        for (const CPoint point : added)
            polygon.insertPoint(polygon.getNumPoints(), point);
    }

    // Room for 11 points; handles are drawn in green and highlighted ones in red.
    CPolygonFx polygon{{0, 0, 128, 64}, 11, 80, 40, {0, 0, 255}, kGreenCColor, {255, 0, 0}};
};

TEST_F(Polygon, InsertsRemovesAndMovesPointsWithTheirPlaces) {
    insert({{0, 0}, {128, 64}});
    polygon.insertPoint(1, {32, 16});
    polygon.insertPoint(1, {8, 8});
    // The first and last points cannot be removed, so 0 and 3 change nothing and 1 takes out {8,
    // 8}.
    for (const int index : {0, 3, 1})
        polygon.removePoint(index);
    // The move is relative: x becomes 32 + 32 = 64, and y, at 16 - 99, is held at 0.
    polygon.movePoint(1, {32, -99});
    EXPECT_EQ(points(), (std::vector<CPoint>{{0, 0}, {64, 0}, {128, 64}}));
    EXPECT_EQ(normalized(1), std::pair(0.5f, 1.0f));
    EXPECT_EQ(normalized(2), std::pair(1.0f, 0.0f));

    // Twenty more points are offered, but the list stops at its capacity.
    insert(std::vector<CPoint>(20));
    EXPECT_EQ(polygon.getNumPoints(), 11);
}

TEST_F(Polygon, IgnoresIndicesOutsideIt) {
    insert({{1, 1}, {2, 2}, {3, 3}});
    const std::vector<CPoint> before = points(), tooMany(12);
    // The upper index is 11 and not 3, because an index between the number of points and the
    // capacity may extend the polygon, as setNormalized does in the next test.
    for (const int index : {-1, 11}) {
        polygon.insertPoint(index, {});
        polygon.removePoint(index);
        polygon.movePoint(index, {1, 1});
        polygon.setPoint(index, {});
        polygon.setNormalizedX(index, 1);
        polygon.moveNormalized(index, 1, 1);
        polygon.highlightPoint(index);
        polygon.setPointVisible(index, true);
        polygon.setPoints(tooMany.data(), index < 0 ? -1 : 12);
        EXPECT_FALSE(polygon.isPointVisible(index));
    }
    EXPECT_EQ(points(), before);
}

// Places outside 0..1 are held at the nearest end, and a NaN still gives a definite pixel. Setting
// point 4 when there is only one makes the polygon five points long.
TEST_F(Polygon, HoldsThePixelInItsBoundsAndThePlaceInTheArea) {
    polygon.setNormalized(0, 1.5f, -0.2f);
    polygon.setNormalized(4, NAN, 0.5f);
    EXPECT_EQ(polygon.getNumPoints(), 5);
    EXPECT_EQ(polygon.getPoint(0), (CPoint{80, 64}));
    EXPECT_EQ(normalized(0), std::pair(1.0f, 0.0f));
    EXPECT_EQ(polygon.getPoint(4), (CPoint{40, 32}));
}

// The limit applies to each axis: {27, 28} is 7 and 8 away and counts, though the straight
// distance is 10.6. At {31, 20} the hidden point would be near enough but is skipped. Of two
// points in the same place the lower index wins.
TEST_F(Polygon, FindsTheNearestVisiblePointWithinTenPixels) {
    insert({{20, 20}, {60, 20}, {60, 20}, {22, 20}});
    polygon.setPointVisible(3, false);
    const std::pair<CPoint, int> cases[] = {{{27, 28}, 0}, {{31, 20}, -1}, {{22, 20}, 0}, {{61, 20}, 1}};
    for (const auto& [where, want] : cases)
        EXPECT_EQ(polygon.findPoint(where), want) << where.x;
}

// A segment has the number of its end point, and flat ones are not found. At x 20 the first
// segment lies at y 10, so 12 is near enough and 13, a full 3 away, is not. The steep third one is
// found at {86, 42}, which is 4.4 pixels off in height but only 1 sideways. {1, -1} is close to
// the first but outside the area.
TEST_F(Polygon, FindsSlantedSegmentsInsideTheArea) {
    const CPoint path[] = {{0, 0}, {40, 20}, {80, 20}, {90, 64}};
    polygon.setPoints(path, 4);
    const std::pair<CPoint, int> cases[] = {{{20, 12}, 1}, {{20, 13}, -1}, {{60, 20}, -1},
                                            {{86, 42}, 3}, {{41, 20}, -1}, {{1, -1}, -1}};
    for (const auto& [where, want] : cases)
        EXPECT_EQ(polygon.findSegment(where, 3), want) << where.x << ", " << where.y;
}

// Point 2 is hidden and point 0 highlighted. Lines are off in the first drawing, so {30, 10},
// between two points, stays black.
TEST_F(Polygon, DrawsOutlineHandlesAndSpans) {
    const CPoint places[] = {{10, 10}, {60, 10}, {60, 40}, {}, {}, {40, 25}, {80, 25}, {100, 50}, {120, 50}};
    insert({std::begin(places), std::end(places)});
    polygon.setPointVisible(2, false);
    polygon.highlightPoint(0);
    sys::Image image(128, 64);
    const auto canvas = sys::Canvas::create(image);
    CDrawContext context(*canvas, image.bounds());

    polygon.setDrawHandles(true);
    polygon.draw(&context);
    const std::pair<CPoint, std::uint32_t> cases[] = {
        {{10, 10}, 0xFF0000}, {{57, 7}, 0x00FF00},  {{38, 23}, 0x00FF00}, {{42, 27}, 0x00FF00},
        {{39, 25}, 0},        {{40, 25}, 0x00FF00}, {{100, 50}, 0},       {{30, 10}, 0},
    };
    for (const auto& [where, want] : cases)
        EXPECT_EQ(test::pixel(image, where), want) << where.x << ", " << where.y;
    // Eight pixels of row 25, between the points at x 40 and 80: half of them are painted, which
    // shows a dashed line.
    const auto span = std::span(image.pixels).subspan(25 * 128 + 66, 8);
    EXPECT_EQ(std::ranges::count(span, 0xFF7F7F7F), 4) << "dashes";

    polygon.clearHighlights();
    polygon.setHandleColor({1, 2, 3});
    polygon.setDrawLines(true);
    polygon.setLineWidth(3);
    polygon.setLineColor({9, 9, 9});
    polygon.draw(&context);
    EXPECT_EQ(test::pixel(image, {10, 10}), 0x010203u);
    // One pixel below the line at y 10, so it is painted only if the width of 3 is used.
    EXPECT_EQ(test::pixel(image, {30, 11}), 0x090909u);
}

} // namespace
