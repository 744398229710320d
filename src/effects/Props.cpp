/*
 * Moves or turns objects with the finger and breaks cracks into particle bursts on contact.
 * Touch-down records how the finger sits relative to the object, as a position offset or an angle,
 * and each drag step applies that record to the finger's current place, so a drag relies on the
 * touch-down before it. Contacts take a separate path: the other object's name is looked up in a
 * fixed table, and a match destroys that object and starts the particle systems its row names.
 */
#include "effects/Props.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/Components.h"
#include "platform/core/DragFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

using namespace mm;

MM_REGISTER(Drag);
MM_REGISTER(DragMixIngredients);
MM_REGISTER(RotateAxix);
MM_REGISTER(CollisionScript);

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Counter-clockwise from the x axis, within -180 to 180: (0, 1) gives 90.
float degreesOf(Vec2 v) { return std::atan2(v.y, v.x) * kDegreesPerRadian; }

Vec2 finger() { return Engine::get().input().pointerPosition(); }

}  // namespace

// ---- Drag, DragMixIngredients

void FollowFinger::reflect(Reflect& r) {
    r.field("screenPoint", screenPoint);
    r.field("offset", offset);
}

void FollowFinger::OnTouchDown() {
    offset = grabOffset(*gameObject(), Camera::main(), screenPoint.z);
    if (ActionDownEvent.hasListeners()) ActionDownEvent.raise();
}

void FollowFinger::OnTouchDrag() {
    const Vec3 p = followFinger(offset, Camera::main(), screenPoint.z);
    gameObject()->setPosition({p.x, p.y, 0});
    if (ActionMoveEvent.hasListeners()) ActionMoveEvent.raise();
}

void FollowFinger::OnTouchUp() {
    Engine::get().input().setCursorVisible(true);
    if (ActionUpEvent.hasListeners()) ActionUpEvent.raise();
}

// ---- RotateAxix

void RotateAxix::reflect(Reflect& r) { r.field("baseAngle", baseAngle); }

float RotateAxix::fingerAngle() const {
    Camera* cam = Camera::main();
    const Vec3 at = gameObject()->position();
    const Vec2 centre = cam ? cam->worldToScreen(at) : Vec2{at.x, at.y};
    return degreesOf(finger() - centre);
}

void RotateAxix::OnTouchDown() {
    log("123");
    const GameObject* o = gameObject();
    // Subtracting the transformed origin cancels the object's position and leaves only the
    // direction of its x axis.
    const float right = degreesOf(o->transformPoint({1, 0}) - o->transformPoint({0, 0}));
    // With the finger at 100 degrees and the axis at 30 this is 70; dragging to 120 then sets the
    // rotation to 50, the same 20 degree turn.
    baseAngle = fingerAngle() - right;
}

void RotateAxix::OnTouchDrag() { gameObject()->setRotation(fingerAngle() - baseAngle); }

// ---- CollisionScript

namespace {

struct CrackBurst {
    std::string_view crack;
    std::vector<std::string_view> particles;
    std::string_view logBefore = {};      // a line before the first particle
    std::string_view logAfterFirst = {};  // a line after it
};

// Built once, on the first call; the views stay valid because they point at string literals.
const std::vector<CrackBurst>& bursts() {
    static const std::vector<CrackBurst> table = {
        {"crack1", {"crackParticle1", "crackParticle2"}, "crack1*******"},
        {"crack2", {"crackParticle3", "crackParticle4", "crackParticle5"}, {}, "crack2"},
        {"crack3", {"crackParticle6"}},
        {"crack4", {"crackParticle7", "crackParticle8"}},
        {"crack5", {"crackParticle9"}},
        {"crack6", {"crackParticle10", "crackParticle11", "crackParticle12"}},
        {"crack7", {"crackParticle13", "crackParticle14"}},
        {"crack8", {"crackParticle15"}},
        {"crack9", {"crackParticle16"}},
        {"crack10", {"crackParticle17", "crackParticle18"}},
        {"crack11", {"crackParticle19", "crackParticle20"}},
    };
    return table;
}

// A name with no object or no particle system is skipped silently, so the rest of the row still
// bursts.
void burst(std::string_view name) {
    GameObject* o = GameObject::Find(name);
    auto* ps = o ? o->get<ParticleSystem>() : nullptr;
    if (ps && !ps->isPlaying()) ps->play();
}

}  // namespace

void CollisionScript::OnContactEnter(GameObject& other) {
    log("Trigger " + gameObject()->name());
    log("Trigger " + other.name());
    const std::string name = other.name();
    for (const CrackBurst& b : bursts()) {
        if (b.crack != name) continue;
        // Only a crack breaks: a button or another prop dragged over the trigger must stay.
        Engine::get().destroy(&other);
        if (!b.logBefore.empty()) log(b.logBefore);
        for (std::size_t i = 0; i < b.particles.size(); ++i) {
            burst(b.particles[i]);
            // For crack2 the line falls between crackParticle3 and crackParticle4.
            if (i == 0 && !b.logAfterFirst.empty()) log(b.logAfterFirst);
        }
        return;
    }
}
