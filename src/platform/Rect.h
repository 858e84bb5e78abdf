// Rect — an axis-aligned rectangle: its lower-left corner (x, y), width and height.
//
// User-interface rectangles are in canvas units with y up, so (x, y) is the bottom-left corner.
// A rectangle with no width or no height contains no point.
#pragma once

#include "platform/MathUtil.h"

namespace eq {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Left and bottom edges inside, right and top edges outside, so two rectangles that share
    // an edge never both contain a point on it.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eq
