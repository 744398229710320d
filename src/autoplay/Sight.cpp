/*
 * Turns the engine's live object tree into Seen records that callers can keep without holding the
 * objects. Lookups by path, room or name find a GameObject and pass it to see(), which takes kind,
 * screen box, pivot, label and pressability in one go, so a record is a snapshot that goes stale
 * as the scene moves on. Each record keeps a weak link to its object, through which again(),
 * children() and child() get back to the live thing. fingerprint() and newVisit() tell a caller
 * whether the scene has changed between two looks; newVisit() is the one query that stores state
 * here.
 */
#include "autoplay/Sight.h"

#include <cmath>
#include <fstream>
#include <functional>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene_data/SceneData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

namespace mm::autoplay {

namespace {
// Pages scale in over half a second; a page still growing can't be read or pressed reliably.
constexpr float kFullSize = 0.98f;
// Smaller than this on screen and a finger can't aim at it.
constexpr float kMinPixels = 4;

bool isUi(const GameObject& o) { return o.get<ui::UIRect>() != nullptr && ui::canvasOf(o) != nullptr; }

bool isShown(const GameObject& o) { return o.activeInHierarchy() && !o.destroyPending(); }

// The order of the tests decides: an object with both a Button and a Text must come out as Button,
// because key() accepts only that kind. A UI object with neither is a Panel, even if it also has a
// Collider or Sprite.
Seen::Kind kindOf(const GameObject& o) {
    if (o.get<ui::Button>()) return Seen::Kind::Button;
    if (o.get<ui::Text>()) return Seen::Kind::Label;
    if (isUi(o)) return Seen::Kind::Panel;
    if (o.get<Collider>()) return Seen::Kind::Touchable;
    if (o.get<Sprite>()) return Seen::Kind::Picture;
    return Seen::Kind::Group;
}

// The text on the thing itself, else the caption of a button: the first text among its children.
std::string labelOf(const GameObject& o) {
    if (!o.activeInHierarchy()) return "";
    // The object's own text wins even when it is empty; only direct children are searched after
    // that, so a caption nested deeper is not found.
    if (auto* t = o.get<ui::Text>()) return t->text;
    for (const auto& c : o.children())
        if (auto* t = c->get<ui::Text>(); t && c->activeInHierarchy()) return t->text;
    return "";
}

// The shifts make the result depend on order and on repeats. With a plain xor, two labels with
// equal text would cancel each other out.
void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
}  // namespace

bool Seen::same(const Seen& other) const {
    // The check on `a` matters: two expired records both lock to null and would otherwise compare
    // as the same thing.
    auto a = thing_.lock();
    return a && a == other.thing_.lock();
}

const std::string& Sight::scene() const { return engine_.sceneName(); }

Vec2 Sight::screen() const { return engine_.platform().screenSize(); }

bool Sight::onScreen(Vec2 p, float margin) const {
    const Vec2 s = screen();
    return p.x >= margin && p.y >= margin && p.x <= s.x - margin && p.y <= s.y - margin;
}

Seen Sight::see(GameObject& o) const {
    Seen s;
    s.name = o.name();
    s.path = o.path();
    s.kind = kindOf(o);
    s.shown = isShown(o);
    s.box = box(o);
    s.pivot = pivot(o);
    s.label = labelOf(o);
    s.scale = o.lossyScale().x;
    auto* b = o.get<ui::Button>();
    // The centre is what at() hands out as the tap point, so a button partly off the screen still
    // counts while its centre is on it.
    s.pressable = o.activeInHierarchy() && b && b->usable() && s.box && onScreen(s.box->center());
    s.thing_ = o.weak();
    return s;
}

std::optional<Rect> Sight::box(GameObject& o) const {
    Rect r;
    if (isUi(o)) {
        r = ui::screenRect(o);
    } else {
        Camera* cam = Camera::main();
        if (!cam) return std::nullopt;
        Rect w;
        if (auto* c = o.get<Collider>()) {
            w = c->bounds();
        } else if (auto* s = o.get<Sprite>()) {
            w = s->bounds();
        } else {
            return std::nullopt;
        }
        // Projection may flip an axis, so the corners are sorted again: y values of 300 and 200
        // become min 200 and max 300. Without this, size() could go negative and the check below
        // would reject a visible thing.
        const Vec2 a = cam->worldToScreen({w.min.x, w.min.y, 0}), b = cam->worldToScreen({w.max.x, w.max.y, 0});
        r = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // Either side being too short is enough: a 40 by 3 pixel strip has no box, and so is never
    // pressable.
    if (r.size().x < kMinPixels || r.size().y < kMinPixels) return std::nullopt;
    return r;
}

// A world object needs no collider or sprite here, so a bare group without a box still has a
// pivot. A UI object takes its box centre and has none when the box is missing.
std::optional<Vec2> Sight::pivot(GameObject& o) const {
    if (isUi(o)) {
        auto b = box(o);
        return b ? std::optional<Vec2>(b->center()) : std::nullopt;
    }
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(o.position());
}

std::optional<Seen> Sight::shown(std::string_view path) const {
    GameObject* o = engine_.findPath(path);
    if (!o || !isShown(*o)) return std::nullopt;
    return see(*o);
}

bool Sight::up(std::string_view path) const {
    auto o = shown(path);
    return o && o->scale >= kFullSize;
}

std::optional<Vec2> Sight::button(std::string_view path) const {
    auto o = shown(path);
    return o && o->pressable ? o->at() : std::nullopt;
}

std::string Sight::label(std::string_view path) const {
    auto o = shown(path);
    return o ? o->label : "";
}

// Null once the object is gone. The lock ends with this call, so the pointer is for immediate use
// and must not be stored across frames.
GameObject* Sight::objectOf(const Seen& s) {
    // The engine owns the object; the record only remembers which one it was.
    return static_cast<GameObject*>(const_cast<void*>(s.thing_.lock().get()));
}

std::vector<Seen> Sight::children(const Seen& room) const {
    std::vector<Seen> out;
    if (GameObject* o = objectOf(room))
        for (const auto& c : o->children()) out.push_back(see(*c));
    return out;
}

std::optional<Seen> Sight::child(const Seen& room, std::string_view name) const {
    GameObject* o = objectOf(room);
    GameObject* c = o ? o->child(name) : nullptr;
    return c ? std::optional<Seen>(see(*c)) : std::nullopt;
}

std::optional<Seen> Sight::key(std::string_view path, std::string_view caption) const {
    auto room = shown(path);
    if (!room) return std::nullopt;
    // The caption must match exactly, and the first match in child order wins.
    for (Seen& c : children(*room))
        if (c.shown && c.kind == Seen::Kind::Button && c.label == caption) return c;
    return std::nullopt;
}

std::vector<Seen> Sight::roots() const {
    std::vector<Seen> out;
    for (GameObject* r : engine_.roots()) out.push_back(see(*r));
    return out;
}

std::optional<Seen> Sight::named(std::string_view name) const {
    GameObject* found = nullptr;
    std::function<void(GameObject&)> look = [&](GameObject& o) {
        // An inactive object ends the search of its whole branch, and once something is found the
        // remaining calls return at once.
        if (found || !o.activeInHierarchy()) return;
        if (o.name() == name) {
            found = &o;
            return;
        }
        for (auto& c : o.children()) look(*c);
    };
    for (GameObject* root : engine_.roots()) look(*root);
    return found ? std::optional<Seen>(see(*found)) : std::nullopt;
}

std::optional<Seen> Sight::again(const Seen& thing) const {
    GameObject* o = objectOf(thing);
    return o ? std::optional<Seen>(see(*o)) : std::nullopt;
}

bool Sight::coveredByButton(Vec2 p) const {
    bool covered = false;
    engine_.forEachObject([&](GameObject& o) {
        if (covered || !o.activeInHierarchy()) return;
        auto* b = o.get<ui::Button>();
        if (!b || !b->usable()) return;
        if (auto pl = ui::screenPlacement(o); pl && pl->contains(p)) covered = true;
    });
    return covered;
}

std::string Sight::words(const std::string& key) const { return texts::get(key); }

std::uint64_t Sight::fingerprint() const {
    std::uint64_t h = std::hash<std::string>{}(engine_.sceneName());
    engine_.forEachObject([&](GameObject& o) {
        if (!isShown(o)) return;
        // Addresses go into the hash, so fingerprints can be compared only within one run of the
        // program.
        mix(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(&o)));
        if (auto* t = o.get<ui::Text>()) mix(h, std::hash<std::string>{}(t->text));
        // Fill is rounded to whole percent, so a bar moving from 0.501 to 0.504 stays at 50 and
        // changes nothing.
        if (auto* i = o.get<ui::Image>(); i && i->fillMethod != ui::FillMethod::None)
            mix(h, std::uint64_t(std::lround(i->fillAmount * 100)));
    });
    if (Camera* cam = Camera::main()) {
        const Vec3 p = cam->gameObject()->position();
        // Only sideways movement counts, in steps of a tenth of a world unit: x 1.21 and 1.23 both
        // give 12.
        mix(h, std::uint64_t(std::llround(p.x * 10)));
    }
    return h;
}

bool Sight::newVisit() {
    Camera* cam = Camera::main();
    GameObject* camera = cam ? cam->gameObject() : nullptr;
    // A destroyed camera locks to null, so a new one at the same address is still recognised as
    // new. Asking uses up the answer: the next call with the same camera returns false. While
    // there is no main camera, every call returns true.
    if (camera && visit_.lock().get() == camera) return false;
    visit_ = camera ? camera->weak() : std::weak_ptr<GameObject>();
    return true;
}

bool Sight::writeDump(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    if (!out) return false;
    // The replace handler substitutes invalid UTF-8 in names or labels; the library's default
    // would throw and lose the report.
    out << scene_data::dump(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return bool(out);
}

}  // namespace mm::autoplay
