/*
 * Turns the object tree under a canvas into rectangles on the screen. layoutOf is the core: it
 * climbs from the element to its canvas, then composes one affine map per object on the way back
 * down, and the placement, size, local point and scale queries read their answers off its result.
 * Nothing is cached, so a query sees the current transforms, screen size and safe area, at the
 * cost of a walk through the ancestors. The Canvas conversions share the single factor from
 * scaleFor and keep the screen centre as origin.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/UISystem.h"

namespace mm::ui {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// 2D affine map [a c tx; b d ty] from an element's frame to screen pixels.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // The product applies o first and this map second, so a parent's map stands on the left and
    // its child's on the right.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float det() const { return a * d - b * c; }
};

Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
// Scales first, then turns: at 90 degrees with scale (2, 1), the vector (1, 0) becomes (0, 2).
Affine rotationScale(float degrees, Vec2 s) {
    const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, 0, 0};
}

struct Layout {
    Affine toScreen;  // from the element's frame (reference pixels, origin at its centre)
    Vec2 size;        // reference pixels, before scale
};

Vec2 screenSize() { return Engine::get().platform().screenSize(); }

std::optional<Layout> layoutOf(const GameObject& obj) {
    const Canvas* canvas = canvasOf(obj);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    // Stops short of the canvas object, which keeps its own transform out of the result. canvasOf
    // found the canvas on this same path, so the loop meets it before running out of parents; for
    // the canvas object itself the chain stays empty and the layout is the whole screen.
    for (const GameObject* o = &obj; o != canvas->gameObject(); o = o->parent()) chain.push_back(o);
    const float s = canvas->scale();
    // A 2400x1600 screen with s = 2 starts as a 1200x800 box whose origin lands on pixel (1200,
    // 800).
    Layout l{translation(screenSize() * 0.5f) * rotationScale(0, {s, s}), canvas->size()};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        const UIRect* rect = o.get<UIRect>();
        // What sits on the canvas itself keeps clear of a notch and round corners; what stretches bleeds
        // under them.
        if (it == chain.rbegin() && !(rect && rect->stretch) && s > 0) {
            const Rect safe = Engine::get().platform().safeArea();
            // Divided by s because this shift is applied inside the canvas scale. With s = 2 and a
            // safe area from x = 100 to 2400 on a 2400 px wide screen, the centre moves 50 px,
            // which is 25 reference pixels, and the width becomes 1150.
            l.toScreen = l.toScreen * translation((safe.center() - screenSize() * 0.5f) / s);
            l.size = safe.size() / s;
        }
        const Vec2 anchor = rect ? rect->anchor : Vec2{0.5f, 0.5f};
        const Vec2 size = !rect ? l.size : rect->stretch ? l.size + rect->size : rect->size;
        const Vec3 p = o.localPosition();
        const Vec3 sc = o.localScale();
        // l.size is still the parent's here, so it must not be overwritten before this line. In a
        // 1200x800 parent, anchor (1, 1) with position (-70, -70) gives (600, 400) + (-70, -70) =
        // (530, 330) from the parent's centre.
        const Vec2 offset = (anchor - Vec2{0.5f, 0.5f}) * l.size + Vec2{p.x, p.y};
        l.toScreen = l.toScreen * translation(offset) * rotationScale(o.localRotation(), {sc.x, sc.y});
        // A stretch inset larger than the parent would make the size negative and flip the
        // rectangle; it collapses to zero instead.
        l.size = {std::max(size.x, 0.f), std::max(size.y, 0.f)};
    }
    return l;
}
}  // namespace

// ---- Canvas

float Canvas::scaleFor(Vec2 screen, Vec2 reference, ScaleMode mode) {
    // A reference without area gives factor 1 rather than a division by zero.
    if (reference.x <= 0 || reference.y <= 0) return 1;
    const float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        case ScaleMode::MatchWidth: return sx;
        case ScaleMode::MatchHeight: return sy;
        case ScaleMode::Fit: break;
    }
    // Fit takes the tighter ratio: 2400x1200 over 1200x800 gives min(2, 1.5) = 1.5.
    return std::min(sx, sy);
}

float Canvas::scale() const { return scaleFor(screenSize(), referenceResolution, scaleMode); }

Vec2 Canvas::size() const {
    const float s = scale();
    // The scale is 0 when the screen has no size, so the reference size stands in to avoid
    // dividing by it.
    return s > 0 ? screenSize() / s : referenceResolution;
}

Rect Canvas::referenceScreenRect() const { return Rect::around(screenSize() * 0.5f, referenceResolution * scale()); }

Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return screenSize() * 0.5f + canvas * scale(); }

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    const float s = scale();
    return s > 0 ? (screen - screenSize() * 0.5f) / s : Vec2{0, 0};
}

std::optional<Vec2> Canvas::worldToCanvas(Vec3 world) const {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return screenToCanvas(cam->worldToScreen(world));
}

std::optional<Vec3> Canvas::canvasToWorld(Vec2 canvas) const {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Vec2 s = canvasToScreen(canvas);
    return cam->screenToWorld({s.x, s.y, 0});
}

void Canvas::reflect(Reflect& r) {
    r.field("referenceResolution", referenceResolution);
    reflectEnum(r, "scaleMode", scaleMode,
                {{ScaleMode::Fit, "fit"}, {ScaleMode::MatchWidth, "width"}, {ScaleMode::MatchHeight, "height"}});
    r.field("sortingOrder", sortingOrder);
}

void Canvas::onActivityChanged(bool nowActive) {
    if (nowActive) install();
}

// ---- UIRect

void UIRect::reflect(Reflect& r) {
    r.field("size", size);
    r.field("anchor", anchor);
    r.field("stretch", stretch);
}

// ---- placements

float ScreenPlacement::rotationDegrees() const { return std::atan2(ax.y, ax.x) / kDegToRad; }

bool ScreenPlacement::contains(Vec2 screen) const {
    // Solves screen - origin = u * ax + v * ay by Cramer's rule, so turned and skewed placements
    // need no special case. The determinant is the signed area in square pixels; dividing by it
    // with its sign keeps u and v right for mirrored elements too.
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::abs(det) < 1e-6f) return false;
    const Vec2 d = screen - origin;
    const float u = (d.x * ay.y - d.y * ay.x) / det;
    const float v = (ax.x * d.y - ax.y * d.x) / det;
    constexpr float eps = 1e-5f;
    return u >= -eps && u <= 1 + eps && v >= -eps && v <= 1 + eps;
}

ScreenPlacement ScreenPlacement::sub(Rect uv) const {
    const Vec2 s = uv.size();
    return {at(uv.min), ax * s.x, ay * s.y};
}

Canvas* canvasOf(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

std::optional<ScreenPlacement> screenPlacement(const GameObject& obj) {
    const auto l = layoutOf(obj);
    if (!l) return std::nullopt;
    // The element's frame has its origin at the centre, so the bottom left corner is minus half
    // the size. The axes are directions and go through applyVector, which leaves the translation
    // out.
    return ScreenPlacement{l->toScreen.apply(-l->size * 0.5f), l->toScreen.applyVector({l->size.x, 0}),
                           l->toScreen.applyVector({0, l->size.y})};
}

Rect screenRect(const GameObject& obj) {
    const auto p = screenPlacement(obj);
    if (!p) return {};
    const auto c = p->corners();
    // Starts from a real corner, since growing a default rectangle could pull in a point that
    // isn't part of the element.
    Rect r{c[0], c[0]};
    for (Vec2 q : c) r.include(q);
    return r;
}

Vec2 elementSize(const GameObject& obj) {
    const auto l = layoutOf(obj);
    return l ? l->size : Vec2{0, 0};
}

std::optional<Vec2> screenToLocal(const GameObject& obj, Vec2 screen) {
    const auto l = layoutOf(obj);
    if (!l) return std::nullopt;
    const Affine& m = l->toScreen;
    const float det = m.det();
    // This determinant is a product of scales, not an area as in ScreenPlacement::contains, so the
    // limit is far smaller: an element scaled to 0.01 both ways still has 0.0001 and stays
    // invertible.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    const Vec2 d{screen.x - m.tx, screen.y - m.ty};
    return Vec2{(m.d * d.x - m.c * d.y) / det, (-m.b * d.x + m.a * d.y) / det};
}

float screenScale(const GameObject& obj) {
    const auto l = layoutOf(obj);
    if (!l) return 0;
    // Measures the mapped unit x vector, so rotation doesn't change the result and a separate
    // vertical scale has no effect on it.
    const Vec2 v = l->toScreen.applyVector({1, 0});
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace mm::ui
