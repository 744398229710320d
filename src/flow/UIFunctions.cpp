/*
 * Carries out what the in-game buttons ask for. reflect() ties each handler to a name, and the
 * handlers change the scene, the game state, the volume or the stored coins. Pause and resume work
 * as a pair through previousGameSate, which pausing fills and resuming puts back in force. The
 * start and pause pages are reached through MainScript::instance, and their steps are skipped when
 * it or the page isn't there.
 */
#include "flow/UIFunctions.h"

#include "flow/GamePlay.h"
#include "flow/MainScript.h"
#include "flow/SceneHelpers.h"
#include "flow/StartPage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace mm;

MM_REGISTER(UIFunctions);
MM_REGISTER(TimeHandler);

namespace {
// A float loses its fraction (99.9 gives 99) and an argument that is no number gives 0. The start
// page's priceOf reads prices the same way; keep the two alike, or a button's greying won't match
// what is charged.
int intArg(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return int(*f);
    return 0;
}
}  // namespace

// The strings are the names handlers are called by, so they must stay as spelled even if a method
// is renamed.
void UIFunctions::reflect(Reflect& r) {
    r.method("GoToSelectionSceneButton", [this](const Arg&) { GoToSelectionSceneButton(); });
    r.method("GoToMainSceneButton", [this](const Arg&) { GoToMainSceneButton(); });
    r.method("GoToShoppingSceneButton", [this](const Arg&) { GoToShoppingSceneButton(); });
    r.method("StartGamePlayScene", [this](const Arg&) { StartGamePlayScene(); });
    r.method("SoundOnOffButton", [this](const Arg& a) {
        // An argument that isn't an object becomes null, which SoundOnOffButton ignores.
        auto* o = std::get_if<GameObject*>(&a);
        SoundOnOffButton(o ? *o : nullptr);
    });
    r.method("BuyRobotPowerButton", [this](const Arg& a) { BuyRobotPowerButton(intArg(a)); });
    r.method("BuyLollipopoPowerButton", [this](const Arg& a) { BuyLollipopoPowerButton(intArg(a)); });
    r.method("pauseGameButton", [this](const Arg&) { pauseGameButton(); });
    r.method("resumeGameButton", [this](const Arg&) { resumeGameButton(); });
}

void UIFunctions::GoToSelectionSceneButton() {
    flow::playSound("btn1sound");
    Engine::get().loadScene("selection");
}

void UIFunctions::GoToMainSceneButton() {
    flow::playSound("btn1sound");
    Engine::get().loadScene("mainmenu");
}

void UIFunctions::GoToShoppingSceneButton() {
    flow::playSound("btn1sound");
    Engine::get().loadScene("shopping");
}

// The state is Playing at once, while the page takes a second to shrink; the first customer is
// sent for only after that. Without a start page the function ends early and sends nobody.
void UIFunctions::StartGamePlayScene() {
    flow::playSound("btn1sound");
    GamePlay::GameStates(GameState::Playing);
    MainScript* main = MainScript::instance;
    if (!main || !main->startingPage) return;
    tween::scaleTo(main->startingPage, 0.f, 1.f).onComplete([] {
        // By name, so that it runs as the shop floor and the walk-in's tweens are bound to the shop floor.
        if (shopFloor) shopFloor->callMethod("SendNextCharacterToFront");
    });
}

void UIFunctions::SoundOnOffButton(GameObject* x) {
    if (!x) return;
    // The mark is read before it is flipped: a visible mark means the sound is off, so the volume
    // goes to 1 and the mark is then hidden.
    Engine::get().platform().setListenerVolume(x->activeSelf() ? 1.f : 0.f);
    x->setActive(!x->activeSelf());
}

void UIFunctions::BuyRobotPowerButton(int price) { buyPowerUp(price, flow::kRobot.countKey); }
void UIFunctions::BuyLollipopoPowerButton(int price) { buyPowerUp(price, flow::kLollipop.countKey); }

// Coins equal to the price are enough: 50 coins at a price of 50 leave 0. A refused purchase
// changes nothing in the store.
void UIFunctions::buyPowerUp(int price, const std::string& countKey) {
    SettingsStore& store = Settings::store();
    const int coins = store.getInt("Coins", 0);
    if (coins < price) {
        log("Not has sufficient amount to buy the product");
        return;
    }
    store.setInt("Coins", coins - price);
    store.setInt(countKey, store.getInt(countKey, 0) + 1);
    // Comes after both writes, because showOwned reads the coins and counts back from the store.
    if (MainScript* main = MainScript::instance) flow::showOwned(main->startingPage);
}

void UIFunctions::pauseGameButton() {
    // A second pause, say from the app leaving the screen under the pause page, must not get
    // through: it would save Pause as the state to resume into.
    if (GamePlay::gameStates != GameState::Playing) return;
    previousGameSate = GamePlay::gameStates;
    GamePlay::GameStates(GameState::Pause);
    if (MainScript::instance && MainScript::instance->PausePage)
        tween::scaleTo(MainScript::instance->PausePage, 1.f, 0.5f);
}

void UIFunctions::OnApplicationPause(bool paused) {
    if (paused) pauseGameButton();
}

void UIFunctions::resumeGameButton() {
    // Takes whatever previousGameSate holds now, which resumeInto may have changed since the
    // pause.
    GamePlay::GameStates(previousGameSate);
    if (MainScript::instance && MainScript::instance->PausePage)
        tween::scaleTo(MainScript::instance->PausePage, 0.f, 0.5f);
}
