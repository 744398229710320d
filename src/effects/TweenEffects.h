// Tween effects: each hands one table tween for its own object to the tween engine when the object starts,
// and looks after nothing more. The tween is the object's, not the behaviour's: removing or disabling the
// behaviour leaves it running (the scanner pauses its object's tweens before it takes ScaleBtnEffect off).
//
//   | behaviour          | first step   | tween  | target              | time / speed | ease           | loop     |
//   |--------------------|--------------|--------|---------------------|--------------|----------------|----------|
//   | UpArrowEffect      |              | move   | (x, y + 0.2, 0)     | time 0.5     | easeOutSine    | pingPong |
//   | DownArrowEffect    |              | move   | (x, y - 0.2, 0)     | time 0.5     | easeOutSine    | pingPong |
//   | RightArrowEffect   |              | move   | (x - 0.2, y, 0)     | time 0.5     | easeOutSine    | pingPong |
//   | LeftArrowEffect    |              | move   | (x + 0.2, y, 0)     | time 0.5     | easeOutSine    | pingPong |
//   | ArrowEffect        |              | scale  | x 0.98              | speed 0.1    | linear         | pingPong |
//   | ScaleBtnEffect     |              | scale  | x 1.1, y 1.1        | time 0.5     | easeOutElastic | pingPong |
//   | ButtonEffect       | +5 degrees   | rotate | z -5                | speed 45     | linear         | pingPong |
//   | LoopRotate         |              | rotate | z -1080             | speed 45     | linear         | loop     |
//   | Rotation           | +5 degrees   | rotate | z -15000            | speed 20     | linear         | once     |
//
// (x, y) is the object's world position at Start. RightArrowEffect points right by nudging left, so the
// arrow seems to push; LeftArrowEffect the other way. On a screen canvas (a walk button) the 0.2 is world
// units as seen through the main camera, turned into the canvas's reference pixels.
#pragma once
#include "platform/core/Behaviour.h"

class UpArrowEffect : public mm::Behaviour {
    MM_BEHAVIOUR(UpArrowEffect)
public:
    void Start() override;
};

class DownArrowEffect : public mm::Behaviour {
    MM_BEHAVIOUR(DownArrowEffect)
public:
    void Start() override;
};

class RightArrowEffect : public mm::Behaviour {
    MM_BEHAVIOUR(RightArrowEffect)
public:
    void Start() override;
};

class LeftArrowEffect : public mm::Behaviour {
    MM_BEHAVIOUR(LeftArrowEffect)
public:
    void Start() override;
};

class ArrowEffect : public mm::Behaviour {
    MM_BEHAVIOUR(ArrowEffect)
public:
    void Start() override;
};

class ScaleBtnEffect : public mm::Behaviour {
    MM_BEHAVIOUR(ScaleBtnEffect)
public:
    void Start() override;
};

class ButtonEffect : public mm::Behaviour {
    MM_BEHAVIOUR(ButtonEffect)
public:
    void Start() override;
};

class LoopRotate : public mm::Behaviour {
    MM_BEHAVIOUR(LoopRotate)
public:
    void Start() override;
};

class Rotation : public mm::Behaviour {
    MM_BEHAVIOUR(Rotation)
public:
    void Start() override;
};
