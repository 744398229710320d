/*
 * Turns a write of the play state into a coroutine on the live GamePlay, which waits briefly and
 * then scales up a page held by MainScript. The state is static and outlives the object; the
 * routines need an instance. Winning also writes progress to the settings store: the best stars
 * for the level and the highest level opened.
 */
#include "flow/GamePlay.h"

#include <string>

#include "flow/GrownUpSettings.h"
#include "flow/MainScript.h"
#include "flow/PlayRecord.h"
#include "flow/Progress.h"
#include "flow/SceneHelpers.h"
#include "flow/StartPage.h"
#include "flow/Voice.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Texts.h"

using namespace mm;

MM_REGISTER(GamePlay);

void GamePlay::Awake() { instance = this; }

void GamePlay::OnDestroy() {
    // Clears the pointer only if it is still ours: another GamePlay may have woken before this one
    // is destroyed, and its entry must stay.
    if (instance == this) instance = nullptr;
}

void GamePlay::GameStates(GameState value) {
    gameStates = value;
    // The value is already stored here, so a write with no GamePlay alive still counts; it just
    // starts no page.
    if (!instance) return;
    switch (gameStates) {
        case GameState::Start: instance->startRoutine(instance->StartingState()); break;
        case GameState::Win: instance->startRoutine(instance->WinningStateState()); break;
        case GameState::ShoppingLose: instance->startRoutine(instance->ShoppingLosingStateState()); break;
        case GameState::Playing:
        case GameState::Pause: break;
    }
}

Routine GamePlay::StartingState() {
    log("------------- Game is in the starting state ---------------");
    co_await wait(0.f);
    // Read after the wait, so this is the MainScript present when the page is shown, not the one
    // at the time of the write.
    MainScript* main = MainScript::instance;
    if (!main || !main->startingPage) co_return;
    GameObject* page = main->startingPage;
    tween::scaleTo(page, 1.f, 0.5f);
    flow::setLabel(page->findInChildren("CustomerCountText"),
                   std::to_string(flow::PlayRecord::numberOfCharacterApears));
    flow::setLabel(page->findInChildren("CustomerCaption"),
                   mm::texts::plural("start.customers", flow::PlayRecord::numberOfCharacterApears));
    flow::setLabel(page->findInChildren("LevelCountText"), std::to_string(flow::PlayRecord::selectedLevelNumber));
    flow::showOwned(page);
    voice::sayPage("start", "letsplay");
}

Routine GamePlay::WinningStateState() {
    log("------------- Game is in the Cash Counter Scene, and Winning state state ---------------");
    co_await wait(0.1f);
    flow::playRandomCelebration();
    MainScript* main = MainScript::instance;
    // A missing page only skips the display; the stars and the unlocking below are still saved.
    GameObject* page = main ? main->WinningPage : nullptr;
    if (page) tween::scaleTo(page, 1.f, 0.5f);
    voice::sayPage("win");

    const int level = flow::PlayRecord::selectedLevelNumber;
    // In relaxed play the counter's slips count too, as the shop floor's did.
    const int stars = grownups::relaxed() ? progress::starsForSlips(progress::slips())
                                          : flow::PlayRecord::numberOfStarsEarned;
    SettingsStore& store = Settings::store();
    const std::string starKey = "level" + std::to_string(level) + "star";
    // Keeps the best result: with 3 stored under "level4star", a replay of level 4 for 2 stars
    // changes nothing.
    if (stars > store.getInt(starKey, 0)) store.setInt(starKey, stars);

    // Slots count from 0, so 2 stars light "Star (0)" and "Star (1)", each by switching on its
    // first child.
    if (page)
        for (int i = 0; i < stars; ++i)
            if (GameObject* slot = page->findInChildren("Star (" + std::to_string(i) + ")"))
                if (GameObject* lit = slot->child(std::size_t{0})) lit->setActive(true);

    const int unlocked = store.getInt("level", 0);
    // Only a win at or above the stored value opens more, and by one step: with 3 stored, winning
    // level 3 gives 4, winning level 2 leaves 3, and winning level 7 also gives 4.
    if (level >= unlocked) {
        store.setInt("level", unlocked + 1);
        log("Players Pref level value" + std::to_string(store.getInt("level", 0)));
    }
    if (page) flow::setLabel(page->findInChildren("LevelCountText"), std::to_string(level));
}

Routine GamePlay::ShoppingLosingStateState() {
    log("------------- Game is in the Shopping Scene, and losing state state ---------------");
    co_await wait(1.f);
    // Played before the page is looked up, so the sound is heard even where there is no losing
    // page.
    flow::playSound("tryagain");
    MainScript* main = MainScript::instance;
    if (!main || !main->LosingPage) co_return;
    tween::scaleTo(main->LosingPage, 1.f, 0.5f);
    voice::sayPage("lose", "tryagain");
    flow::setLabel(main->LosingPage->findInChildren("LevelCountText"),
                   std::to_string(flow::PlayRecord::selectedLevelNumber));
}
