// Makes its object draggable by touch and puts it back where it started when the finger lifts. The scanner
// counter adds it to its scanner at run time. Needs a collider on the object; plays the sound objects "touch"
// (down) and "click" (release).
#pragma once
#include "platform/core/ActionEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Cash_drag : public mm::Behaviour {
    MM_BEHAVIOUR(Cash_drag)
public:
    mm::Vec3 offset{0, 0, 0};
    mm::Vec3 Pos{0, 0, 0};  // local position at start; the object returns there on release
    mm::ActionEvent ActionDownEvent;
    mm::ActionEvent ActionMoveEvent;
    mm::ActionEvent ActionUpEvent;

    void Start() override;
    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;
    void touchTargets(std::vector<mm::TouchTarget>& out) override { addColliderTarget(*gameObject(), true, out); }

private:
    bool posTaken_ = false;
};
