/*
 * Takes the queue through the counter one customer at a time: walk in, items dragged one by one
 * into the bag, payment, a receipt dragged into the purse, walk out, next customer. The steps are
 * chained through tween completions, so a tween that is paused or killed halfway also holds up
 * what follows it. The stop flag divides touches between the item phase and the payment phase, and
 * droppingObject_ marks an item or slip whose drop is still running. Each arrival uses up the
 * front entry of ShoppingScene's item lists, so those lists must be in the same order as the
 * character queue.
 */
#include "counter/CounterCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "flow/GamePlay.h"
#include "flow/LevelTable.h"
#include "flow/Money.h"
#include "flow/Progress.h"
#include "flow/SceneHelpers.h"
#include "flow/Voice.h"
#include "menus/selectionmain.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_data/SceneData.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "shopping/ShoppingScene.h"

using namespace mm;

using flow::setWalking;

namespace {
bool playing() { return GamePlay::gameStates == GameState::Playing; }

using money::kDenominations;

// A null object or one without a Sprite gives a default Rect.
Rect spriteBounds(const GameObject* obj) {
    auto* s = obj ? obj->get<Sprite>() : nullptr;
    return s ? s->bounds() : Rect{};
}
bool hasSprite(const GameObject* obj) { return obj && obj->get<Sprite>(); }

void addSortingOrder(GameObject* obj, int delta) {
    if (auto* s = obj ? obj->get<Sprite>() : nullptr) s->sortingOrder += delta;
}

// An empty name in the table means no sound. The pointer itself must not be null, since its first
// character is read.
void play(const char* sound) {
    if (*sound) flow::playSound(sound);
}
}  // namespace

void CounterCore::reflect(Reflect& r) {
    r.field("ItemsParent", ItemsParent);
    r.field("Bag", Bag);
    r.field("arrayOfTotalCharactersSide", arrayOfTotalCharactersSide);
    r.field("arrayOfTotalCharactersFront", arrayOfTotalCharactersFront);
    r.field("customerTimeBar", customerTimeBar);
    r.field("CustomerCountManagerText", CustomerCountManagerText);
    r.field("cashierMachine", cashierMachine);
    r.field("arrayOfNotesTextures", arrayOfNotesTextures);
    r.field("cashDrawerObject", cashDrawerObject);
    r.field("Purse", Purse);
    r.field("indicator", indicator);
    r.field("changeDrawer", changeDrawer);
    r.field("customerHand", customerHand);
    r.field("changeBoard", changeBoard);
    r.method("sendCurrentCharacterToHome", [this](const Arg&) { sendCurrentCharacterToHome(); });
}

void CounterCore::Update() {
    // The purse left while the game was paused: the customer goes home once play resumes.
    if (sendHomeWhenPlaying_ && playing()) sendCurrentCharacterToHome();
}

void CounterCore::showServedCount() {
    if (CustomerCountManagerText)
        CustomerCountManagerText->text = std::to_string(numberOfCustomerServed) + " / " +
                                         std::to_string(selectionmain::numberOfCharacterApears);
}

// Turned on when a customer sets off and off again in arrive() or gone().
void CounterCore::walkSound(bool on) {
    if (!*table_->walkSound) return;
    if (on) flow::playSound(table_->walkSound);
    else flow::stopSound(table_->walkSound);
}

// ---- queue

void CounterCore::CreatePreviousCharacterSequence() {
    auto& used = ShoppingScene::arrayOfCharacterNumberUsed;
    log("Number Of Character Will play in the Cash counter scene = " + std::to_string(used.size()));
    arrayOfPreviousCharacterNumber.insert(arrayOfPreviousCharacterNumber.end(), used.begin(), used.end());
    // Emptied once copied, so a second call can't queue the same customers twice.
    used.clear();
}

// Character numbers index the side and front arrays alike. A number out of range gives null, and
// callers treat that as a missing figure.
GameObject* CounterCore::sideView(int number) const {
    if (number < 0 || std::size_t(number) >= arrayOfTotalCharactersSide.size()) return nullptr;
    return arrayOfTotalCharactersSide[std::size_t(number)];
}

GameObject* CounterCore::frontView(int number) const {
    if (number < 0 || std::size_t(number) >= arrayOfTotalCharactersFront.size()) return nullptr;
    return arrayOfTotalCharactersFront[std::size_t(number)];
}

// Takes the next number off the queue, or ends the level when none is left, even if the queue was
// empty from the start. gone() arrives here with the state at Pause; setting Playing lets this
// customer be served and later sent home.
void CounterCore::SendNextCharacterToFront() {
    if (arrayOfPreviousCharacterNumber.empty()) {
        beforeWin();
        GamePlay::GameStates(GameState::Win);
        return;
    }
    GamePlay::GameStates(GameState::Playing);
    const int c = arrayOfPreviousCharacterNumber.front();
    currentCharacterNumber = c;
    currentCharacter = sideView(c);
    arrayOfPreviousCharacterNumber.erase(arrayOfPreviousCharacterNumber.begin());
    if (!currentCharacter) {
        // A figure missing from the scene must not cost the player the customer: serve without the walk.
        log(std::string(table_->owner) + ": no side view for character number " + std::to_string(c));
        arrive();
        return;
    }
    currentCharacter->setActive(true);
    walkSound(true);
    setWalking(currentCharacter, true);
    // Without walkInX in the table the side view walks to the x of the front view that replaces
    // it, so the swap in arrive() makes no sideways jump. With no front view either, the target is
    // the figure's own x and the tween only passes the time.
    float x = table_->walkInX.value_or(0);
    if (!table_->walkInX) {
        GameObject* front = frontView(c);
        x = front ? front->position().x : currentCharacter->position().x;
    }
    tween::moveX(currentCharacter, x, table_->walkInSeconds).onComplete([this] { arrive(); });
}

// Swaps the side view for the front view and starts the service. currentCharacter is null here
// when SendNextCharacterToFront() had no side view and skipped the walk.
void CounterCore::arrive() {
    setWalking(currentCharacter, false);
    walkSound(false);
    if (currentCharacter) currentCharacter->setActive(false);
    if (GameObject* front = frontView(currentCharacterNumber)) front->setActive(true);
    tween::move(Bag, table_->bagAtCounter, 0.5f);
    tween::scaleTo(Bag, table_->bagScaleAtCounter, 1.f);
    if (customerTimeBar) customerTimeBar->setActive(true);
    // The hook runs before the item list is built and before the first item moves.
    onArrival();
    GenerateCurrentCharacterItems();
}

// ---- items

void CounterCore::GenerateCurrentCharacterItems() {
    auto& lists = ShoppingScene::arrayOfItemsOfCharacter;
    if (lists.empty()) return;
    for (const std::string& name : lists.front()) {
        GameObject* item = ItemsParent ? ItemsParent->child(name) : nullptr;
        // An item that can't be found could never be bagged; leaving it out keeps the level playable.
        if (!item) {
            log(std::string(table_->owner) + ": no item named \"" + name + "\" under ItemsParent; left out");
            continue;
        }
        // A name listed twice puts the same object in twice; dropIntoBag() resets it after each
        // landing so that it can slide in again.
        if (keepsItem(item)) arrayOfCurrentCharacterItems.push_back(item);
    }
    log("Size Of Current Character Items" + std::to_string(arrayOfCurrentCharacterItems.size()));
    // The loop reads the front list by reference, so it goes only after the loop. The next
    // customer then finds their own list at the front.
    lists.erase(lists.begin());
    sendNextItemToFront();
}

// Called once on arrival and once after each landing in the bag: with three items the fourth call
// finds the list empty and starts the payment. A customer whose list came out empty goes straight
// to payment.
void CounterCore::sendNextItemToFront() {
    if (!arrayOfCurrentCharacterItems.empty()) {
        currentItemToDrag = arrayOfCurrentCharacterItems.front();
        arrayOfCurrentCharacterItems.erase(arrayOfCurrentCharacterItems.begin());
        currentItemToDrag->setActive(true);
        progress::itemAtTill();
        beltRuns(true);
        tween::localMoveX(currentItemToDrag, table_->beltEndX, kItemSlideSeconds).onComplete([this] {
            beltRuns(false);
            onItemStopped();
        });
        return;
    }
    // Every item is in the bag: the drawer opens and the purse comes forward. Where the child gives change,
    // the change drawer opens instead, once the customer has paid (handOverNotes).
    if (table_->showsCashDrawer && cashierMachine)
        if (GameObject* drawer = cashierMachine->child("CashDrawer")) drawer->setActive(true);
    // Read once and captured, so the drawer shown now and the kind of payment started later agree.
    const bool change = LevelTable::givesChange();
    if (!change) {
        tween::rotateBy(cashDrawerObject, 360.f, 1.f);
        tween::jumpTo(cashDrawerObject, table_->drawerOpen, -0.5f, 1, 1.f);
        tween::scaleTo(cashDrawerObject, 1.f, 1.f);
    }
    tween::move(Purse, table_->purseForward, 1.f);
    // The order matters: onPaymentDue() can still affect the total, the total is then spoken, and
    // only after that do generateNotes() or handOverNotes() use totalCash up.
    auto pay = [this, change] {
        onPaymentDue();
        voice::sayNumber(totalCash);
        if (change) handOverNotes();
        else generateNotes();
    };
    // The notes take their start point from the purse, so payment waits until it has arrived; its
    // move and its scaling both last 1 second.
    if (Purse) tween::scaleTo(Purse, 1.f, 1.f).onComplete(pay);
    else pay();
}

// ---- the customer leaves

void CounterCore::sendCurrentCharacterToHome() {
    // The Pause set below makes a second call during the same departure return here, so a customer
    // is counted once.
    if (!playing()) return;
    sendHomeWhenPlaying_ = false;
    GamePlay::GameStates(GameState::Pause);
    onSentHome();
    // After a full payment no item is current and this is skipped. A customer sent home early has
    // the current item parked at kUsedItemX and the rest of the list cleared, so nothing is left
    // over for the next one.
    if (currentItemToDrag) {
        currentItemToDrag->setActive(false);
        currentItemToDrag->setPosition({kUsedItemX, currentItemToDrag->position().y, 0});
        currentItemToDrag = nullptr;
        for (GameObject* item : arrayOfCurrentCharacterItems)
            if (item) item->setActive(false);
        arrayOfCurrentCharacterItems.clear();
    }
    tween::move(Bag, table_->bagAway, 0.5f);
    tween::scaleTo(Bag, 0.f, 1.f);
    numberOfCustomerServed += 1;
    flow::playSound("served");
    progress::customerServed();
    showServedCount();
    stop = true;
    if (customerTimeBar) customerTimeBar->setActive(false);
    if (GameObject* front = frontView(currentCharacterNumber)) front->setActive(false);
    // A customer who was served without a side view also leaves without the walk.
    if (!currentCharacter) {
        gone();
        return;
    }
    currentCharacter->setActive(true);
    walkSound(true);
    setWalking(currentCharacter, true);
    tween::moveX(currentCharacter, table_->walkOutX, table_->walkOutSeconds).delay(kDepartureDelay).onComplete([this] {
        gone();
    });
}

// Parks the figure at the waiting x, keeping its height, so the same character can walk in again
// if its number comes up later, then calls the next customer.
void CounterCore::gone() {
    if (currentCharacter) {
        setWalking(currentCharacter, false);
        walkSound(false);
        currentCharacter->setPosition({kWaitingCustomerX, currentCharacter->position().y, 0});
    }
    currentCharacter = nullptr;
    SendNextCharacterToFront();
}

// ---- touches

void CounterCore::OnTouchBegin() {
    if (!touchDown()) return;
    if (stop) {
        if (changeDue > 0) {
            touchChange();
            return;
        }
        if (!arrayOfGeneratedNotes.empty()) {
            takeNotes();
            return;
        }
        // A falling receipt belongs to its drop: a grab now would pause the fall and its completion with it.
        if (currentCashSlip && currentCashSlip != droppingObject_ && hasSprite(currentCashSlip) &&
            spriteBounds(currentCashSlip).contains(location)) {
            play(table_->grabSound);
            grab(currentCashSlip);
            showIndicator(table_->slipIndicator);
        }
        return;
    }
    // The item stays in currentItemToDrag until it has landed, so the droppingObject_ test is what
    // prevents a second grab in mid-fall.
    if (!currentItemToDrag || currentItemToDrag == droppingObject_) return;
    // The hit test uses the bounds of the collider, not its outline. An item without a
    // PolygonCollider can't be picked up.
    auto* col = currentItemToDrag->get<PolygonCollider>();
    if (!col || !col->bounds().contains(location)) return;
    play(table_->grabSound);
    grab(currentItemToDrag);
    tween::pause(currentItemToDrag);
    onItemGrabbed();
    showIndicator(table_->itemIndicator);
}

// Follows the same cases as OnTouchBegin(), so a change to what can be touched there belongs here
// too. The flag is true for the item and the slip, which are dragged, and false for notes, which
// are tapped.
void CounterCore::touchTargets(std::vector<TouchTarget>& out) {
    if (!playing() || selectedItem) return;
    if (stop && changeDue > 0) {
        changeTargets(out);
        return;
    }
    if (stop) {
        // Any note goes into the drawer: the notes of one payment may lie over each other.
        for (GameObject* n : arrayOfGeneratedNotes)
            if (hasSprite(n)) out.push_back(worldTarget(*n, spriteBounds(n), false, "notes into the drawer"));
        if (arrayOfGeneratedNotes.empty() && currentCashSlip && currentCashSlip != droppingObject_ &&
            hasSprite(currentCashSlip))
            out.push_back(worldTarget(*currentCashSlip, spriteBounds(currentCashSlip), true));
        return;
    }
    if (!currentItemToDrag || currentItemToDrag == droppingObject_) return;
    if (auto* col = currentItemToDrag->get<PolygonCollider>())
        out.push_back(worldTarget(*currentItemToDrag, col->bounds(), true));
}

void CounterCore::showIndicator(const std::optional<IndicatorPath>& path) {
    // With a path the indicator is given its two end points; without one the object is only
    // switched on, as the scene has it.
    if (path) flow::showIndicator(indicator, path->from, path->to, 130.f);
    else if (indicator) indicator->setActive(true);
}

void CounterCore::OnTouchMoved() {
    if (!follow()) return;
    // No item is current during payment, so this test tells an item drag from a slip drag. The
    // drop starts as soon as the held object overlaps its target, without waiting for the finger
    // to lift.
    if (currentItemToDrag) {
        if (heldOverlaps(Bag)) dropIntoBag();
    } else if (currentCashSlip) {
        if (heldOverlaps(Purse)) dropIntoPurse();
    }
}

void CounterCore::dropIntoBag() {
    GameObject* temp = drop();
    flow::playSound("bagdrop");
    // Must come before the drop's own tweens are made: pausing after them would hold the fall too,
    // and the landing steps would not run.
    tween::pause(temp);
    onItemDropped();
    flow::hideIndicator(indicator);
    // Made a child of the bag because itemIntoBag is a local position, see the local() jump below.
    temp->setParent(Bag, true);
    droppingObject_ = temp;
    tween::scaleTo(temp, 0.f, 1.f);
    tween::rotateBy(temp, 360.f, 1.f);
    tween::jumpTo(temp, table_->itemIntoBag, 1.f, 1, 1.f).local().onComplete([this, temp] {
        droppingObject_ = nullptr;
        currentItemToDrag = nullptr;
        stop = true;
        celebrateLanding(temp);
        // The paused pulse would only pile up on an item that may come again.
        tween::kill(temp);
        temp->setParent(ItemsParent, true);
        temp->setLocalScale({1, 1, 1});
        temp->setPosition({kUsedItemX, previousPosition.y, 0});
        addSortingOrder(temp, -100);
        // Must stay last: it can make this same object current again when its name is listed
        // twice, and the resets above would then undo its new slide.
        sendNextItemToFront();
    });
}

void CounterCore::dropIntoPurse() {
    GameObject* temp = drop();
    flow::playSound("receiptdrop");
    tween::pause(temp);
    if (customerTimeBar) customerTimeBar->setActive(false);
    flow::hideIndicator(indicator);
    temp->setParent(Purse, true);
    droppingObject_ = temp;
    tween::scaleTo(temp, 0.f, 1.f);
    tween::rotateBy(temp, 360.f, 1.f);
    tween::jumpTo(temp, {0.437f, -0.224f, 0}, 1.f, 1, 1.f).local().onComplete([this, temp] {
        droppingObject_ = nullptr;
        currentCashSlip = nullptr;
        celebrateLanding(temp);
        tween::move(Purse, table_->purseAway, 1.f);
        tween::scaleTo(Purse, 0.f, 1.f).onComplete([this] { purseGone(); });
        // The slip is a copy made by showReceipt(), so it is destroyed where an item would go back
        // to the scene. currentCashSlip is cleared first, so no later touch reaches the destroyed
        // object.
        Engine::get().destroy(temp);
    });
}

// Outside Playing, sendCurrentCharacterToHome() returns without doing anything and no other tween
// would call it again, so the flag leaves the call to Update().
void CounterCore::purseGone() {
    if (playing()) sendCurrentCharacterToHome();
    else sendHomeWhenPlaying_ = true;
}

void CounterCore::OnTouchEnded() {
    if (!selectedItem) return;
    play(table_->releaseSound);
    putBack();
    flow::hideIndicator(indicator);
}

// ---- payment

int CounterCore::GetNotesOf(int money) {
    // Also keeps the division below from dividing by zero.
    if (money <= 0) return 0;
    // The remainder stays in totalCash for the next smaller value: with 130 and a value of 50 this
    // returns 2 and leaves 30.
    const int count = totalCash / money;
    totalCash %= money;
    return count;
}

// The scene names the art by the money's slot: "counter/{currency}/5"; arrayOfNotesTextures runs from 1 up.
std::string CounterCore::noteArt(int value) const {
    // kDenominations runs from large to small and the art from small to large, so the index is
    // counted from the end: the last denomination gives entry 0, the first gives size - 1. An
    // unknown value or a missing texture gives an empty name.
    const auto it = std::find(kDenominations.begin(), kDenominations.end(), value);
    if (it == kDenominations.end()) return {};
    const auto entry = std::size_t(kDenominations.end() - it) - 1;
    if (entry >= arrayOfNotesTextures.size()) return {};
    return scene_data::fillNameSlots(arrayOfNotesTextures[entry]);
}

void CounterCore::generateNotes() {
    // GetNotesOf() lowers totalCash as it counts, so one pass from the largest value down pays
    // with big notes first.
    std::array<int, kDenominations.size()> counts{};
    for (std::size_t k = 0; k < kDenominations.size(); ++k)
        counts[k] = totalCash >= kDenominations[k] ? GetNotesOf(kDenominations[k]) : 0;
    float columnX = table_->firstNote.x;
    GameObject* start = Purse ? Purse->child("100") : nullptr;
    // Notes of every value leave from the purse's child "100", failing that from the purse,
    // failing that from the origin.
    const Vec3 s = start ? start->position() : (Purse ? Purse->position() : Vec3{0, 0, 0});
    for (std::size_t k = 0; k < kDenominations.size(); ++k) {
        if (counts[k] <= 0) continue;
        const int value = kDenominations[k];
        // The column at firstNote.x is kept for 100s, even when there are none. Each other value
        // present moves one step left, and an absent value takes no column. Within a column the
        // notes go up: two 100s lie at firstNote.y and firstNote.y + kNoteRowStep.
        if (value != 100) columnX -= kNoteColumnStep;
        for (int i = 0; i < counts[k]; ++i) {
            // The name is the value as text; takeNotes() uses it to find the drawer slot of the
            // same name.
            GameObject* note = Engine::get().createObject(std::to_string(value));
            auto* sprite = note->add<Sprite>();
            sprite->sprite = noteArt(value);
            sprite->sortingOrder = 20;
            note->setPosition(s);
            tween::move(note, {columnX, table_->firstNote.y + kNoteRowStep * float(i), 0}, 0.4f).delay(0.1f);
            arrayOfGeneratedNotes.push_back(note);
        }
    }
    // Kept apart from the array, which shrinks as notes are taken, because clinkFor() needs the
    // size of the whole payment.
    notesToTake_ = int(arrayOfGeneratedNotes.size());
    notesTaken_ = 0;
    // Nothing to pay (a total of 0): no note will ever be taken, so the drawer closes now, with no wait for
    // a last note to land.
    if (arrayOfGeneratedNotes.empty()) closeDrawer(0.f);
}

void CounterCore::takeNotes() {
    // With notes A, B and C all under the finger, A is taken at index 0, C has then moved to index
    // 1 and is taken too, and B stays at index 0.
    for (std::size_t i = 0; i < arrayOfGeneratedNotes.size(); ++i) {
        GameObject* n = arrayOfGeneratedNotes[i];
        if (!n || !spriteBounds(n).contains(location)) continue;
        arrayOfGeneratedNotes.erase(arrayOfGeneratedNotes.begin() + std::ptrdiff_t(i));
        play(table_->grabSound);
        n->setParent(cashDrawerObject, true);
        tween::pause(n);
        GameObject* slot = cashDrawerObject ? cashDrawerObject->child(n->name()) : nullptr;
        // The note is now a child of the drawer, so the slot's local position can serve as its
        // target. Without a matching slot it comes down where it is.
        const Vec3 target = slot ? slot->localPosition() : n->localPosition();
        // The count goes up when the note is taken, not when it lands, so the clinks keep the
        // order of taking.
        tween::jumpTo(n, target, 0.5f, 1, 0.5f).local().onComplete([clink = clinkFor(++notesTaken_)] {
            flow::playSound(clink);
        });
        // Gives the last note the 0.5 seconds it needs to land before the drawer starts to close.
        if (arrayOfGeneratedNotes.empty()) closeDrawer(0.5f);
        // The scan moves on by one anyway: the note that followed the taken one waits for the next touch.
    }
}

// The first note of a payment clinks lowest and the last highest, the steps between spread evenly; a single
// note is the whole payment, so it gets the last.
std::string CounterCore::clinkFor(int taken) const {
    int step = kClinks;
    // For three notes the first gives step 1, the third kClinks and the second 1 + (kClinks - 1) /
    // 2, with a half rounded up. Testing for more than one note also keeps the divisor above 0.
    if (notesToTake_ > 1) step = 1 + int(std::lround(double(taken - 1) * (kClinks - 1) / double(notesToTake_ - 1)));
    return "clink" + std::to_string(std::clamp(step, 1, kClinks));
}

// The jump and the scaling share the delay and last 1 second, so the receipt comes delay + 1
// seconds from now: 1.5 after a last note, 1 when nothing was to be paid. The branch without a
// drawer keeps the same timing.
void CounterCore::closeDrawer(float delay) {
    tween::jumpTo(cashDrawerObject, table_->drawerClosed, 0.5f, 1, 1.f).delay(delay);
    if (cashDrawerObject) tween::scaleTo(cashDrawerObject, 0.f, 1.f).delay(delay).onComplete([this] { showReceipt(); });
    else tween::delay(delay + 1.f).onComplete([this] { showReceipt(); });
}

// Reached from closeDrawer() and, where change was given, from changeRight(). It hides the
// CashDrawer child that sendNextItemToFront() switched on.
void CounterCore::showReceipt() {
    if (!cashierMachine) return;
    if (table_->showsCashDrawer)
        if (GameObject* drawer = cashierMachine->child("CashDrawer")) drawer->setActive(false);
    GameObject* receipt = cashierMachine->child("receipt");
    if (!receipt) {
        log(std::string(table_->owner) + ": cashierMachine has no child \"receipt\"");
        return;
    }
    // Works on a copy, so the machine's own receipt is still there for the next customer.
    currentCashSlip = Engine::get().instantiate(*receipt);
    currentCashSlip->setPosition(receipt->position());
    if (auto* sprite = currentCashSlip->get<Sprite>()) tween::colorTo(*sprite, Color::white(), 0.5f);
    // This pulse has no end of its own; dropIntoPurse() pauses it before shrinking the slip.
    tween::scaleTo(currentCashSlip, currentCashSlip->localScale().x - 0.05f, 0.5f).loops(-1);
}
