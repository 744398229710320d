#include "counter/CustomerTimeManager.h"

#include <algorithm>

#include "flow/GamePlay.h"
#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(CustomerTimeManager);

void CustomerTimeManager::reflect(Reflect& r) { r.field("soundSource", soundSource); }

namespace {
bool owns(const GameObject& obj, const Component* c) {
    for (auto& own : obj.components())
        if (own.get() == c) return !own->removed();
    return false;
}
}  // namespace

void CustomerTimeManager::watchSound() {
    soundObject_ = soundSource && soundSource->gameObject() ? soundSource->gameObject()->weak()
                                                            : std::weak_ptr<GameObject>();
}

AudioSource* CustomerTimeManager::sound() const {
    auto obj = soundObject_.lock();
    return obj && owns(*obj, soundSource) ? soundSource : nullptr;
}

void CustomerTimeManager::Awake() {
    stop = true;
    watchSound();
}

void CustomerTimeManager::OnEnable() {
    stop = false;
    watchSound();
}

void CustomerTimeManager::OnDisable() {
    stop = true;
    refill();
}

void CustomerTimeManager::Start() {
    if (GameObject* first = gameObject()->child(std::size_t{0})) {
        fillObject_ = first->weak();
        timeFillAmount = first->get<ui::Image>();
    }
    timeUsedInThisScene = kPatienceSeconds;
    timeRemaining = float(kPatienceSeconds);
}

ui::Image* CustomerTimeManager::fill() const {
    auto first = fillObject_.lock();
    return first && owns(*first, timeFillAmount) ? timeFillAmount : nullptr;
}

void CustomerTimeManager::refill() {
    if (auto* image = fill()) image->fillAmount = 1.f;
    timeRemaining = float(timeUsedInThisScene);
    if (auto* s = sound()) s->setEnabled(false);
}

void CustomerTimeManager::Update() {
    if (stop) return;
    const GameState state = GamePlay::gameStates;
    if (state == GameState::Playing) {
        timeRemaining -= Time::deltaTime();
        if (auto* image = fill(); image && timeUsedInThisScene != 0)
            image->fillAmount = std::clamp(timeRemaining / float(timeUsedInThisScene), 0.f, 1.f);
        if (timeRemaining <= float(timeUsedInThisScene) / 3.f)
            if (auto* s = sound()) s->setEnabled(true);
        if (timeRemaining <= 0 && GamePlay::gameStates == GameState::Playing)
            GamePlay::GameStates(GameState::ShoppingLose);
    } else if (state == GameState::ShoppingLose) {
        if (auto* s = sound()) s->setEnabled(false);
        if (GameObject* scanner = GameObject::Find("Scanner"))
            if (auto* s = scanner->get<Sprite>()) s->color = {1, 1, 1, 0};
    }
}
