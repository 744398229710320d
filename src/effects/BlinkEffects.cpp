/*
 * Blinks objects through endless routines launched at Start. RandomBlink owns the random timing
 * and leaves it to its subclasses what showing means, either the colour's alpha or the renderer's
 * enabled flag. ReadyEffect keeps a fixed beat of its own.
 */
#include "effects/BlinkEffects.h"

#include "platform/core/Components.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(ReadyEffect);
MM_REGISTER(BlinkEffect);
MM_REGISTER(Blink);

namespace {

// The Sprite has precedence; an Image is coloured only when there is no Sprite.
void setAlpha(GameObject* obj, float alpha) {
    const Color c{1, 1, 1, alpha};
    if (auto* s = obj->get<Sprite>()) s->color = c;
    else if (auto* i = obj->get<ui::Image>()) i->color = c;
}

}  // namespace

void ReadyEffect::Start() { startRoutine(flash()); }

// Restarting is a loop here: the routine never returns, so one routine object serves for ever.
Routine ReadyEffect::flash() {
    for (;;) {
        co_await wait(0.2f);
        setAlpha(gameObject(), 1);
        co_await wait(0.2f);
        setAlpha(gameObject(), 0);
    }
}

void RandomBlink::reflect(Reflect& r) { r.field("time", time); }
void RandomBlink::Start() { startRoutine(flicker()); }

Routine RandomBlink::flicker() {
    for (;;) {
        show(false);
        // Drawn anew before each wait, so a value set in the scene is overwritten before it is
        // used.
        time = Random::range(0.f, 1.f);
        co_await wait(time);
        show(true);
        time = Random::range(0.f, 1.f);
        co_await wait(time);
    }
}

void BlinkEffect::show(bool on) { setAlpha(gameObject(), on ? 1.f : 0.f); }

void Blink::show(bool on) {
    if (auto* s = gameObject()->get<Sprite>()) s->setEnabled(on);
    else if (auto* i = gameObject()->get<ui::Image>()) i->setEnabled(on);
}
