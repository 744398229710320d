// What takes a finger at this moment, for the `targets` report of a scripted run: each target's box on the
// screen, whether it is pressed or dragged, and what it does (targets that do the same may sit together).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mm {

class GameObject;

struct TouchTarget {
    GameObject* object = nullptr;
    bool drag = false;  // dragged (goods, the receipt, props); else pressed
    Rect box;           // the box a finger can hit, screen pixels, origin bottom left
    std::string does;   // empty: the object's path, so it does a thing of its own
};

// A target for a box in the world, seen through the main camera; an empty box without one.
TouchTarget worldTarget(GameObject& obj, const Rect& worldBox, bool drag, std::string does = {});
// The object's own enabled collider as a target (the engine's world touches hit it); nothing without one.
void addColliderTarget(GameObject& obj, bool drag, std::vector<TouchTarget>& out);

}  // namespace mm
