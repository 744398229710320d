#include "flow/UIFunctions.h"

#include "flow/GamePlay.h"
#include "flow/MainScript.h"
#include "flow/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shopping/ShoppingScene.h"

using namespace mm;

MM_REGISTER(UIFunctions);
MM_REGISTER(TimeHandler);

namespace {
int intArg(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return int(*f);
    return 0;
}
}  // namespace

void UIFunctions::reflect(Reflect& r) {
    r.method("GoToSelectionSceneButton", [this](const Arg&) { GoToSelectionSceneButton(); });
    r.method("GoToMainSceneButton", [this](const Arg&) { GoToMainSceneButton(); });
    r.method("GoToShoppingSceneButton", [this](const Arg&) { GoToShoppingSceneButton(); });
    r.method("StartGamePlayScene", [this](const Arg&) { StartGamePlayScene(); });
    r.method("SoundOnOffButton", [this](const Arg& a) {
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

void UIFunctions::StartGamePlayScene() {
    flow::playSound("btn1sound");
    GamePlay::GameStates(GameState::Playing);
    MainScript* main = MainScript::instance;
    if (!main || !main->startingPage) return;
    tween::scaleTo(main->startingPage, 0.f, 1.f).onComplete([] {
        // By name, so that it runs as the shop floor and the walk-in's tweens are bound to the shop floor.
        if (ShoppingScene::instance) ShoppingScene::instance->callMethod("SendNextCharacterToFront");
    });
}

void UIFunctions::SoundOnOffButton(GameObject* x) {
    if (!x) return;
    Engine::get().platform().setListenerVolume(x->activeSelf() ? 1.f : 0.f);
    x->setActive(!x->activeSelf());
}

namespace {
struct PowerUpLabel {
    const char* countKey;
    const char* button;  // a child of the start page; its first child is the count label
};
constexpr PowerUpLabel kRobot{"RobotCount", "RobotBuyingButton"}, kLollipop{"LollipopCount", "LollipopBuyingButton"};
}  // namespace

void UIFunctions::BuyRobotPowerButton(int price) { buyPowerUp(price, kRobot.countKey); }
void UIFunctions::BuyLollipopoPowerButton(int price) { buyPowerUp(price, kLollipop.countKey); }

void UIFunctions::buyPowerUp(int price, const std::string& countKey) {
    SettingsStore& store = Settings::store();
    const int coins = store.getInt("Coins", 0);
    if (coins < price) {
        log("Not has sufficient amount to buy the product");
        return;
    }
    store.setInt("Coins", coins - price);
    store.setInt(countKey, store.getInt(countKey, 0) + 1);
    if (MainScript* main = MainScript::instance) showOwned(main->startingPage);
}

namespace {
// A power-up the coins don't reach looks greyed, its price red; it still takes the press (which logs why not).
void showAffordable(GameObject& button, int coins) {
    auto* b = button.get<ui::Button>();
    if (!b || b->onClick.empty()) return;
    const bool affordable = coins >= intArg(b->onClick.front().arg);
    b->normalColor = affordable ? Color::white() : Color{0.62f, 0.62f, 0.62f, 1};
    if (GameObject* price = button.child("Price"))
        if (auto* t = price->get<ui::Text>()) t->color = affordable ? Color::white() : Color{1, 0.45f, 0.45f, 1};
}
}  // namespace

void UIFunctions::showOwned(GameObject* page) {
    if (!page) return;
    SettingsStore& store = Settings::store();
    const int coins = store.getInt("Coins", 0);
    for (const PowerUpLabel& p : {kRobot, kLollipop})
        if (GameObject* b = page->findInChildren(p.button)) {
            flow::setLabel(b->child(std::size_t{0}), std::to_string(store.getInt(p.countKey, 0)));
            showAffordable(*b, coins);
        }
    flow::setLabel(page->findInChildren("CoinsText"), std::to_string(coins));
}

void UIFunctions::pauseGameButton() {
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
    GamePlay::GameStates(previousGameSate);
    if (MainScript::instance && MainScript::instance->PausePage)
        tween::scaleTo(MainScript::instance->PausePage, 0.f, 0.5f);
}
