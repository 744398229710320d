/*
 * Moves its object with the finger and returns it on release. OnTouchDown stores the gap between
 * object and pointer, and OnTouchDrag adds it back so that the object doesn't jump to the finger.
 * The object's tweens are paused from touch down to touch up, and each step raises its event last,
 * after the object has been updated.
 */
#include "counter/Cash_drag.h"

#include "flow/SceneHelpers.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/tween/TweenTable.h"

using namespace mm;

MM_REGISTER(Cash_drag);

void Cash_drag::Start() {
    // Start may run again from OnTouchDown; without this flag a later run could replace the return
    // position.
    if (posTaken_) return;
    Pos = gameObject()->localPosition();
    posTaken_ = true;
}

Vec3 Cash_drag::pointerWorld() const {
    Camera* cam = Camera::main();
    const Vec2 touch = Engine::get().input().pointerPosition();
    return cam ? cam->screenToWorld({touch, 0}) : Vec3{touch, 0};
}

void Cash_drag::OnTouchDown() {
    // A touch can come before the first Update after the behaviour was added.
    Start();
    flow::playSound("touch");
    offset = gameObject()->position() - pointerWorld();
    tween::pauseTable(gameObject());
    if (ActionDownEvent.hasListeners()) ActionDownEvent.raise();
}

void Cash_drag::OnTouchDrag() {
    const Vec3 p = pointerWorld() + offset;
    gameObject()->setPosition({p.x, p.y, 0});
    if (ActionMoveEvent.hasListeners()) ActionMoveEvent.raise();
}

void Cash_drag::OnTouchUp() {
    flow::playSound("click");
    Engine::get().input().setCursorVisible(true);
    gameObject()->setLocalPosition(Pos);
    tween::resumeTable(gameObject());
    if (ActionUpEvent.hasListeners()) ActionUpEvent.raise();
}
