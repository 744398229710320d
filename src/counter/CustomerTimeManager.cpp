#include "counter/CustomerTimeManager.h"

#include <algorithm>

#include "flow/GamePlay.h"
#include "flow/GrownUpSettings.h"
#include "flow/LevelTable.h"
#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

using namespace mm;

MM_REGISTER(CustomerTimeManager);

void CustomerTimeManager::reflect(Reflect& r) { r.field("soundSource", soundSource); }

void CustomerTimeManager::Awake() { stop = true; }

// Relaxed play: the bar stays idle and out of sight (a UI element scaled to 0 draws nothing), so no customer's
// patience can lose the level.
void CustomerTimeManager::OnEnable() {
    stop = grownups::relaxed();
    if (stop) gameObject()->setLocalScale({0, 0, 0});
}

void CustomerTimeManager::OnDisable() {
    stop = true;
    refill();
}

void CustomerTimeManager::Start() {
    if (GameObject* first = gameObject()->child(std::size_t{0})) timeFillAmount = first->get<ui::Image>();
    // 60 s, or what the level table gives the level in play: longer lists take longer to ring up.
    timeUsedInThisScene = LevelTable::patience();
    timeRemaining = float(timeUsedInThisScene);
}

void CustomerTimeManager::refill() {
    if (auto* image = timeFillAmount.get()) image->fillAmount = 1.f;
    timeRemaining = float(timeUsedInThisScene);
    if (auto* s = soundSource.get()) s->setEnabled(false);
}

void CustomerTimeManager::Update() {
    if (stop) return;
    const GameState state = GamePlay::gameStates;
    if (state == GameState::Playing) {
        timeRemaining -= Time::deltaTime();
        // The last step can take timeRemaining below zero, hence the clamp; 15 s left of 60 gives
        // a fill of 0.25. The zero test keeps the division defined.
        if (auto* image = timeFillAmount.get(); image && timeUsedInThisScene != 0)
            image->fillAmount = std::clamp(timeRemaining / float(timeUsedInThisScene), 0.f, 1.f);
        // With 60 s the tick starts at 20 s left.
        if (timeRemaining <= float(timeUsedInThisScene) / 3.f)
            if (auto* s = soundSource.get()) s->setEnabled(true);
        // Reads the live state again, not the copy taken at the top of the step.
        if (timeRemaining <= 0 && GamePlay::gameStates == GameState::Playing)
            GamePlay::GameStates(GameState::ShoppingLose);
    } else if (state == GameState::ShoppingLose) {
        if (auto* s = soundSource.get()) s->setEnabled(false);
        if (GameObject* scanner = GameObject::Find("Scanner"))
            if (auto* s = scanner->get<Sprite>()) s->color = {1, 1, 1, 0};
    }
}
