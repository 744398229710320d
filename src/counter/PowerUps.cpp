/*
 * Spends stored power-ups on the calculator counter and keeps their buttons up to date. Both uses
 * run in one order: check that the effect can land, take one from the store, apply it, play the
 * click, refresh the buttons. A refused use therefore costs nothing. The counts are read from the
 * settings store each time, so there is no copy here to keep in step.
 */
#include "counter/PowerUps.h"

#include "counter/CashRegisterScene.h"
#include "counter/CustomerTimeManager.h"
#include "flow/GamePlay.h"
#include "flow/SceneHelpers.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"

using namespace mm;

MM_REGISTER(PowerUps);

namespace {
constexpr const char* kLollipopKey = "LollipopCount";
constexpr const char* kRobotKey = "RobotCount";
}  // namespace

void PowerUps::Awake() { instance = this; }

// Clears the pointer only if it is still this object's, so a newer instance is left in place.
void PowerUps::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PowerUps::reflect(Reflect& r) {
    r.field("lollipopButton", lollipopButton);
    r.field("robotButton", robotButton);
    r.method("UseLollipop", [this](const Arg&) { UseLollipop(); });
    r.method("UseRobot", [this](const Arg&) { UseRobot(); });
}

void PowerUps::Start() { refresh(); }

// Every frame: the buttons follow the stored counts, whoever changes them; nothing else writes their flags.
void PowerUps::Update() { refresh(); }

void PowerUps::show(GameObject* button, int count) {
    if (!button) return;
    if (auto* b = button->get<ui::Button>()) b->interactable = count > 0;
    flow::setLabel(button->child(std::size_t{0}), std::to_string(count > 0 ? count : 0));
}

void PowerUps::refresh() {
    SettingsStore& store = Settings::store();
    show(lollipopButton, store.getInt(kLollipopKey, 0));
    show(robotButton, store.getInt(kRobotKey, 0));
}

// A key not yet stored reads as 0 and is refused. A count of 1 becomes 0, and the next call
// returns false.
bool PowerUps::takeOne(const std::string& key) {
    SettingsStore& store = Settings::store();
    const int owned = store.getInt(key, 0);
    if (owned <= 0) return false;
    store.setInt(key, owned - 1);
    return true;
}

bool PowerUps::UseLollipop() {
    CashRegisterScene* counter = CashRegisterScene::instance;
    if (GamePlay::gameStates != GameState::Playing || !counter || !counter->customerTimeBar) return false;
    auto* bar = counter->customerTimeBar->get<CustomerTimeManager>();
    // Only a bar that is running for a customer can be refilled.
    if (!bar || bar->stop || !bar->isActiveAndEnabled()) return false;
    // Comes after the other checks because it is the step that changes the store; from here on the
    // use goes through.
    if (!takeOne(kLollipopKey)) return false;
    bar->refill();
    flow::playSound("btnsound");
    refresh();
    return true;
}

bool PowerUps::UseRobot() {
    CashRegisterScene* counter = CashRegisterScene::instance;
    if (GamePlay::gameStates != GameState::Playing || !counter) return false;
    // An item must wait on the belt for its price, in cash mode, and not be keyed in already.
    GameObject* item = counter->currentItemToDrag;
    // The counter's `stop` means cash mode when true, unlike the bar's `stop` above, which means
    // idle.
    if (!item || !counter->stop || counter->dropUnderWay()) return false;
    const std::string price = CashRegisterScene::priceOf(item);
    // With a price of "12", a typed "12" is refused because the robot would add nothing, while a
    // typed "1" is accepted and replaced.
    if (price.empty() || counter->typedPrice == price) return false;
    if (!takeOne(kRobotKey)) return false;
    // Cleared first so that the price does not join digits the player has already typed. The price
    // then goes in one key at a time: "12" as "1", then "2".
    counter->removeAllTypedTextOnCalculator();
    for (char digit : price) counter->typeCharacterOnCalculator(std::string(1, digit));
    flow::playSound("btnsound");
    refresh();
    return true;
}
