// Small value types shared by the engine and the game.
#pragma once
#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace mm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
};

// Axis-aligned box in world (or screen) units.
struct Rect {
    // A default box is the single point (0, 0), not an empty box, so include() on one keeps the
    // origin inside. To bound a set of points, start with min and max at the first point.
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    static Rect around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Edges count, as in contains(): x ranges 0..1 and 1..2 overlap because 1 <= 1. Both boxes
    // need min <= max.
    bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void include(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

}  // namespace mm
