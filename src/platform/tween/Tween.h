// Fluent tweens: one call starts a tween, the returned handle sets it up.
//
//   tween::moveX(customer, -1.01f, 1.f).onComplete([this] { arrive(); });
//   tween::jumpTo(item, {0.091f, 0.836f, 0}, 1.f, 1, 1.f).local();
//   tween::colorTo(*sprite, grey, 0.5f).loops(-1);
//
// Start values are read when the tween is made, so every loop of a restarting tween begins from the value the
// object had then. Default ease: easeOutQuad. Default loops: 1. A null target gives a dead handle and does
// nothing, like every lookup that finds no object. These calls see only fluent tweens; the table front
// (TweenTable.h) has its own pause, resume and stop. Lifetimes are in TweenEngine.h.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenEngine.h"

namespace mm {
class GameObject;
class Sprite;
}  // namespace mm

namespace mm::tween {

// Refers to a tween by id; a copy is cheap. Every call on a finished or killed tween does nothing.
// Set a tween up right after making it: delay and local() are meant for a tween that has not run yet.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::uint32_t id) : id_(id) {}

    Handle delay(float seconds) const;  // waits once, before the first cycle
    Handle ease(Ease e) const;
    Handle loops(int count, LoopType type = LoopType::Restart) const;  // cycles in all; -1 for ever
    Handle onComplete(std::function<void()> fn) const;                 // once, after the last cycle
    Handle local() const;                                              // moves and jumps in parent space
    Handle link(GameObject* owner) const;                              // also ends when owner is destroyed
    void kill(bool complete = false) const;
    void pause() const;
    void play() const;

    bool alive() const;
    std::uint32_t id() const { return id_; }

private:
    std::uint32_t id_ = 0;
};

// ---- start a tween
Handle move(GameObject* obj, Vec3 target, float seconds);                             // world position
Handle moveX(GameObject* obj, float x, float seconds);                                // world x only
Handle moveY(GameObject* obj, float y, float seconds);                                // world y only
Handle localMove(GameObject* obj, Vec3 target, float seconds);                        // local position
Handle localMoveX(GameObject* obj, float x, float seconds);                           // local x only
Handle jumpTo(GameObject* obj, Vec3 target, float height, int jumps, float seconds);  // straight line plus arcs
Handle scaleTo(GameObject* obj, float uniform, float seconds);                        // local scale, all three axes
Handle scaleTo(GameObject* obj, Vec3 scale, float seconds);
Handle rotateBy(GameObject* obj, float degreesAboutZ, float seconds);  // added to the rotation
Handle colorTo(Sprite& sprite, Color color, float seconds);            // bound to the sprite's object
Handle colorTo(GameObject* obj, Color color, float seconds);           // its Sprite; logs if it has none
Handle delay(float seconds);                                           // nothing but a completion later
// Eased progress 0..1 handed to apply every frame, for properties the calls above don't cover.
Handle value(GameObject* owner, float seconds, std::function<void(float)> apply);

// ---- every fluent tween of one object (its Sprite's colour tweens included)
void pause(GameObject* obj);
void play(GameObject* obj);     // resume
void restart(GameObject* obj);  // back to start values at once, unpaused, from the beginning, delay included
// complete: finite tweens land on their end values and run their completions; endless ones just stop.
void kill(GameObject* obj, bool complete = false);
bool isTweening(GameObject* obj);  // paused and delayed tweens count

}  // namespace mm::tween
