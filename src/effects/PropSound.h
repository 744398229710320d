// The sound of a title-screen prop: the AudioSource on the same object plays when the finger goes down on the
// object, or, with `onBurst`, each time the object's particle system starts a burst (a cracked nut).
// Kept apart from the props themselves, which make no sound of their own.
#pragma once
#include "platform/core/Behaviour.h"

class PropSound : public mm::Behaviour {
    MM_BEHAVIOUR(PropSound)
public:
    bool onBurst = false;

    void OnTouchDown() override;
    void Update() override;
    void reflect(mm::Reflect& r) override;

private:
    bool wasBursting_ = false;
};
