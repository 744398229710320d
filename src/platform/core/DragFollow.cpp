/*
 * Reads the pointer anew on each call and keeps no state, so the caller stores the offset and
 * passes the same camera and depth throughout the drag.
 */
#include "platform/core/DragFollow.h"

#include "platform/core/Components.h"
#include "platform/core/Engine.h"

namespace mm {

Vec3 fingerInWorld(const Camera* cam, float depth) {
    const Vec2 touch = Engine::get().input().pointerPosition();
    return cam ? cam->screenToWorld({touch, depth}) : Vec3{touch, depth};
}

Vec3 grabOffset(const GameObject& obj, const Camera* cam, float depth) {
    return obj.position() - fingerInWorld(cam, depth);
}

Vec3 followFinger(Vec3 offset, const Camera* cam, float depth) { return fingerInWorld(cam, depth) + offset; }

}  // namespace mm
