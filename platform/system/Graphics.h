/*
 * Plain value types for geometry, colours and pixels, with the arithmetic that drawing code
 * shares. Intersecting rectangles that do not meet gives a reversed one instead of an error, and
 * isEmpty recognises it, so code can intersect first and then test or simply loop. An Image owns
 * its pixels, and its rows follow each other without padding.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sys {

struct Point {
    int x = 0, y = 0;

    bool operator==(const Point&) const = default;
};

/// Covers the pixels from (left, top) up to, but without, (right, bottom).
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Rect fromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Point topLeft() const { return {left, top}; }
    // For an odd size this is the middle pixel: a width of 5 gives left + 2.
    constexpr Point centre() const { return {left + width() / 2, top + height() / 2}; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // A margin of more than half the size reverses the edges, which isEmpty reports.
    constexpr Rect inset(int margin) const { return {left + margin, top + margin, right - margin, bottom - margin}; }
    constexpr Rect ordered() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    // {0, 0, 10, 10} and {20, 0, 30, 10} give {20, 0, 10, 10}, whose width is -10.
    constexpr Rect intersection(const Rect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    bool operator==(const Rect&) const = default;
};

struct Color {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;

    bool operator==(const Color&) const = default;
};

struct Font {
    const char* face;
    int size; ///< The height of the em, in pixels.
};

enum class Alignment { kLeft, kCenter, kRight };

/// Pixels as 0xAARRGGBB with premultiplied alpha, row after row from the top.
struct Image {
    Image() = default;
    // The cast comes before the product, which might overflow an int. Pixels start at 0, fully
    // transparent.
    Image(int columns, int rows) : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows) {}

    Rect bounds() const { return {0, 0, width, height}; }
    // The row is not checked, and the pointer holds only until the pixels are reallocated.
    std::uint32_t* row(int y) { return pixels.data() + std::ptrdiff_t{y} * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + std::ptrdiff_t{y} * width; }

    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

/// All four channels times `factor` / 255.
constexpr std::uint32_t scalePixel(std::uint32_t pixel, std::uint32_t factor) {
    // Adding 127 rounds to the nearest: 255 with factor 128 gives 32767 / 255 = 128. A factor
    // above 255 could spill into the next channel.
    const auto scaled = [=](int shift) { return ((pixel >> shift & 0xFF) * factor + 127) / 255 << shift; };
    return scaled(24) | scaled(16) | scaled(8) | scaled(0);
}

} // namespace sys
