/*
 * Runs the shop floor: customers come one at a time, each with a random list of goods that the
 * player drags from the shelves into the trolley. Start unlocks goods and queues the customers,
 * SendNextCharacterToFront brings one in with a new list, takeIntoTrolley shortens the list, and
 * customerLeaves sends the customer off and calls the next. An empty queue leads to
 * endOfShopFloor, which works out the stars and opens the way to the counter. The flag stop ties
 * the parts together: while it is set, neither picking up nor walking starts.
 */
#include "shopping/ShoppingScene.h"

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/GrownUpSettings.h"
#include "flow/Progress.h"
#include "flow/SceneHelpers.h"
#include "flow/UIFunctions.h"
#include "menus/selectionmain.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shopping/ShoppingTimeManager.h"

using namespace mm;

MM_REGISTER(ShoppingScene);

using flow::setWalking;

int ShoppingScene::starsFor(float levelTime, float timeRemaining) {
    // Graded by the share of time left, so the quickest shopper earns the most stars.
    if (!(levelTime > 0)) return 0;
    // With a level of 60 s, 20 s left is 0.33 and earns 3 stars, 10 s is 0.17 and earns 2, and 5 s
    // is 0.08 and earns 1. Having no time left still gives 1.
    const float x = timeRemaining / levelTime;
    if (x >= 0.3f) return 3;
    if (x >= 0.15f) return 2;
    return 1;
}

void ShoppingScene::Awake() {
    instance = this;
    UIFunctions::shopFloor = this;
}

// Clears each pointer only if it is still this object's, so a scene that has already put itself
// there keeps its place.
void ShoppingScene::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (UIFunctions::shopFloor == this) UIFunctions::shopFloor = nullptr;
}

void ShoppingScene::reflect(Reflect& r) {
    r.field("rateUsBox", rateUsBox);
    r.field("arrayOfTotalCharacters", arrayOfTotalCharacters);
    r.field("arrayOfUnlockedItems", arrayOfUnlockedItems);
    r.field("arrayOfLockedItems", arrayOfLockedItems);
    r.field("gridPanel", gridPanel);
    r.field("MovementButtonContainer", MovementButtonContainer);
    r.field("CustomerCountManagerText", CustomerCountManagerText);
    r.field("nextButton", nextButton);
    r.field("indicator", indicator);
    // An argument that is not an int counts as direction 1.
    r.method("MoveCharacter",
             [this](const Arg& a) { MoveCharacter(std::holds_alternative<int>(a) ? std::get<int>(a) : 1); });
    r.method("StopCharacter", [this](const Arg&) { StopCharacter(); });
    r.method("SendNextCharacterToFront", [this](const Arg&) { SendNextCharacterToFront(); });
    r.method("nextbtn", [this](const Arg&) { nextbtn(); });
}

// ---- start

void ShoppingScene::Start() {
    myCamera = Camera::main();
    if (myCamera) myCamera->aspect = 1.5f;
    GameManager::Instance().AdsCount += 1;
    progress::levelStarted();
    flow::playSound("letsplay");
    flow::playRandomCelebration();
    arrayOfItemsOfCharacter.clear();
    if (CustomerCountManagerText)
        CustomerCountManagerText->text = "0 / " + std::to_string(selectionmain::numberOfCharacterApears);
    // Customers later walk in to a place measured from this x, so it is noted once, before any of
    // them is sent.
    if (gridPanel) gridPanelOriginalPosX = gridPanel->position().x;
    UnlockLockedItems();
    GenerateRandomCustomersList();
    GamePlay::GameStates(GameState::Start);
    GameManager::Instance().currentaddnumber = Settings::store().getInt("rateUsCheck", 0);
}

// Opens the first n goods of the locked list: a stored count of 3 opens indexes 0 to 2. A count
// below zero or above the list's size opens nothing at all; it is not cut down to fit. The lock
// picture has to be the good's first child.
void ShoppingScene::UnlockLockedItems() {
    const int n = Settings::store().getInt("UnlockedItemsCount", 0);
    if (n < 0 || n > int(arrayOfLockedItems.size())) return;
    for (int i = 0; i < n; ++i) {
        GameObject* good = arrayOfLockedItems[std::size_t(i)];
        if (!good) continue;
        if (GameObject* lock = good->child(std::size_t{0})) lock->setActive(false);
        if (auto* s = good->get<Sprite>()) s->color = Color::white();
        arrayOfUnlockedItems.push_back(good);
    }
}

// Draws the whole queue in advance. Remembering the last draw in previouscharacter keeps the same
// figure from coming twice running. An empty template slot is still noted as a number, but queues
// no one.
void ShoppingScene::GenerateRandomCustomersList() {
    arrayOfCharacterNumberUsed.clear();
    if (arrayOfTotalCharacters.empty()) return;
    GameObject* characters = GameObject::Find("Characters");
    for (int k = 0; k < selectionmain::numberOfCharacterApears; ++k) {
        const int a = PureRandomCustomer();
        previouscharacter = a;
        arrayOfCharacterNumberUsed.push_back(a);
        GameObject* tmpl = arrayOfTotalCharacters[std::size_t(a)];
        if (!tmpl) continue;
        arrayOfCharacterPlayedInScene.push_back(Engine::get().instantiate(*tmpl, characters));
    }
}

int ShoppingScene::PureRandomCustomer() {
    const int count = int(arrayOfTotalCharacters.size());
    // With a single figure there is nothing else to draw: the same customer comes again.
    if (count < 2) return 0;
    int a;
    // Ends because two or more figures leave at least one that differs from the previous. The
    // upper bound is exclusive, so the index stays in the list.
    do a = Random::range(0, count);
    while (a == previouscharacter);
    return a;
}

// ---- lists

void ShoppingScene::GenerateRandomItemsForDrag() {
    const int k = selectionmain::numberOfItemsUsedForDrag;
    // Gives k, k + 1 or k + 2 goods: with k = 3, a list of 3, 4 or 5.
    int n = Random::range(k, k + 3);
    // Never ask for more distinct goods than the shelves offer.
    n = std::min(n, int(arrayOfUnlockedItems.size()));
    std::vector<std::string> names;
    GameObject* entries = gridPanel ? gridPanel->child(std::size_t{0}) : nullptr;
    for (int i = 0; i < n; ++i) {
        GameObject* good = arrayOfUnlockedItems[std::size_t(pureRandomItem())];
        GameObject* copy = Engine::get().instantiate(*good);
        // The name is the key that links the good, its copy and its panel entry: pureRandomItem
        // uses it to avoid repeats and takeIntoTrolley to find the entry to remove.
        copy->setName(good->name());
        names.push_back(good->name());
        arrayOfItemsToDrag.push_back(copy);
        copy->setPosition(good->position());
        auto* sprite = copy->get<Sprite>();
        if (sprite) sprite->sortingOrder = 6;
        // Shrinking and greying repeat together to mark the good as wanted. OnTouchBegin pauses
        // both, and takeIntoTrolley ends them.
        tween::scaleTo(copy, copy->localScale().x - 0.1f, 0.5f).loops(-1);
        if (sprite) tween::colorTo(*sprite, {0.5f, 0.5f, 0.5f, 1}, 0.5f).loops(-1);

        GameObject* entry = Engine::get().createObject(good->name(), entries);
        entry->setLocalPosition({0, 0, 0});
        // Starts invisible at scale 0; demandPopingEffect grows it to 1.
        entry->setLocalScale({0, 0, 0});
        auto* picture = entry->add<Sprite>();
        if (sprite) {
            picture->sprite = sprite->sprite;
            picture->sortingOrder = 1000;  // over the panel
        }
        arrayOfDemandItemsinPanel.push_back(entry);
        startRoutine(demandPopingEffect(entry->weak(), float(i)));
    }
    arrayOfItemsOfCharacter.push_back(names);
    // Opens the goods to touch again after customerLeaves closed them for the previous customer.
    stop = false;
}

// Redraws until it finds a good whose name is not on the list yet. This ends only while such a
// good is left, which is why the caller caps the number of goods: asking for 5 with 4 unlocked
// would never return.
int ShoppingScene::pureRandomItem() {
    const int count = int(arrayOfUnlockedItems.size());
    auto listed = [this](const std::string& name) {
        return std::any_of(arrayOfItemsToDrag.begin(), arrayOfItemsToDrag.end(),
                           [&](GameObject* g) { return g && g->name() == name; });
    };
    int index;
    do index = Random::range(0, count);
    while (arrayOfUnlockedItems[std::size_t(index)] && listed(arrayOfUnlockedItems[std::size_t(index)]->name()));
    return index;
}

// Entries pop up a third of a second apart: at 0, 0.33 and 0.67 s for the first three. The weak
// pointer is needed because a quick player can have the good in the trolley, and its entry
// destroyed, before the wait is over.
Routine ShoppingScene::demandPopingEffect(std::weak_ptr<GameObject> item, float i) {
    co_await wait(i / 3.f);
    if (auto entry = item.lock(); entry && !entry->destroyPending()) tween::scaleTo(entry.get(), 1.f, 0.5f);
}

// ---- every frame

void ShoppingScene::Update() {
    Engine::get().platform().setOrientation(ScreenOrientation::LandscapeLeft);
    // Touches come through the engine's pointer route, before this (see flow::TouchScene).
    if (GamePlay::gameStates != GameState::Playing) return;
    // Camera and customer move by the same step, so the customer keeps the same place on screen.
    // At either end of the floor the step is dropped for both, or the customer would walk out of
    // view.
    if (isWalkingOn && myCamera) {
        GameObject* cam = myCamera->gameObject();
        const float step = float(characterDirectionOfMovement) * 0.1f;
        const float x = cam->position().x + step;
        if (x >= kLeftEnd && x <= kRightEnd) {
            cam->setPosition({x, cam->position().y, -10});
            if (currentCharacter) {
                const Vec3 p = currentCharacter->position();
                currentCharacter->setPosition({p.x + step, p.y, 0});
            }
        }
    }
}

// ---- touches

void ShoppingScene::OnTouchBegin() {
    if (!touchDown() || stop) return;
    GameObject* picked = nullptr;
    for (GameObject* item : arrayOfItemsToDrag) {
        auto* col = item ? item->get<PolygonCollider>() : nullptr;
        // The test uses the collider's bounding box, not its outline. Where boxes overlap, the
        // good that comes first in the list is taken.
        if (col && col->bounds().contains({location.x, location.y})) {
            picked = item;
            break;
        }
    }
    if (!picked) return;
    flow::playSound("btnsound");
    // Blocks a second pick and any new walk while the good is in hand. Cleared again when the good
    // lands in the trolley or is put back.
    stop = true;
    grab(picked);
    // Paused, not killed, so that OnTouchEnded can restart the pulse if the good is let go outside
    // the trolley. The colour is reset by hand, as the pause may catch it half grey.
    tween::pause(picked);
    if (auto* sprite = picked->get<Sprite>()) sprite->color = Color::white();
    if (indicator && currentCharacterCart) {
        const Vec3 cart = currentCharacterCart->position();
        flow::showIndicator(indicator, {cart.x + 0.29f, cart.y + 1.02f, 0}, {cart.x + 0.29f, cart.y + 1.37f, 0});
    }
}

void ShoppingScene::touchTargets(std::vector<TouchTarget>& out) {
    if (GamePlay::gameStates != GameState::Playing || stop || selectedItem) return;
    // Every listed good goes into the trolley: neighbours on a shelf may touch.
    for (GameObject* item : arrayOfItemsToDrag)
        if (auto* col = item ? item->get<PolygonCollider>() : nullptr)
            out.push_back(worldTarget(*item, col->bounds(), true, "into the trolley"));
}

void ShoppingScene::OnTouchMoved() {
    // The good goes in as soon as it is held inside the trolley, without waiting for the finger to
    // lift.
    if (follow() && heldInside(currentCharacterCart)) takeIntoTrolley(drop());
}

// The good leaves the list first, so that the size checked below counts only what is still
// missing. It becomes the trolley's child before the jump, because the landing point is given in
// the trolley's space.
void ShoppingScene::takeIntoTrolley(GameObject* item) {
    arrayOfItemsToDrag.erase(std::remove(arrayOfItemsToDrag.begin(), arrayOfItemsToDrag.end(), item),
                             arrayOfItemsToDrag.end());
    item->setParent(currentCharacterCart, true);
    stop = false;
    if (auto* s = item->get<Sprite>()) s->sortingOrder = 9;
    flow::hideIndicator(indicator);
    auto entry = std::find_if(arrayOfDemandItemsinPanel.begin(), arrayOfDemandItemsinPanel.end(),
                              [&](GameObject* e) { return e && e->name() == item->name(); });
    if (entry != arrayOfDemandItemsinPanel.end()) {
        (*entry)->setActive(false);
        // Hidden first, so the entry is gone from the panel at once even if the destruction itself
        // comes later.
        Engine::get().destroy(*entry);
        arrayOfDemandItemsinPanel.erase(entry);
    }
    // A random landing point, so the goods spread over the trolley and do not pile up on one spot.
    const float r1 = Random::range(0.043f, 0.541f);
    const float r2 = Random::range(0.018f, 0.59f);
    // The pulse tweens are paused, not gone; these three take over the good from here.
    tween::kill(item);
    tween::scaleTo(item, 0.5f, 1.f);
    tween::rotateBy(item, 270.f, 1.f);
    // Worked out now and not at landing, because the player can take the next good during the 1 s
    // jump. With three goods the list holds 2, 1 and 0 after each take, so only the last jump
    // calls customerLeaves, even if others are still in the air.
    const bool listDone = arrayOfItemsToDrag.empty();
    tween::jumpTo(item, {r1, r2, 0}, 1.f, 1, 1.f).local().onComplete([this, listDone] {
        flow::playRandomRewardSound();
        flow::playRandomCelebration();
        if (listDone) customerLeaves();
    });
}

void ShoppingScene::customerLeaves() {
    // Has to come before stop is set: StopCharacter returns early while stop is on, and the
    // walking sound and movement would carry on.
    StopCharacter();
    stop = true;
    const int total = selectionmain::numberOfCharacterApears;
    // The leaving customer is out of the queue already, so is counted: 5 in all with 3 waiting
    // gives 2 served.
    const int served = total - int(arrayOfCharacterPlayedInScene.size());
    if (CustomerCountManagerText)
        CustomerCountManagerText->text = std::to_string(served) + " / " + std::to_string(total);
    if (MovementButtonContainer) MovementButtonContainer->setActive(false);
    if (gridPanel) gridPanel->setActive(false);
    GameObject* leaving = currentCharacter;
    currentCharacter = nullptr;
    if (!leaving) return;
    setWalking(leaving, true);
    const float camX = myCamera ? myCamera->gameObject()->position().x : 0.f;
    std::weak_ptr<GameObject> weak = leaving->weak();
    // Three steps in a row: the customer walks 6 units past the camera, the camera glides back to
    // the left end, and only then is the customer destroyed and the next one sent. The callbacks
    // hold a weak pointer because the figure can disappear during either second.
    tween::moveX(leaving, camX + 6.f, 1.f).onComplete([this, weak] {
        auto customer = weak.lock();
        if (!customer) return;
        setWalking(customer.get(), false);
        if (!myCamera) return;
        tween::moveX(myCamera->gameObject(), kLeftEnd, 1.f).onComplete([this, weak] {
            if (auto c = weak.lock()) Engine::get().destroy(c.get());
            log("chracter call with next button");
            SendNextCharacterToFront();
        });
    });
}

void ShoppingScene::OnTouchEnded() {
    // Noted before putBack() ends the hold, as the restart below still needs the good. When
    // nothing was put back, no slip is counted.
    GameObject* held = selectedItem;
    if (!putBack()) return;
    progress::slip();
    flow::playSound("click");
    tween::restart(held);  // the pulse: scale and colour, so the move back stands
    stop = false;
    flow::hideIndicator(indicator);
}

// ---- walking

void ShoppingScene::MoveCharacter(int direction) {
    // The same test guards StopCharacter, so code that sets stop must end the walk first. Update
    // does the moving; this only sets the direction and the flag.
    if (GamePlay::gameStates != GameState::Playing || stop) return;
    flow::playSound("walksound");
    characterDirectionOfMovement = direction;
    isWalkingOn = true;
    setWalking(currentCharacter, true);
}

void ShoppingScene::StopCharacter() {
    if (GamePlay::gameStates != GameState::Playing || stop) return;
    flow::stopSound("walksound");
    isWalkingOn = false;
    setWalking(currentCharacter, false);
}

void ShoppingScene::SendNextCharacterToFront() {
    if (arrayOfCharacterPlayedInScene.empty()) {
        endOfShopFloor();
        return;
    }
    currentCharacter = arrayOfCharacterPlayedInScene.front();
    // Taken out of the queue on entering, not on leaving; the served count in customerLeaves
    // relies on that.
    arrayOfCharacterPlayedInScene.erase(arrayOfCharacterPlayedInScene.begin());
    currentCharacter->setActive(true);
    currentCharacterCart = currentCharacter->child("Trolley");
    setWalking(currentCharacter, true);
    std::weak_ptr<GameObject> weak = currentCharacter->weak();
    // The customer walks for 1 s to 1.8 right of the panel's starting x. The movement buttons and
    // the panel appear only on arrival, so the player cannot steer during the walk-in.
    tween::moveX(currentCharacter, gridPanelOriginalPosX + 1.8f, 1.f).onComplete([this, weak] {
        if (auto c = weak.lock()) setWalking(c.get(), false);
        if (MovementButtonContainer) MovementButtonContainer->setActive(true);
        if (gridPanel) gridPanel->setActive(true);
    });
    // Runs at once, not after the walk, so the goods already pulse while the customer comes in.
    GenerateRandomItemsForDrag();
}

void ShoppingScene::endOfShopFloor() {
    // A play lost on time stays lost: no pause, no stars, no way on to the counter.
    if (GamePlay::gameStates == GameState::ShoppingLose) return;
    GamePlay::GameStates(GameState::Pause);
    UIFunctions::resumeInto(GameState::Pause);
    numberOfStarsEarned = 0;
    GameObject* timer = GameObject::Find("TimerCount");
    auto* countdown = timer ? timer->get<ShoppingTimeManager>() : nullptr;
    // Relaxed play has no clock: the stars come from the slips, counted on to the end of the counter.
    if (grownups::relaxed()) numberOfStarsEarned = progress::starsForSlips(progress::slips());
    else if (countdown)
        numberOfStarsEarned = starsFor(float(selectionmain::selectedTimeForThisLevel), countdown->timeRemaining);
    if (nextButton) nextButton->setActive(true);
    GameManager& gm = GameManager::Instance();
    gm.counter += 1;
    // Asks for a rating on every second finished shop floor: a counter of 1 goes straight on, 2
    // asks, 3 goes on. Once a rating is stored, the button is simply made usable.
    if (gm.counter % 2 == 0) {
        if (Settings::store().getInt("rated", 0) != 0) setNextButtonInteractable(true);
        else showRateUs();
    }
    log("nextBtn");
}

void ShoppingScene::setNextButtonInteractable(bool on) {
    if (!nextButton) return;
    if (auto* b = nextButton->get<ui::Button>()) b->interactable = on;
}

void ShoppingScene::showRateUs() {
    GameManager& gm = GameManager::Instance();
    gm.currentaddnumber += 1;
    // Saved before the connection is checked, so a call made offline counts too and shifts the odd
    // and even turns below.
    Settings::store().setInt("rateUsCheck", gm.currentaddnumber);
    if (!Engine::get().platform().internetReachable()) {
        log("Error. Check internet connection!");
        if (rateUsBox) rateUsBox->setActive(false);
        if (nextButton) nextButton->setActive(true);
        setNextButtonInteractable(true);
        return;
    }
    // The box shows on odd counts only: a stored 0 becomes 1 and shows it, the next call makes 2
    // and does not, then 3 shows it again. The next button stays locked while the box is up.
    if (Settings::store().getInt("rateUsCheck", 0) % 2 == 1) {
        log(std::to_string(gm.currentaddnumber));
        setNextButtonInteractable(false);
        if (rateUsBox) rateUsBox->setActive(true);
    } else {
        if (rateUsBox) rateUsBox->setActive(false);
        setNextButtonInteractable(true);
    }
    log("Network is ok!");
}

void ShoppingScene::nextbtn() {
    flow::playSound("btn1sound");
    Engine::get().loadScene("cashregister");
}
