/*
 * Turns the engine's live objects into what a player could see and touch: pixel positions, label
 * texts and one number for the whole screen. Lookups by path go through shown(), which drops
 * hidden and dying objects, and positions go through box(), which measures UI directly and world
 * objects through the main camera. Nothing is cached, so each answer holds only for the moment it
 * is asked.
 */
#include "autoplay/Sight.h"

#include <cmath>
#include <functional>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mm::autoplay {

namespace {
// Pages scale in over half a second; a page still growing can't be read or pressed reliably.
constexpr float kFullSize = 0.98f;
// Smaller than this on screen and a finger can't aim at it.
constexpr float kMinPixels = 4;

// A UIRect outside any canvas counts as a world object and is measured through the camera.
bool isUi(const GameObject& o) { return o.get<ui::UIRect>() != nullptr && ui::canvasOf(o) != nullptr; }

void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
}  // namespace

const std::string& Sight::scene() const { return engine_.sceneName(); }

Vec2 Sight::screen() const { return engine_.platform().screenSize(); }

GameObject* Sight::shown(std::string_view path) const {
    GameObject* o = engine_.findPath(path);
    return o && o->activeInHierarchy() && !o->destroyPending() ? o : nullptr;
}

// Stricter than shown(): a page at scale 0.9 is shown but not yet up.
bool Sight::up(std::string_view path) const {
    GameObject* o = shown(path);
    return o && o->lossyScale().x >= kFullSize;
}

std::optional<Vec2> Sight::button(std::string_view path) const {
    GameObject* o = shown(path);
    return o ? button(*o) : std::nullopt;
}

std::optional<Vec2> Sight::button(GameObject& o) const {
    if (!o.activeInHierarchy()) return std::nullopt;
    if (auto* b = o.get<ui::Button>(); !b || !b->usable()) return std::nullopt;
    auto p = point(o);
    // Only the centre has to be on screen, so a button partly over the edge still counts.
    if (!p || !onScreen(*p)) return std::nullopt;
    return p;
}

std::optional<Rect> Sight::box(GameObject& o) const {
    Rect r;
    if (isUi(o)) {
        r = ui::screenRect(o);
    } else {
        Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        Rect w;
        // The collider's bounds win over the sprite's when an object has both.
        if (auto* c = o.get<Collider>()) {
            w = c->bounds();
        } else if (auto* s = o.get<Sprite>()) {
            w = s->bounds();
        } else {
            return std::nullopt;
        }
        const Vec2 a = cam->worldToScreen({w.min.x, w.min.y, 0}), b = cam->worldToScreen({w.max.x, w.max.y, 0});
        // The projection may flip an axis, so the corners are sorted again; a negative size would
        // fail the minimum below.
        r = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    if (r.size().x < kMinPixels || r.size().y < kMinPixels) return std::nullopt;
    return r;
}

std::optional<Vec2> Sight::point(GameObject& o) const {
    auto b = box(o);
    return b ? std::optional<Vec2>(b->center()) : std::nullopt;
}

// Unlike point(), a world object needs no collider, sprite or minimum size here.
std::optional<Vec2> Sight::pivot(GameObject& o) const {
    if (isUi(o)) return point(o);
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(o.position());
}

bool Sight::onScreen(Vec2 p, float margin) const {
    const Vec2 s = screen();
    return p.x >= margin && p.y >= margin && p.x <= s.x - margin && p.y <= s.y - margin;
}

std::string Sight::label(std::string_view path) const {
    GameObject* o = shown(path);
    auto* t = o ? o->get<ui::Text>() : nullptr;
    // Empty can mean hidden, without a Text, or blank; callers can't tell which.
    return t ? t->text : "";
}

bool Sight::coveredByButton(Vec2 p) const {
    bool covered = false;
    engine_.forEachObject([&](GameObject& o) {
        // The walk goes on after a hit, so the flag skips the remaining objects.
        if (covered || !o.activeInHierarchy()) return;
        auto* b = o.get<ui::Button>();
        if (!b || !b->usable()) return;
        if (auto pl = ui::screenPlacement(o); pl && pl->contains(p)) covered = true;
    });
    return covered;
}

std::vector<GameObject*> Sight::roots() const { return engine_.roots(); }

std::uint64_t Sight::fingerprint() const {
    std::uint64_t h = std::hash<std::string>{}(engine_.sceneName());
    engine_.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        // Addresses tell objects apart, so fingerprints compare only within one run. Object
        // positions aren't mixed in: movement alone changes nothing unless the camera moves
        // sideways.
        mix(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(&o)));
        if (auto* t = o.get<ui::Text>()) mix(h, std::hash<std::string>{}(t->text));
        if (auto* i = o.get<ui::Image>(); i && i->fillMethod != ui::FillMethod::None)
            mix(h, std::uint64_t(std::lround(i->fillAmount * 100)));
    });
    if (Camera* cam = Camera::main()) {
        const Vec3 p = cam->gameObject()->position();
        // Tenths of a world unit: x = 3.04 gives 30, 3.06 gives 31.
        mix(h, std::uint64_t(std::llround(p.x * 10)));
    }
    return h;
}

}  // namespace mm::autoplay
