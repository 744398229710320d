/*
 * Works out what part of a sprite shows, where it goes and in which colour. fillPolygon builds the
 * visible shape in the unit square, independent of the element's size, while imagePlacement maps
 * that square to the screen through the canvas layout and narrows it when the aspect is kept.
 * drawColor mixes in the state of a Button on the same object at the time of the call, so the
 * image's own colour is never changed by a press.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EnumField.h"

namespace mm::ui {

namespace {
constexpr float kPi = 3.14159265358979323846f;

const std::vector<Vec2>& fullQuad() {
    static const std::vector<Vec2> q{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return q;
}

// Where a ray from the centre at `degrees` leaves the unit square.
Vec2 edgePoint(float degrees) {
    const float r = degrees * kPi / 180.f;
    const Vec2 d{std::cos(r), std::sin(r)};
    // The larger component reaches the border first, 0.5 away from the centre. At 45 degrees both
    // are about 0.707, so t is about 0.707 and the ray ends on the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    Vec2 p = Vec2{0.5f, 0.5f} + d * t;
    // Snap the rounding noise of cos/sin so edges come out exactly on 0 and 1.
    for (float* c : {&p.x, &p.y})
        for (float edge : {0.f, 0.5f, 1.f})
            if (std::abs(*c - edge) < 1e-5f) *c = edge;
    return p;
}

float wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

std::vector<Vec2> radial(FillOrigin origin, bool clockwise, float amount) {
    // Auto shares the last case with Top, at 90 degrees.
    const float start = origin == FillOrigin::Right    ? 0.f
                        : origin == FillOrigin::Left   ? 180.f
                        : origin == FillOrigin::Bottom ? 270.f
                                                       : 90.f;
    const float dir = clockwise ? -1.f : 1.f;
    const float sweep = amount * 360.f;
    std::vector<Vec2> out{{0.5f, 0.5f}, edgePoint(start)};
    // Corners the sweep passes, in the order it passes them.
    std::vector<float> passed;
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Distance from the start in the direction of the sweep, 0 to 360, so sorting by it works
        // both ways round. Clockwise from the top with amount 0.5, the corners at 45 and 315
        // degrees lie 45 and 135 along a sweep of 180, giving centre, (0.5, 1), (1, 1), (1, 0),
        // (0.5, 0).
        const float along = wrap360(dir * (corner - start));
        // A corner right at the end of the sweep is left out because the end point is added
        // anyway: amount 0.125 sweeps exactly 45 degrees and would otherwise repeat that vertex.
        if (along > 1e-3f && along < sweep - 1e-3f) passed.push_back(along);
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed) out.push_back(edgePoint(start + dir * along));
    out.push_back(edgePoint(start + dir * sweep));
    return out;
}
}  // namespace

std::vector<Vec2> fillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    // Tested before the amount, so an image without a fill method shows whole even at amount 0.
    if (method == FillMethod::None) return fullQuad();
    if (!(amount > 0)) return {};  // NaN shows nothing too
    if (amount >= 1) return fullQuad();
    const float a = amount;
    switch (method) {
        case FillMethod::Horizontal:
            // Any origin other than Right fills from the left, including Top and Bottom, which
            // don't fit this method. From the right, 0.25 covers u from 0.75 to 1.
            if (origin == FillOrigin::Right) return {{1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}};
            return {{0, 0}, {a, 0}, {a, 1}, {0, 1}};
        case FillMethod::Vertical:
            if (origin == FillOrigin::Top) return {{0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}};
            return {{0, 0}, {1, 0}, {1, a}, {0, a}};
        case FillMethod::Radial360: return radial(origin, clockwise, a);
        case FillMethod::None: break;
    }
    return fullQuad();
}

std::vector<Vec2> Image::visiblePolygon() const {
    return fillPolygon(fillMethod, fillOrigin, fillClockwise, fillAmount);
}

void Image::reflect(Reflect& r) {
    r.field("sprite", sprite);
    r.field("color", color);
    r.field("preserveAspect", preserveAspect);
    reflectEnum(r, "fillMethod", fillMethod,
                {{FillMethod::None, "none"},
                 {FillMethod::Horizontal, "horizontal"},
                 {FillMethod::Vertical, "vertical"},
                 {FillMethod::Radial360, "radial360"}});
    reflectEnum(r, "fillOrigin", fillOrigin,
                {{FillOrigin::Auto, "auto"},
                 {FillOrigin::Left, "left"},
                 {FillOrigin::Right, "right"},
                 {FillOrigin::Bottom, "bottom"},
                 {FillOrigin::Top, "top"}});
    r.field("fillClockwise", fillClockwise);
    r.field("fillAmount", fillAmount);
    r.field("raycastTarget", raycastTarget);
}

Vec2 fitAspect(Vec2 box, Vec2 imageSize) {
    if (imageSize.x <= 0 || imageSize.y <= 0) return box;
    const float s = std::min(box.x / imageSize.x, box.y / imageSize.y);
    return imageSize * s;
}

std::optional<ScreenPlacement> imagePlacement(const Image& image) {
    if (!image.gameObject()) return std::nullopt;
    auto p = screenPlacement(*image.gameObject());
    if (!p || !image.preserveAspect || image.sprite.empty()) return p;
    const auto px = Assets::imageSize(image.sprite);
    const Vec2 box = elementSize(*image.gameObject());
    if (!px || box.x <= 0 || box.y <= 0) return p;
    // Only the ratio to the box matters, so sizes before scaling will do. A 50x50 image in a
    // 200x100 box fits as 100x100, the ratio is (0.5, 1) and the margin (0.25, 0), leaving u from
    // 0.25 to 0.75.
    const Vec2 margin = (Vec2{1, 1} - fitAspect(box, *px) / box) * 0.5f;
    return p->sub({margin, Vec2{1, 1} - margin});
}

Color drawColor(const Image& image) {
    Color c = image.color;
    if (!image.gameObject()) return c;
    // A Button component that is switched off gives no tint at all; one that is on but not
    // interactable still does, through tint().
    if (auto* b = image.gameObject()->get<Button>(); b && b->enabled()) {
        const Color t = b->tint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

}  // namespace mm::ui
