/*
 * The mark is set once, at Start; a volume change after that isn't followed here.
 */
#include "flow/SoundIcon.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

MM_REGISTER(SoundIcon);

void SoundIcon::Start() {
    if (soundOffMark) soundOffMark->setActive(mm::Engine::get().platform().listenerVolume() <= 0.f);
}

void SoundIcon::reflect(mm::Reflect& r) { r.field("soundOffMark", soundOffMark); }
