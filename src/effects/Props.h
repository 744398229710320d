// Props that answer the finger by themselves, through the engine's touch and contact steps on their own object.
//
// Drag and DragMixIngredients (one behaviour under two names): the object follows the finger, keeping the
// point where it was grabbed under it, and stays where it is let go, at z 0. `screenPoint`.z is the depth of
// the finger's screen point; nothing sets it. Each step raises its event after it is done; the game itself
// subscribes to none of them.
//
// RotateAxix: the object turns about its centre with the finger, keeping the angle at which it was grabbed
// (`baseAngle`: finger angle minus the object's own x axis at touch-down), with no limits and no snapping.
//
// CollisionScript: a crack ("crack1".."crack11", names compared whole) whose collider meets this object's
// trigger is destroyed and its particle objects burst, each only if not already playing. Anything else that
// meets it is only logged: the title screen's Play button must survive a toy hammer.
#pragma once
#include "platform/core/ActionEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

// The shared steps of the two drag props; not a behaviour of its own.
class FollowFinger : public mm::Behaviour {
public:
    mm::Vec3 screenPoint{0, 0, 0};
    mm::Vec3 offset{0, 0, 0};
    mm::ActionEvent ActionDownEvent;
    mm::ActionEvent ActionMoveEvent;
    mm::ActionEvent ActionUpEvent;

    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;
    void touchTargets(std::vector<mm::TouchTarget>& out) override { addColliderTarget(*gameObject(), true, out); }
    void reflect(mm::Reflect& r) override;
};

class Drag : public FollowFinger {
    MM_BEHAVIOUR(Drag)
};

class DragMixIngredients : public FollowFinger {
    MM_BEHAVIOUR(DragMixIngredients)
};

class RotateAxix : public mm::Behaviour {
    MM_BEHAVIOUR(RotateAxix)
public:
    float baseAngle = 0;

    void OnTouchDown() override;
    void OnTouchDrag() override;
    void touchTargets(std::vector<mm::TouchTarget>& out) override { addColliderTarget(*gameObject(), true, out); }
    void reflect(mm::Reflect& r) override;

private:
    // Degrees of the line from the object's place on screen to the finger.
    float fingerAngle() const;
};

class CollisionScript : public mm::Behaviour {
    MM_BEHAVIOUR(CollisionScript)
public:
    void OnContactEnter(mm::GameObject& other) override;
};
