// An object dragged by the finger keeps the point where it was grabbed under the finger: the grab takes its
// offset from the finger's world point, and each drag frame puts it back at that offset. Goods, notes and
// props are dragged this way.
#pragma once
#include "platform/core/Math.h"

namespace mm {

class Camera;
class GameObject;

// The world point under the finger at `depth`; the screen point itself where there is no camera.
Vec3 fingerInWorld(const Camera* cam, float depth = 0);
// At the touch-down: the object's position minus the finger's world point.
Vec3 grabOffset(const GameObject& obj, const Camera* cam, float depth = 0);
// On a drag frame: where an object grabbed at `offset` goes.
Vec3 followFinger(Vec3 offset, const Camera* cam, float depth = 0);

}  // namespace mm
