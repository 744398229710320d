/*
 * Plays one scan as a chain of timed steps: the contact fixes the scanner to the tag, a timer puts
 * the light out and sends the scanner home, and the end of that glide adds the price. The later
 * steps are called by name, so the strings here must match those in reflect. The last step hands
 * over to the cashregister, which frees the item and arms the scanner again for the next one.
 */
#include "scanner_counter/BarCodeScanner.h"

#include <string>

#include "flow/GameManager.h"
#include "flow/Money.h"
#include "flow/SceneHelpers.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/tween/TweenTable.h"
#include "platform/ui/Text.h"
#include "scanner_counter/ScannerParts.h"
#include "scanner_counter/cashregister.h"

using namespace mm;

MM_REGISTER(BarCodeScanner);

void BarCodeScanner::reflect(Reflect& r) {
    r.method("StopLight", [this](const Arg&) { StopLight(); });
    r.method("Reached", [this](const Arg&) { Reached(); });
}

void BarCodeScanner::OnContactEnter(GameObject& other) {
    GameObject* light = gameObject();
    if (light->name() != "lid") return;
    log("Trigger Enter in top");
    if (other.name() != "tag") return;
    // One contact, one scan: without its box the light can't start a second one.
    if (auto* box = light->get<BoxCollider>()) light->removeComponent(box);
    log("Trigger Enter in pack");
    GameObject* scanner = GameObject::Find("Scanner");
    scanner_parts::remove(scanner, "Cash_drag");
    if (auto* sprite = light->get<Sprite>()) sprite->color = Color::white();
    if (scanner) {
        scanner->setParent(&other, true);
        // Must follow setParent, because kOnTag is measured in the tag's space.
        scanner->setLocalPosition(kOnTag);
        // Freezes the pulse: the effect's tween is the object's and would outlive the effect.
        tween::pauseTable(scanner);
    }
    scanner_parts::remove(scanner, "ScaleBtnEffect");
    flow::playSound("barcode");
    invoke("StopLight", kLightSeconds);
}

void BarCodeScanner::StopLight() {
    GameObject* light = GameObject::Find("lid");
    if (auto* sprite = light ? light->get<Sprite>() : nullptr) sprite->color = {1, 1, 1, 0};
    GameObject* scanner = GameObject::Find("Scanner");
    if (scanner) scanner->setParent(nullptr, true);
    scanner_parts::reward();
    // The scanner has no parent by now, so the local target kRest is also its world place.
    tween::moveTo(scanner, {{"x", kRest.x},
                            {"y", kRest.y},
                            {"isLocal", true},
                            {"time", 1.f},
                            {"delay", 0.5f},
                            {"easetype", "linear"},
                            {"oncomplete", "Reached"},
                            {"oncompletetarget", gameObject()}});
}

void BarCodeScanner::Reached() {
    const int price = Random::range(6, 30);
    GameManager& manager = GameManager::Instance();
    // The sum is kept in the GameManager and the label is only rewritten from it: 12 so far and a
    // price of 20 show 32, and the sum grows even without a label.
    manager.totalsum += price;
    if (cashregister::instance && cashregister::instance->TotalSum)
        cashregister::instance->TotalSum->text = money::format(manager.totalsum);
    GameObject* counterObject = GameObject::Find("CashRegister");
    if (auto* counter = counterObject ? counterObject->get<cashregister>() : nullptr) counter->MakingItemDragAble();
}
