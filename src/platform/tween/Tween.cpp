/*
 * Starting a tween on a property reads the object's present value, packs it with the goal into a
 * Tween record and gives that record to the shared engine, which advances it and writes the
 * property. The caller gets back only an id in a Handle, whose setup calls find the stored record
 * again and change it in place, so they fall through once the tween has ended. The calls by object
 * at the end pick tweens by target and leave those of the table front alone.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Components.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mm::tween {

namespace {
TweenEngine& engine() { return TweenEngine::get(); }

// NaN fails this test too and becomes 0. Zero seconds is a valid duration: the tween lands on its
// end value as soon as it runs past its delay.
float checkedSeconds(float seconds, const char* call) {
    if (seconds >= 0) return seconds;
    log(std::string("tween::") + call + ": negative time " + std::to_string(seconds) + " taken as 0");
    return 0;
}

Tween made(GameObject* obj, Property p, float seconds, const char* call) {
    Tween tw;
    tw.target = obj;
    tw.property = p;
    tw.duration = checkedSeconds(seconds, call);
    return tw;
}

// Only the axes in the mask are written; the engine reads the others afresh each frame, so a moveX
// and a moveY can run on one object together.
Handle moveOn(GameObject* obj, Space space, std::uint8_t axes, Vec3 target, float seconds, const char* call) {
    if (!obj) return {};
    Tween tw = made(obj, Property::Position, seconds, call);
    tw.space = space;
    tw.axes = axes;
    tw.from = glm::vec4(space == Space::Local ? obj->localPosition() : obj->position(), 0);
    tw.to = glm::vec4(target, 0);
    return Handle(engine().add(std::move(tw)));
}
}  // namespace

// ---- handle

Handle Handle::delay(float seconds) const {
    if (Tween* tw = engine().find(id_)) {
        tw->delay = checkedSeconds(seconds, "delay");
        // A wait still in progress starts over in full: with 0.4 of 1 s gone, delay(2) waits 2 s
        // more. Once the first cycle has begun only the stored delay changes, and it counts again
        // at the next restart.
        if (tw->cycle == 0 && tw->elapsed == 0) tw->delayLeft = tw->delay;
    }
    return *this;
}

Handle Handle::ease(Ease e) const {
    if (Tween* tw = engine().find(id_)) tw->ease = e;
    return *this;
}

Handle Handle::loops(int count, LoopType type) const {
    if (Tween* tw = engine().find(id_)) {
        // finalProgress() takes an even count to mean that a ping-pong ends back at its start, so
        // a 0 left in place would make a completing kill land there.
        if (count == 0 || count < -1) {
            log("tween: loops(" + std::to_string(count) + ") is not a count; the tween runs once");
            count = 1;
        }
        tw->loops = count;
        tw->loopType = type;
    }
    return *this;
}

Handle Handle::onComplete(std::function<void()> fn) const {
    // One completion is kept; a second call replaces the first.
    if (Tween* tw = engine().find(id_)) tw->onComplete = std::move(fn);
    return *this;
}

Handle Handle::local() const {
    Tween* tw = engine().find(id_);
    if (!tw || !tw->target) return *this;
    if (tw->property != Property::Position && tw->property != Property::Jump) {
        log("tween: local() applies to moves and jumps only");
        return *this;
    }
    if (tw->space == Space::Local) return *this;
    // The goal's numbers stay as given and now count in the parent's space: under an unturned,
    // unscaled parent at x 5, a goal of 3 means world x 8.
    tw->space = Space::Local;
    // The start was read in world space when the tween was made; read it again in the space it now runs in.
    tw->from = glm::vec4(tw->target->localPosition(), 0);
    return *this;
}

Handle Handle::link(GameObject* owner) const {
    if (Tween* tw = engine().find(id_)) tw->link = owner;
    return *this;
}

void Handle::kill(bool complete) const { engine().kill(id_, complete); }

void Handle::pause() const {
    if (Tween* tw = engine().find(id_)) tw->paused = true;
}

void Handle::play() const {
    if (Tween* tw = engine().find(id_)) tw->paused = false;
}

bool Handle::alive() const { return engine().find(id_) != nullptr; }

// ---- start a tween

Handle move(GameObject* obj, Vec3 target, float seconds) {
    return moveOn(obj, Space::World, axis::All, target, seconds, "move");
}
Handle moveX(GameObject* obj, float x, float seconds) {
    return moveOn(obj, Space::World, axis::X, {x, 0, 0}, seconds, "moveX");
}
Handle moveY(GameObject* obj, float y, float seconds) {
    return moveOn(obj, Space::World, axis::Y, {0, y, 0}, seconds, "moveY");
}
Handle localMove(GameObject* obj, Vec3 target, float seconds) {
    return moveOn(obj, Space::Local, axis::All, target, seconds, "localMove");
}
Handle localMoveX(GameObject* obj, float x, float seconds) {
    return moveOn(obj, Space::Local, axis::X, {x, 0, 0}, seconds, "localMoveX");
}

// The arcs share the eased progress evenly: with 2 jumps of height 1, y is 1 above the straight
// line at progress 0.25 and 0.75, and back on it at 0.5.
Handle jumpTo(GameObject* obj, Vec3 target, float height, int jumps, float seconds) {
    if (!obj) return {};
    Tween tw = made(obj, Property::Jump, seconds, "jumpTo");
    if (jumps < 1) {
        log("tween::jumpTo: " + std::to_string(jumps) + " jumps taken as 1");
        jumps = 1;
    }
    tw.from = glm::vec4(obj->position(), 0);
    tw.to = glm::vec4(target, 0);
    tw.height = height;
    tw.jumps = jumps;
    return Handle(engine().add(std::move(tw)));
}

Handle scaleTo(GameObject* obj, float uniform, float seconds) { return scaleTo(obj, Vec3{uniform}, seconds); }

Handle scaleTo(GameObject* obj, Vec3 scale, float seconds) {
    if (!obj) return {};
    Tween tw = made(obj, Property::Scale, seconds, "scaleTo");
    tw.from = glm::vec4(obj->localScale(), 0);
    tw.to = glm::vec4(scale, 0);
    return Handle(engine().add(std::move(tw)));
}

Handle rotateBy(GameObject* obj, float degreesAboutZ, float seconds) {
    if (!obj) return {};
    // About z only, so adding to the local rotation is adding about the world axis too.
    Tween tw = made(obj, Property::Rotation, seconds, "rotateBy");
    tw.space = Space::Local;
    tw.from.x = obj->localRotation();
    // The sum isn't wrapped to one turn, so 720 spins the object twice and 350 plus 20 runs on to
    // 370.
    tw.to.x = tw.from.x + degreesAboutZ;
    return Handle(engine().add(std::move(tw)));
}

Handle colorTo(Sprite& sprite, Color color, float seconds) {
    GameObject* obj = sprite.gameObject();
    if (!obj) {
        log("tween::colorTo: the sprite belongs to no object");
        return {};
    }
    Tween tw = made(obj, Property::Color, seconds, "colorTo");
    tw.sprite = &sprite;
    tw.from = {sprite.color.r, sprite.color.g, sprite.color.b, sprite.color.a};
    tw.to = {color.r, color.g, color.b, color.a};
    return Handle(engine().add(std::move(tw)));
}

Handle colorTo(GameObject* obj, Color color, float seconds) {
    if (!obj) return {};
    Sprite* s = obj->get<Sprite>();
    if (!s) {
        log("tween::colorTo: \"" + obj->path() + "\" has no Sprite");
        return {};
    }
    return colorTo(*s, color, seconds);
}

// The wait is the duration, not the tween's delay, so loops() repeats it. With no target, the
// calls by object can't reach it; the handle can.
Handle delay(float seconds) { return Handle(engine().add(made(nullptr, Property::None, seconds, "delay"))); }

Handle value(GameObject* owner, float seconds, std::function<void(float)> apply) {
    if (!owner) return {};
    Tween tw = made(owner, Property::Value, seconds, "value");
    // Both fields name the owner: a later link() replaces only the link, and the tween still ends
    // with the owner through target, which also lets the calls by object find it.
    tw.link = owner;
    tw.target = owner;
    tw.value = std::move(apply);
    return Handle(engine().add(std::move(tw)));
}

// ---- by object

void pause(GameObject* obj) {
    if (obj) engine().pause(*obj, Front::Fluent, true);
}
void play(GameObject* obj) {
    if (obj) engine().pause(*obj, Front::Fluent, false);
}
void restart(GameObject* obj) {
    if (obj) engine().restart(*obj, Front::Fluent);
}
void kill(GameObject* obj, bool complete) {
    if (obj) engine().kill(*obj, Front::Fluent, complete);
}
bool isTweening(GameObject* obj) { return obj && engine().has(*obj, Front::Fluent); }

}  // namespace mm::tween
