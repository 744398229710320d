/*
 * Counts the level's time down while the game state is Playing and writes the rest to the label.
 * Start copies the time from selectionmain; in relaxed play it turns the object off instead. At
 * zero Update asks GamePlay for ShoppingLose, and a later Update that finds this state silences
 * the sound and stops the current customer's walk, once, guarded by stop.
 */
#include "shopping/ShoppingTimeManager.h"

#include <cmath>

#include "flow/GamePlay.h"
#include "flow/GrownUpSettings.h"
#include "menus/selectionmain.h"
#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "shopping/ShoppingScene.h"

using namespace mm;

MM_REGISTER(ShoppingTimeManager);

void ShoppingTimeManager::reflect(Reflect& r) { r.field("soundSource", soundSource); }

void ShoppingTimeManager::Start() {
    // Relaxed play: no clock on the shop floor, so the level can't be lost to it.
    if (grownups::relaxed()) {
        gameObject()->setActive(false);
        return;
    }
    if (GameObject* t = gameObject()->child("TimeText")) timeTextPlace = t->get<ui::Text>();
    timeUsedInThisScene = selectionmain::selectedTimeForThisLevel;
    timeRemaining = float(selectionmain::selectedTimeForThisLevel);
}

std::string ShoppingTimeManager::format(float remaining) {
    float m = std::floor(remaining / 60.f);
    // The cap comes before the rounding: 119.7 s gives minute 1 and second 59, so "1:59".
    float s = std::min(std::fmod(remaining, 60.f), 59.f);
    // A last frame that overshoots to -0.01 floors to minute -1 and shows 0:00.
    if (m < 0) m = s = 0;
    // Nearest whole numbers, halves away from zero.
    const long mi = std::lround(m), si = std::lround(s);
    return std::to_string(mi) + ":" + (si < 10 ? "0" : "") + std::to_string(si);
}

void ShoppingTimeManager::Update() {
    const GameState state = GamePlay::gameStates;
    if (state == GameState::Playing) {
        timeRemaining -= Time::deltaTime();
        minutes = std::floor(timeRemaining / 60.f);
        seconds = std::min(std::fmod(timeRemaining, 60.f), 59.f);
        if (minutes < 0) minutes = seconds = 0;
        if (timeTextPlace) timeTextPlace->text = format(timeRemaining);
        // With 90 s for the level, the sound is switched on from 30 s left.
        if (timeRemaining <= float(timeUsedInThisScene) / 3.f && soundSource) soundSource->setEnabled(true);
        if (timeRemaining <= 0) GamePlay::GameStates(GameState::ShoppingLose);
    } else if (state == GameState::ShoppingLose && !stop) {
        stop = true;
        if (soundSource) soundSource->setEnabled(false);
        ShoppingScene* shop = ShoppingScene::instance;
        if (shop && shop->currentCharacter)
            if (auto* a = shop->currentCharacter->get<Animator>()) a->setBool("Walking", false);
    }
}
