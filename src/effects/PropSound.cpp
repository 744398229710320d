/*
 * Plays the object's AudioSource on a touch or on a particle burst, with `onBurst` choosing which
 * of the two handlers acts.
 */
#include "effects/PropSound.h"

#include "platform/core/Components.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

using namespace mm;

MM_REGISTER(PropSound);

void PropSound::reflect(Reflect& r) { r.field("onBurst", onBurst); }

namespace {
void playOn(GameObject* o) {
    if (auto* s = o->get<AudioSource>()) s->play();
}
}  // namespace

void PropSound::OnTouchDown() {
    if (!onBurst) playOn(gameObject());
}

void PropSound::Update() {
    if (!onBurst) return;
    auto* ps = gameObject()->get<ParticleSystem>();
    const bool bursting = ps && ps->isPlaying();
    // Only the change from idle to playing counts, so a burst lasting 30 frames sounds once.
    if (bursting && !wasBursting_) playOn(gameObject());
    wasBursting_ = bursting;
}
