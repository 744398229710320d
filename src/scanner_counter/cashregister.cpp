/*
 * Fits the barcode scanner into the shared counter: kTable supplies the layout and sounds, and the
 * overrides supply the steps that differ. For each item the path runs from onItemStopped to
 * Add_ScannerDrag, then through the scan in BarCodeScanner, and back in at MakingItemDragAble. The
 * two classes share the running total in the GameManager, which the scan raises, onPaymentDue
 * reads and onArrival clears.
 */
#include "scanner_counter/cashregister.h"

#include <string>

#include "counter/Cash_drag.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/Money.h"
#include "flow/Progress.h"
#include "flow/SceneHelpers.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTable.h"
#include "platform/ui/Text.h"
#include "scanner_counter/ScannerParts.h"

using namespace mm;

MM_REGISTER(cashregister);

const CounterTable cashregister::kTable{
    .owner = "cashregister",
    .walkInX = std::nullopt,
    .walkInSeconds = 2.f,
    .walkOutX = 10.19f,
    .walkOutSeconds = 3.f,
    .walkSound = "walksound",
    .bagAtCounter = {-0.24f, -0.31f, 0},
    .bagScaleAtCounter = 0.7f,
    .bagAway = {0.92f, 1.11f, 0},
    .itemIntoBag = {0.091f, 0.92f, 0},
    .beltEndX = -2.59f,
    .drawerOpen = {2.16f, -1.91f, 0},
    .drawerClosed = {2.16f, -1.91f, 0},
    .purseForward = {-1.39f, 0.59f, 0},
    .purseAway = {-0.08f, 0.08f, 0},
    .firstNote = {-0.32f, 1.45f, 0},
    .showsCashDrawer = false,
    .grabSound = "btnsound",
    .releaseSound = "click",
    .itemIndicator = std::nullopt,
    .slipIndicator = std::nullopt,
};

void cashregister::reflect(Reflect& r) {
    CounterCore::reflect(r);
    r.field("TotalSum", TotalSum);
    r.method("Add_ScannerDrag", [this](const Arg&) { Add_ScannerDrag(); });
    r.method("MakingItemDragAble", [this](const Arg&) { MakingItemDragAble(); });
    r.method("sendNextItemToFront", [this](const Arg&) { sendNextItemToFront(); });
}

void cashregister::Start() {
    if (Camera* view = Camera::main()) view->aspect = 1.5f;
    GameManager::Instance().totalsum = 0;
    myCamera = Camera::main();
    flow::playSound("letsplay");
    flow::playRandomCelebration();
    showServedCount();
    GamePlay::GameStates(GameState::Playing);
    CreatePreviousCharacterSequence();
    SendNextCharacterToFront();
}

void cashregister::Update() {
    Engine::get().platform().setOrientation(ScreenOrientation::LandscapeLeft);
    CounterCore::Update();
}

// Hides the scanner by zero alpha only, so the object stays active and can still be found by name.
void cashregister::beforeWin() {
    GameObject* scanner = GameObject::Find("Scanner");
    if (auto* sprite = scanner ? scanner->get<Sprite>() : nullptr) sprite->color = {1, 1, 1, 0};
}

// Label and sum are cleared together. The scan adds to the sum and rewrites the label from it, so
// a leftover sum would be charged to the next customer.
void cashregister::onArrival() {
    if (TotalSum) TotalSum->text = money::format(0);
    GameManager::Instance().totalsum = 0;
}

void cashregister::beltRuns(bool on) {
    GameObject* belt = GameObject::Find("beltani");
    auto* animator = belt ? belt->get<SpriteAnimator>() : nullptr;
    if (!animator) return;
    if (on) animator->play();
    else animator->stop();
}

void cashregister::onItemStopped() { invoke("Add_ScannerDrag", kArmDelay); }

// Puts back what the previous scan took off, so each item gets a new drag, pulse and contact box.
// The drag has to be added before its listener can be attached.
void cashregister::Add_ScannerDrag() {
    GameObject* scanner = GameObject::Find("Scanner");
    scanner_parts::add(scanner, "Cash_drag");
    // Let go off the tag: not scanned the first time. The drag goes at the scan, and its listener with it.
    if (auto* drag = scanner ? scanner->get<Cash_drag>() : nullptr)
        drag->ActionUpEvent.subscribe([] { progress::slip(); });
    scanner_parts::add(scanner, "ScaleBtnEffect");
    // The scan paused the scanner's tweens; without this the pulse would stay frozen from the
    // second item on.
    tween::resumeTable(scanner);
    GameObject* light = GameObject::Find("lid");
    if (!light) return;
    auto* box = light->add<BoxCollider>();
    box->isTrigger = true;
    // The light's own picture is the part that has to touch the tag.
    if (auto* sprite = light->get<Sprite>()) box->size = sprite->worldSizeUnscaled();
}

// Called at the end of the scan, once the price is in the total. The item then pulses as a hint,
// from scale 1 to 0.95 for example, and clearing stop lets the player take it.
void cashregister::MakingItemDragAble() {
    progress::itemPriced();
    if (currentItemToDrag) tween::scaleTo(currentItemToDrag, currentItemToDrag->localScale().x - 0.05f, 0.5f).loops(-1);
    stop = false;
}

// Takes the amount due from the running total, so it has to run before onArrival sets that total
// to zero for the next customer.
void cashregister::onPaymentDue() { totalCash = GameManager::Instance().totalsum; }

void cashregister::celebrateLanding(GameObject*) { scanner_parts::reward(); }
