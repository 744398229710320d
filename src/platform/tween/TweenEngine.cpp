#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mm::tween {

namespace {
// Float frame times summed over a cycle land a hair short of the duration (60 x 1/60 s); that frame ends it.
constexpr double kTimeEpsilon = 1e-6;

template <class T>
T lerpExact(T a, T b, float t) {
    return a * (1 - t) + b * t;  // exact at both ends, unlike a + (b - a) * t
}

Vec3 masked(Vec3 current, Vec3 v, std::uint8_t axes) {
    if (axes & axis::X) current.x = v.x;
    if (axes & axis::Y) current.y = v.y;
    if (axes & axis::Z) current.z = v.z;
    return current;
}

Sprite* liveSprite(const Tween& tw) {
    for (auto& c : tw.target->components())
        if (c.get() == tw.sprite) return static_cast<Sprite*>(c.get());
    return nullptr;
}

// Progress of the current cycle: a ping-pong's odd cycles run the curve backwards in time.
float cycleProgress(const Tween& tw, double elapsed) {
    const float raw = tw.duration > 0 ? static_cast<float>(std::min(1.0, elapsed / tw.duration)) : 1.f;
    const bool back = tw.loopType == LoopType::PingPong && (tw.cycle % 2 == 1);
    return back ? ease(tw.ease, 1 - raw) : ease(tw.ease, raw);
}

// Where a finite tween ends: a ping-pong with an even number of cycles is back at its start.
float finalProgress(const Tween& tw) { return tw.loopType == LoopType::PingPong && tw.loops % 2 == 0 ? 0.f : 1.f; }

bool needsTarget(const Tween& tw) { return tw.property != Property::None && tw.property != Property::Value; }
}  // namespace

Vec3 jumpPoint(Vec3 from, Vec3 to, float height, int jumps, float t) {
    Vec3 p = lerpExact(from, to, t);
    const float n = t * static_cast<float>(std::max(1, jumps));
    const float f = n - std::floor(n);
    p.y += height * 4 * f * (1 - f);
    return p;
}

void applyProgress(Tween& tw, float p) {
    if (needsTarget(tw) && !tw.target) return;
    GameObject* o = tw.target;
    const bool local = tw.space == Space::Local;
    switch (tw.property) {
        case Property::None: break;
        case Property::Position:
        case Property::Jump: {
            const Vec3 a{tw.from}, b{tw.to};
            const Vec3 v = tw.property == Property::Jump ? jumpPoint(a, b, tw.height, tw.jumps, p) : lerpExact(a, b, p);
            if (local) o->setLocalPosition(masked(o->localPosition(), v, tw.axes));
            else o->setPosition(masked(o->position(), v, tw.axes));
            break;
        }
        case Property::Scale:
            o->setLocalScale(masked(o->localScale(), lerpExact(Vec3{tw.from}, Vec3{tw.to}, p), tw.axes));
            break;
        case Property::Rotation: {
            const float r = lerpExact(tw.from.x, tw.to.x, p);
            if (local) o->setLocalRotation(r);
            else o->setRotation(r);
            break;
        }
        case Property::Color: {
            Sprite* s = liveSprite(tw);
            if (!s) {
                tw.dead = true;  // the sprite was removed under us
                break;
            }
            const glm::vec4 c = lerpExact(tw.from, tw.to, p);
            s->color = {c.r, c.g, c.b, c.a};
            break;
        }
        case Property::Value:
            if (tw.value) tw.value(p);
            break;
    }
}

// Anything made while an update or a kill runs waits in pending_, so references into tweens_ stay valid.
struct TweenEngine::Busy {
    explicit Busy(TweenEngine& e) : e(e) { ++e.busy_; }
    ~Busy() {
        if (--e.busy_ == 0) e.flush();
    }
    TweenEngine& e;
};

TweenEngine& TweenEngine::get() {
    static TweenEngine engine;
    return engine;
}

TweenEngine::TweenEngine() {
    Engine& e = Engine::get();
    e.addSystem(FramePhase::Tweens, "tween", [this](float dt) { tick(dt); });
    e.addDestroyListener("tween", [this](GameObject& obj) { forgetObject(obj); });
    e.addResetHook("tween", [this] { clear(); });
}

std::uint32_t TweenEngine::add(Tween tw) {
    tw.id = nextId_++;
    if (tw.front == Front::Fluent)
        if (Behaviour* b = Behaviour::running()) {
            tw.owner = b;
            tw.bound = true;
        }
    tw.delayLeft = tw.delay;
    const std::uint32_t id = tw.id;
    (busy_ ? pending_ : tweens_).push_back(std::move(tw));
    return id;
}

Tween* TweenEngine::find(std::uint32_t id) {
    if (id == 0) return nullptr;
    for (auto* list : {&tweens_, &pending_}) {
        auto it =
            std::lower_bound(list->begin(), list->end(), id, [](const Tween& t, std::uint32_t v) { return t.id < v; });
        if (it != list->end() && it->id == id) return it->dead ? nullptr : &*it;
    }
    return nullptr;
}

void TweenEngine::tick(float dt) {
    Busy busy(*this);
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tw = tweens_[i];
        if (tw.dead || tw.paused) continue;
        if ((needsTarget(tw) && !tw.target) || orphaned(tw)) {
            tw.dead = true;
            continue;
        }
        advance(tw, dt);
    }
}

void TweenEngine::advance(Tween& tw, double dt) {
    if (tw.delayLeft > 0) {
        if (dt < tw.delayLeft - kTimeEpsilon) {
            tw.delayLeft -= dt;
            return;
        }
        dt = std::max(0.0, dt - tw.delayLeft);
        tw.delayLeft = 0;
    }
    tw.elapsed += dt;
    while (tw.elapsed >= tw.duration - kTimeEpsilon) {
        const double left = std::max(0.0, tw.elapsed - tw.duration);
        applyProgress(tw, cycleProgress(tw, tw.duration));
        if (tw.dead) return;
        ++tw.cycle;
        if (tw.loops != -1 && tw.cycle >= tw.loops) {
            tw.dead = true;
            // Its behaviour may have gone during this very step (a completion destroyed it).
            if (auto fn = std::move(tw.onComplete); fn && !orphaned(tw)) complete(tw, fn);
            return;
        }
        tw.elapsed = left;  // set before the call, which may pause, restart or kill this tween
        if (tw.completeEveryCycle && tw.onComplete) {
            if (orphaned(tw)) return;
            const auto generation = tw.generation;
            auto fn = tw.onComplete;
            complete(tw, fn);
            if (tw.dead || tw.generation != generation || tw.paused) return;
        }
        if (tw.duration <= 0) return;  // an endless zero-length loop: one cycle a frame
    }
    applyProgress(tw, cycleProgress(tw, tw.elapsed));
}

void TweenEngine::pause(GameObject& target, Front front, bool on) {
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list)
            if (!tw.dead && tw.target == &target && tw.front == front) tw.paused = on;
}

void TweenEngine::restart(GameObject& target, Front front) {
    // Newest first, so that when two tweens share a property the oldest start value is the one left standing.
    for (auto* list : {&pending_, &tweens_})
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            Tween& tw = *it;
            if (tw.dead || tw.target != &target || tw.front != front) continue;
            tw.paused = false;
            tw.cycle = 0;
            tw.elapsed = 0;
            tw.delayLeft = tw.delay;
            ++tw.generation;
            applyProgress(tw, 0.f);
        }
}

bool TweenEngine::orphaned(Tween& tw) {
    if (!tw.bound || tw.owner.get()) return false;
    tw.dead = true;
    return true;
}

void TweenEngine::complete(const Tween& tw, const std::function<void()>& fn) {
    Behaviour::Running running(tw.owner.get());
    fn();
}

// Marks tw dead and, when asked and it has an end, lands it there; returns the completion to call.
std::function<void()> TweenEngine::finishKill(Tween& tw, bool complete) {
    const bool gone = orphaned(tw);
    tw.dead = true;
    ++tw.generation;
    if (!complete || tw.loops == -1 || gone) return {};
    applyProgress(tw, finalProgress(tw));
    if (!tw.onComplete) return {};
    // Checked again when it runs: a completion called before it in the same kill may remove its behaviour.
    return [owner = tw.owner, bound = tw.bound, fn = std::move(tw.onComplete)] {
        if (bound && !owner.get()) return;
        Behaviour::Running running(owner.get());
        fn();
    };
}

void TweenEngine::kill(GameObject& target, Front front, bool complete) {
    Busy busy(*this);
    // Every matching tween is dead before any completion runs, so a completion can't see a half-killed set.
    std::vector<std::function<void()>> calls;
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list)
            if (!tw.dead && tw.target == &target && tw.front == front)
                if (auto fn = finishKill(tw, complete)) calls.push_back(std::move(fn));
    for (auto& fn : calls) fn();
}

void TweenEngine::kill(std::uint32_t id, bool complete) {
    Busy busy(*this);
    std::function<void()> fn;
    if (Tween* tw = find(id)) fn = finishKill(*tw, complete);
    if (fn) fn();
}

bool TweenEngine::has(const GameObject& target, Front front) const {
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list)
            if (!tw.dead && tw.target == &target && tw.front == front) return true;
    return false;
}

Tween* TweenEngine::findOn(const GameObject& target, const std::function<bool(const Tween&)>& pred) {
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list)
            if (!tw.dead && tw.target == &target && pred(tw)) return &tw;
    return nullptr;
}

std::size_t TweenEngine::activeCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list) n += !tw.dead;
    return n;
}

void TweenEngine::forgetObject(GameObject& obj) {
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list)
            if (tw.target == &obj || tw.link == &obj) {
                tw.dead = true;
                tw.target = nullptr;
                tw.link = nullptr;
                tw.sprite = nullptr;
            }
    // No flush here: a scene unload destroys objects one by one, and the next tick sweeps once.
}

void TweenEngine::clear() {
    // A reset can come from inside a completion; the running loop then only sees dead tweens.
    for (auto* list : {&tweens_, &pending_})
        for (auto& tw : *list) {
            tw.dead = true;
            tw.target = tw.link = nullptr;
        }
    if (!busy_) flush();
}

void TweenEngine::flush() {
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (auto& tw : pending_)
        if (!tw.dead) tweens_.push_back(std::move(tw));
    pending_.clear();
}

}  // namespace mm::tween
