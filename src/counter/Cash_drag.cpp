/*
 * A press stores the grab offset and pauses the object's tweens, drag steps keep the object under
 * the finger at z 0, and release restores the home position before the tweens resume.
 */
#include "counter/Cash_drag.h"

#include "flow/SceneHelpers.h"
#include "platform/core/Components.h"
#include "platform/core/DragFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/tween/TweenTable.h"

using namespace mm;

MM_REGISTER(Cash_drag);

void Cash_drag::Start() {
    // Both the touch handler and the ordinary start call this; the flag keeps a later call from
    // taking a dragged position as home.
    if (posTaken_) return;
    Pos = gameObject()->localPosition();
    posTaken_ = true;
}

void Cash_drag::OnTouchDown() {
    // A touch can come before the first Update after the behaviour was added.
    Start();
    flow::playSound("touch");
    offset = grabOffset(*gameObject(), Camera::main());
    tween::pauseTable(gameObject());
    if (ActionDownEvent.hasListeners()) ActionDownEvent.raise();
}

void Cash_drag::OnTouchDrag() {
    const Vec3 p = followFinger(offset, Camera::main());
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
