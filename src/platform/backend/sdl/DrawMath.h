// Small helpers the renderer's files share: colour channels and boxes on screen.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace mm::sdl::drawing {

constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-4f;

// NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative
inline Uint8 channel(float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Takes all four corners into the box, so a turned or mirrored picture, whose axes may point left
// or down, is still covered.
inline Rect boundsOf(Vec2 origin, Vec2 ax, Vec2 ay) {
    Rect r{origin, origin};
    r.include(origin + ax);
    r.include(origin + ay);
    r.include(origin + ax + ay);
    return r;
}
// Boxes that only share an edge don't overlap: the comparisons are strict.
inline bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
inline bool contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x + kEps && outer.min.y <= inner.min.y + kEps &&
           outer.max.x >= inner.max.x - kEps && outer.max.y >= inner.max.y - kEps;
}
// Looks only at the off-axis parts, so a mirrored picture, with ax.x below zero, is upright too.
inline bool upright(Vec2 ax, Vec2 ay) { return std::abs(ax.y) < kEps && std::abs(ay.x) < kEps; }

}  // namespace mm::sdl::drawing
