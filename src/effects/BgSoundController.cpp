#include "effects/BgSoundController.h"

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

using namespace mm;

MM_REGISTER(BgSoundController);

void BgSoundController::Awake() {
    GameObject* self = gameObject();
    if (instance && instance != this) {
        // Inactive at once: its AudioSource, woken after this Awake, never starts a second track.
        if (auto* source = self->get<AudioSource>()) source->stop();
        self->setActive(false);
        Engine::get().destroy(self);
        return;
    }
    instance = this;
    Engine::get().dontDestroyOnLoad(self);
}

void BgSoundController::OnDestroy() {
    if (instance == this) instance = nullptr;
}
