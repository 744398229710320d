/*
 * Each call looks its object up by name afresh, so no pointer is kept here that a scene change
 * could leave dangling. The component is checked as well as the object, and without it the call
 * does nothing.
 */
#include "flow/SceneHelpers.h"

#include "platform/core/Components.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

namespace flow {

mm::AudioSource* soundSource(const std::string& name) {
    mm::GameObject* o = mm::GameObject::Find(name);
    return o ? o->get<mm::AudioSource>() : nullptr;
}

void playSound(const std::string& name) {
    if (auto* s = soundSource(name)) s->play();
}

void stopSound(const std::string& name) {
    if (auto* s = soundSource(name)) s->stop();
}

void playParticle(const std::string& name) {
    mm::GameObject* o = mm::GameObject::Find(name);
    if (!o) return;
    if (auto* p = o->get<mm::ParticleSystem>()) p->play();
}

void playRandomCelebration() {
    std::string name = "1";
    // The upper end is exclusive: a draw of 3 plays "13", and 6 is not drawn.
    name += std::to_string(mm::Random::range(1, 6));
    playParticle(name);
}
void playRandomRewardSound() { playSound(std::to_string(mm::Random::range(1, 10))); }

void setLabel(mm::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->get<mm::ui::Text>()) t->text = text;
}

}  // namespace flow
