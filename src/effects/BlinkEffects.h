// Blink effects: a routine started at Start that shows and hides the object for ever.
//
//   | behaviour   | step 1           | wait            | step 2          | wait            |
//   |-------------|------------------|-----------------|-----------------|-----------------|
//   | ReadyEffect | (nothing)        | 0.2 s           | colour opaque   | 0.2 s, then transparent |
//   | BlinkEffect | colour clear     | random 0..1 s   | colour opaque   | random 0..1 s   |
//   | Blink       | renderer off     | random 0..1 s   | renderer on     | random 0..1 s   |
//
// The colour is the object's Sprite (or, on a UI hint, its Image), always white with alpha 1 or 0. Blink
// switches that Sprite (or Image) component itself off and on. Each random wait is kept in `time`. The routines belong to
// the behaviour and end with it.
#pragma once
#include "platform/core/Behaviour.h"

class ReadyEffect : public mm::Behaviour {
    MM_BEHAVIOUR(ReadyEffect)
public:
    void Start() override;

private:
    mm::Routine flash();
};

// The shared flicker of BlinkEffect and Blink; not a behaviour of its own.
class RandomBlink : public mm::Behaviour {
public:
    float time = 0;

    void Start() override;
    void reflect(mm::Reflect& r) override;

protected:
    virtual void show(bool on) = 0;

private:
    mm::Routine flicker();
};

class BlinkEffect : public RandomBlink {
    MM_BEHAVIOUR(BlinkEffect)
protected:
    void show(bool on) override;
};

class Blink : public RandomBlink {
    MM_BEHAVIOUR(Blink)
protected:
    void show(bool on) override;
};
