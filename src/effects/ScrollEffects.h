// Scrolling effects, moved every frame.
//
// bgScrollling scrolls the texture of its Sprite's shared material by `speed` texture widths a second, from
// the clock since the game started, so every object on that material moves with it and a scene loaded later
// carries on where the texture is. At Start it also wakes the two particle objects "collision" and
// "partical1" over everything at sorting order 50. Disabling it puts back the offset found at Start.
//
// ScrollScript drifts its object by speed * direction (component by component) units a second, in the
// object's own axes: with the defaults, left at 3 units a second. Whoever uses it wraps or ends the drift.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class bgScrollling : public mm::Behaviour {
    MM_BEHAVIOUR(bgScrollling)
public:
    float speed = 0;
    mm::Vec2 savedOffset{0, 0};

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void reflect(mm::Reflect& r) override;

private:
    std::string materialName() const;
    bool saved_ = false;  // OnDisable before Start has nothing to put back
};

class ScrollScript : public mm::Behaviour {
    MM_BEHAVIOUR(ScrollScript)
public:
    mm::Vec2 speed{3, 0};
    mm::Vec2 direction{-1, 0};

    void Update() override;
    void reflect(mm::Reflect& r) override;
};
