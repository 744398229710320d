#include "counter/CashRegisterScene.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string>

#include "flow/GamePlay.h"
#include "menus/selectionmain.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "shopping/ShoppingScene.h"

using namespace mm;

MM_REGISTER(CashRegisterScene);

using flow::setWalking;

namespace {
bool playing() { return GamePlay::gameStates == GameState::Playing; }

// Denominations as they are counted out, with their entry in arrayOfNotesTextures.
struct Denomination {
    int value;
    std::size_t texture;
};
constexpr std::array<Denomination, 7> kDenominations{
    {{100, 6}, {50, 5}, {20, 4}, {10, 3}, {5, 2}, {2, 1}, {1, 0}}};

constexpr Vec3 kItemIndicatorFrom{0.92f, 0.3f, 0}, kItemIndicatorTo{0.92f, 0.01f, 0};
constexpr Vec3 kSlipIndicatorFrom{0.72f, -0.35f, 0}, kSlipIndicatorTo{0.72f, -0.68f, 0};
constexpr float kUsedItemX = -16.54f;
constexpr float kWaitingCustomerX = -17.19f;

Rect spriteBounds(const GameObject* obj) {
    auto* s = obj ? obj->get<Sprite>() : nullptr;
    return s ? s->bounds() : Rect{};
}
bool hasSprite(const GameObject* obj) { return obj && obj->get<Sprite>(); }

void addSortingOrder(GameObject* obj, int delta) {
    if (auto* s = obj ? obj->get<Sprite>() : nullptr) s->sortingOrder += delta;
}

ui::Text* labelOf(GameObject* obj) { return obj ? obj->get<ui::Text>() : nullptr; }

bool isDigitKey(const std::string& x) { return x.size() == 1 && x[0] >= '0' && x[0] <= '9'; }
}  // namespace

// ---- lifecycle

void CashRegisterScene::Awake() { instance = this; }

void CashRegisterScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CashRegisterScene::reflect(Reflect& r) {
    r.field("calculator", calculator);
    r.field("arrayOfTotelItems", arrayOfTotelItems);
    r.field("ItemsParent", ItemsParent);
    r.field("Bag", Bag);
    r.field("arrayOfTotalCharactersSide", arrayOfTotalCharactersSide);
    r.field("arrayOfTotalCharactersFront", arrayOfTotalCharactersFront);
    r.field("customerTimeBar", customerTimeBar);
    r.field("CustomerCountManagerText", CustomerCountManagerText);
    r.field("cashierMachine", cashierMachine);
    r.field("UsersCoinsCountText", UsersCoinsCountText);
    r.field("coinsPS", coinsPS);
    r.field("arrayOfNotesTextures", arrayOfNotesTextures);
    r.field("cashDrawerObject", cashDrawerObject);
    r.field("Purse", Purse);
    r.field("lollipopButton", lollipopButton);
    r.field("robotButton", robotButton);
    r.field("hitPS", hitPS);
    r.field("converyBeltAnimator", converyBeltAnimator);
    r.field("indicator", indicator);
    r.method("typeCharacterOnCalculator", [this](const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) typeCharacterOnCalculator(*s);
        else if (auto* i = std::get_if<int>(&a)) typeCharacterOnCalculator(std::to_string(*i));
        else typeCharacterOnCalculator("");
    });
    r.method("removeAllTypedTextOnCalculator", [this](const Arg&) { removeAllTypedTextOnCalculator(); });
    r.method("EqualButtonOnCalculator", [this](const Arg&) { EqualButtonOnCalculator(); });
    r.method("sendCurrentCharacterToHome", [this](const Arg&) { sendCurrentCharacterToHome(); });
}

void CashRegisterScene::Start() {
    myCamera = Camera::main();
    if (CustomerCountManagerText)
        CustomerCountManagerText->text = std::to_string(numberOfCustomerServed) + " / " +
                                         std::to_string(selectionmain::numberOfCharacterApears);
    GamePlay::GameStates(GameState::Playing);
    if (calculator) {
        UserAreaText = labelOf(calculator->child("UserAreaText"));
        TotelAreaText = labelOf(calculator->child("TotelAreaText"));
    }
    CreatePreviousCharacterSequence();
    SendNextCharacterToFront();
    giveRandomPricesToItem();
    if (UsersCoinsCountText) UsersCoinsCountText->text = std::to_string(Settings::store().getInt("Coins", 0));
}

void CashRegisterScene::Update() {
    // The purse left while the game was paused: the customer goes home once play resumes.
    if (sendHomeWhenPlaying_ && playing()) sendCurrentCharacterToHome();
    // Touches come through the engine's pointer route (see flow::TouchScene).
}

// ---- queue

void CashRegisterScene::CreatePreviousCharacterSequence() {
    auto& used = ShoppingScene::arrayOfCharacterNumberUsed;
    log("Number Of Character Will play in the Cash counter scene = " + std::to_string(used.size()));
    arrayOfPreviousCharacterNumber.insert(arrayOfPreviousCharacterNumber.end(), used.begin(), used.end());
    used.clear();
}

GameObject* CashRegisterScene::sideView(int number) const {
    if (number < 0 || std::size_t(number) >= arrayOfTotalCharactersSide.size()) return nullptr;
    return arrayOfTotalCharactersSide[std::size_t(number)];
}

GameObject* CashRegisterScene::frontView(int number) const {
    if (number < 0 || std::size_t(number) >= arrayOfTotalCharactersFront.size()) return nullptr;
    return arrayOfTotalCharactersFront[std::size_t(number)];
}

void CashRegisterScene::SendNextCharacterToFront() {
    if (arrayOfPreviousCharacterNumber.empty()) {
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
        log("CashRegisterScene: no side view for character number " + std::to_string(c));
        arrive();
        return;
    }
    currentCharacter->setActive(true);
    setWalking(currentCharacter, true);
    tween::moveX(currentCharacter, -1.01f, 1.f).link(gameObject()).onComplete([this] { arrive(); });
}

void CashRegisterScene::arrive() {
    setWalking(currentCharacter, false);
    if (currentCharacter) currentCharacter->setActive(false);
    if (GameObject* front = frontView(currentCharacterNumber)) front->setActive(true);
    tween::move(Bag, {0.84f, -0.78f, 0}, 0.5f);
    tween::scaleTo(Bag, 1.f, 1.f);
    if (customerTimeBar) customerTimeBar->setActive(true);
    // Shown only: whether a power-up button can be clicked is the power-ups' own (PowerUps, by the counts).
    if (robotButton) robotButton->setActive(true);
    if (lollipopButton) lollipopButton->setActive(true);
    GenerateCurrentCharacterItems();
}

// ---- items

std::string CashRegisterScene::priceOf(const GameObject* item) {
    GameObject* tag = item ? item->child(std::size_t{0}) : nullptr;
    GameObject* label = tag ? tag->child(std::size_t{0}) : nullptr;
    auto* text = label ? label->get<ui::Text>() : nullptr;
    return text ? text->text : std::string();
}

void CashRegisterScene::giveRandomPricesToItem() {
    for (GameObject* item : arrayOfTotelItems) {
        const int price = Random::range(3, 15);
        GameObject* tag = item ? item->child(std::size_t{0}) : nullptr;
        GameObject* label = tag ? tag->child(std::size_t{0}) : nullptr;
        if (auto* text = labelOf(label)) text->text = std::to_string(price);
        else log("CashRegisterScene: item \"" + (item ? item->path() : std::string("(none)")) +
                 "\" has no price label on the first child of its first child");
    }
}

void CashRegisterScene::GenerateCurrentCharacterItems() {
    auto& lists = ShoppingScene::arrayOfItemsOfCharacter;
    if (lists.empty()) return;
    for (const std::string& name : lists.front()) {
        GameObject* item = ItemsParent ? ItemsParent->child(name) : nullptr;
        // An item that can't be found or priced could never be keyed in; leaving it out keeps the level playable.
        if (!item) {
            log("CashRegisterScene: no item named \"" + name + "\" under ItemsParent; left out");
            continue;
        }
        if (priceOf(item).empty()) {
            log("CashRegisterScene: item \"" + name + "\" has no price; left out");
            continue;
        }
        arrayOfCurrentCharacterItems.push_back(item);
    }
    log("Size Of Current Character Items" + std::to_string(arrayOfCurrentCharacterItems.size()));
    lists.erase(lists.begin());
    sendNextItemToFront();
}

void CashRegisterScene::sendNextItemToFront() {
    if (!arrayOfCurrentCharacterItems.empty()) {
        currentItemToDrag = arrayOfCurrentCharacterItems.front();
        arrayOfCurrentCharacterItems.erase(arrayOfCurrentCharacterItems.begin());
        currentItemToDrag->setActive(true);
        if (converyBeltAnimator) converyBeltAnimator->setEnabled(true);
        tween::localMoveX(currentItemToDrag, 9.f, 1.f).link(gameObject()).onComplete([this] {
            if (converyBeltAnimator) converyBeltAnimator->setEnabled(false);
        });
        return;
    }
    // Every item is in the bag: the drawer opens and the purse comes forward.
    if (GameObject* drawer = cashierMachine ? cashierMachine->child("CashDrawer") : nullptr) drawer->setActive(true);
    tween::rotateBy(cashDrawerObject, 360.f, 1.f);
    tween::jumpTo(cashDrawerObject, {2.98f, 0.31f, 0}, -0.5f, 1, 1.f);
    tween::scaleTo(cashDrawerObject, 1.f, 1.f);
    tween::move(Purse, {0.7251353f, -1.210432f, 0}, 1.f);
    if (Purse) tween::scaleTo(Purse, 1.f, 1.f).link(gameObject()).onComplete([this] { generateNotes(); });
    else generateNotes();
}

// ---- the customer leaves

void CashRegisterScene::sendCurrentCharacterToHome() {
    if (!playing()) return;
    sendHomeWhenPlaying_ = false;
    GamePlay::GameStates(GameState::Pause);
    startRoutine(AddCoins(kCoinsPerCustomer));
    if (lollipopButton) lollipopButton->setActive(false);
    if (currentItemToDrag) {
        currentItemToDrag->setActive(false);
        currentItemToDrag->setPosition({kUsedItemX, currentItemToDrag->position().y, 0});
        currentItemToDrag = nullptr;
        for (GameObject* item : arrayOfCurrentCharacterItems)
            if (item) item->setActive(false);
        arrayOfCurrentCharacterItems.clear();
    }
    tween::move(Bag, {0.92f, -1.8f, 0}, 0.5f);
    tween::scaleTo(Bag, 0.f, 1.f);
    numberOfCustomerServed += 1;
    if (CustomerCountManagerText)
        CustomerCountManagerText->text = std::to_string(numberOfCustomerServed) + " / " +
                                         std::to_string(selectionmain::numberOfCharacterApears);
    setDisplay("");
    if (TotelAreaText) TotelAreaText->text = "";
    stop = true;
    typedPrice.clear();
    if (customerTimeBar) customerTimeBar->setActive(false);
    if (GameObject* front = frontView(currentCharacterNumber)) front->setActive(false);
    if (!currentCharacter) {
        gone();
        return;
    }
    currentCharacter->setActive(true);
    setWalking(currentCharacter, true);
    tween::moveX(currentCharacter, 17.19f, 2.f).delay(1.2f).link(gameObject()).onComplete([this] { gone(); });
}

void CashRegisterScene::gone() {
    if (currentCharacter) {
        setWalking(currentCharacter, false);
        currentCharacter->setPosition({kWaitingCustomerX, currentCharacter->position().y, 0});
    }
    currentCharacter = nullptr;
    SendNextCharacterToFront();
}

// ---- touches

void CashRegisterScene::OnTouchBegin() {
    if (!touchDown()) return;
    if (stop) {
        if (!arrayOfGeneratedNotes.empty()) {
            takeNotes();
            return;
        }
        // A falling receipt belongs to its drop: a grab now would pause the fall and its completion with it.
        if (currentCashSlip && currentCashSlip != droppingObject_ && hasSprite(currentCashSlip) &&
            spriteBounds(currentCashSlip).contains(location)) {
            grab(currentCashSlip);
            flow::showIndicator(indicator, kSlipIndicatorFrom, kSlipIndicatorTo, 130.f);
        }
        return;
    }
    if (!currentItemToDrag || currentItemToDrag == droppingObject_) return;
    auto* col = currentItemToDrag->get<PolygonCollider>();
    if (!col || !col->bounds().contains(location)) return;
    grab(currentItemToDrag);
    tween::pause(currentItemToDrag);
    // A grab can stop the slide early; the belt runs only while an item moves along it.
    if (converyBeltAnimator) converyBeltAnimator->setEnabled(false);
    flow::showIndicator(indicator, kItemIndicatorFrom, kItemIndicatorTo, 130.f);
}

void CashRegisterScene::OnTouchMoved() {
    if (!follow()) return;
    if (currentItemToDrag) {
        if (heldOverlaps(Bag)) dropIntoBag();
    } else if (currentCashSlip) {
        if (heldOverlaps(Purse)) dropIntoPurse();
    }
}

void CashRegisterScene::dropIntoBag() {
    GameObject* temp = drop();
    tween::pause(temp);
    typedDataValues = display();
    flow::hideIndicator(indicator);
    temp->setParent(Bag, true);
    droppingObject_ = temp;
    tween::scaleTo(temp, 0.f, 1.f);
    tween::rotateBy(temp, 360.f, 1.f);
    tween::jumpTo(temp, {0.091f, 0.836f, 0}, 1.f, 1, 1.f).local().link(gameObject()).onComplete([this, temp] {
        droppingObject_ = nullptr;
        currentItemToDrag = nullptr;
        stop = true;
        if (hitPS) {
            hitPS->gameObject()->setPosition(temp->position());
            hitPS->play();
        }
        // The paused price pulse would only pile up on an item that may come again.
        tween::kill(temp);
        temp->setParent(ItemsParent, true);
        temp->setLocalScale({1, 1, 1});
        temp->setPosition({kUsedItemX, previousPosition.y, 0});
        addSortingOrder(temp, -100);
        sendNextItemToFront();
    });
}

void CashRegisterScene::dropIntoPurse() {
    GameObject* temp = drop();
    tween::pause(temp);
    if (customerTimeBar) customerTimeBar->setActive(false);
    flow::hideIndicator(indicator);
    temp->setParent(Purse, true);
    droppingObject_ = temp;
    tween::scaleTo(temp, 0.f, 1.f);
    tween::rotateBy(temp, 360.f, 1.f);
    tween::jumpTo(temp, {0.437f, -0.224f, 0}, 1.f, 1, 1.f).local().link(gameObject()).onComplete([this, temp] {
        droppingObject_ = nullptr;
        currentCashSlip = nullptr;
        if (hitPS) {
            hitPS->gameObject()->setPosition(temp->position());
            hitPS->play();
        }
        tween::move(Purse, {0.7251353f, -1.586f, 0}, 1.f);
        tween::scaleTo(Purse, 0.f, 1.f).link(gameObject()).onComplete([this] { purseGone(); });
        Engine::get().destroy(temp);
    });
}

void CashRegisterScene::purseGone() {
    if (playing()) sendCurrentCharacterToHome();
    else sendHomeWhenPlaying_ = true;
}

void CashRegisterScene::OnTouchEnded() {
    if (putBack()) flow::hideIndicator(indicator);
}

// ---- calculator

std::string CashRegisterScene::display() const { return UserAreaText ? UserAreaText->text : std::string(); }

void CashRegisterScene::setDisplay(const std::string& text) {
    if (UserAreaText) UserAreaText->text = text;
}

void CashRegisterScene::typeCharacterOnCalculator(const std::string& x) {
    if (x != "+" && !isDigitKey(x)) {
        log("CashRegisterScene: calculator key \"" + x + "\" is neither a digit nor +; ignored");
        return;
    }
    // Keys need an item on the belt: its price is what they are compared with.
    if (!stop || !currentItemToDrag) return;
    const std::string price = priceOf(currentItemToDrag);
    if (x == "+") {
        if (arrayOfCurrentCharacterItems.empty()) return;
        // A second plus in a row adds nothing a child could mean, and would grow the display without end.
        if (const std::string shown = display(); !shown.empty() && shown.back() == '+') return;
        setDisplay(display() + "+");
        flow::hideIndicator(indicator);
        if (typedPrice == price) {
            log("Values are matched");
            tween::scaleTo(currentItemToDrag, currentItemToDrag->localScale().x - 0.05f, 0.5f).loops(-1);
            stop = false;
            typedPrice.clear();
        } else {
            typedPrice += "+";
        }
        return;
    }
    const std::string shown = display();
    const std::size_t plus = shown.rfind('+');
    const std::size_t partLength = plus == std::string::npos ? shown.size() : shown.size() - plus - 1;
    if (partLength >= kMaxPartDigits) return;
    setDisplay(shown + x);
    typedPrice += x;
    flow::hideIndicator(indicator);
    if (typedPrice != price || !calculator) return;
    GameObject* key = calculator->child(arrayOfCurrentCharacterItems.empty() ? "Button (Equal)" : "Button (Plus)");
    if (!key || !indicator) return;
    const Vec3 p = key->position();
    flow::showIndicator(indicator, {p.x + 0.488f, p.y - 0.441f, 0}, {p.x + 0.349f, p.y - 0.232f, 0}, 0.f);
}

void CashRegisterScene::removeAllTypedTextOnCalculator() {
    if (!stop || !currentItemToDrag) return;
    flow::hideIndicator(indicator);
    setDisplay(typedDataValues);
    typedPrice.clear();
}

int CashRegisterScene::displaySum(std::string_view text) {
    long long sum = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('+', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(begin, end - begin);
        unsigned long long value = 0;
        if (!part.empty()) {
            const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (ec == std::errc::result_out_of_range) value = INT_MAX;
            else if (ec != std::errc() || ptr != part.data() + part.size()) value = 0;
        }
        sum = std::min<long long>(sum + (long long)std::min<unsigned long long>(value, INT_MAX), INT_MAX);
        begin = end + 1;
    }
    return int(sum);
}

void CashRegisterScene::EqualButtonOnCalculator() {
    if (!stop || !arrayOfCurrentCharacterItems.empty() || !currentItemToDrag) return;
    flow::hideIndicator(indicator);
    const std::string t = display();
    if (t.empty()) return;
    const int sum = displaySum(t);
    setDisplay("");
    if (TotelAreaText) TotelAreaText->text = "Total = " + std::to_string(sum);
    totalCash = sum;
    stop = false;
}

// ---- payment

int CashRegisterScene::GetNotesOf(int money) {
    if (money <= 0) return 0;
    const int count = totalCash / money;
    totalCash %= money;
    return count;
}

void CashRegisterScene::generateNotes() {
    std::array<int, kDenominations.size()> counts{};
    for (std::size_t k = 0; k < kDenominations.size(); ++k)
        counts[k] = totalCash >= kDenominations[k].value ? GetNotesOf(kDenominations[k].value) : 0;
    float columnX = 1.201f;
    GameObject* start = Purse ? Purse->child("100") : nullptr;
    const Vec3 s = start ? start->position() : (Purse ? Purse->position() : Vec3{0, 0, 0});
    for (std::size_t k = 0; k < kDenominations.size(); ++k) {
        if (counts[k] <= 0) continue;
        const Denomination& d = kDenominations[k];
        if (d.value != 100) columnX -= 0.41f;
        for (int i = 0; i < counts[k]; ++i) {
            GameObject* note = Engine::get().createObject(std::to_string(d.value));
            auto* sprite = note->add<Sprite>();
            if (d.texture < arrayOfNotesTextures.size()) sprite->sprite = arrayOfNotesTextures[d.texture];
            sprite->sortingOrder = 20;
            note->setPosition(s);
            tween::move(note, {columnX, -0.55f + 0.21f * float(i), 0}, 0.4f).delay(0.1f);
            arrayOfGeneratedNotes.push_back(note);
        }
    }
    // Nothing to pay (a total of 0): no note will ever be taken, so the drawer closes now, with no wait for
    // a last note to land.
    if (arrayOfGeneratedNotes.empty()) closeDrawer(0.f);
}

void CashRegisterScene::takeNotes() {
    for (std::size_t i = 0; i < arrayOfGeneratedNotes.size(); ++i) {
        GameObject* n = arrayOfGeneratedNotes[i];
        if (!n || !spriteBounds(n).contains(location)) continue;
        arrayOfGeneratedNotes.erase(arrayOfGeneratedNotes.begin() + std::ptrdiff_t(i));
        n->setParent(cashDrawerObject, true);
        tween::pause(n);
        GameObject* slot = cashDrawerObject ? cashDrawerObject->child(n->name()) : nullptr;
        const Vec3 target = slot ? slot->localPosition() : n->localPosition();
        tween::jumpTo(n, target, 0.5f, 1, 0.5f).local();
        if (arrayOfGeneratedNotes.empty()) closeDrawer(0.5f);
        // The scan moves on by one anyway: the note that followed the taken one waits for the next touch.
    }
}

void CashRegisterScene::closeDrawer(float delay) {
    tween::jumpTo(cashDrawerObject, {1.693f, -0.772f, 0}, 0.5f, 1, 1.f).delay(delay);
    auto showReceipt = [this] {
        if (!cashierMachine) return;
        if (GameObject* drawer = cashierMachine->child("CashDrawer")) drawer->setActive(false);
        GameObject* receipt = cashierMachine->child("receipt");
        if (!receipt) {
            log("CashRegisterScene: cashierMachine has no child \"receipt\"");
            return;
        }
        currentCashSlip = Engine::get().instantiate(*receipt);
        currentCashSlip->setPosition(receipt->position());
        if (auto* sprite = currentCashSlip->get<Sprite>()) tween::colorTo(*sprite, Color::white(), 0.5f);
        tween::scaleTo(currentCashSlip, currentCashSlip->localScale().x - 0.05f, 0.5f).loops(-1);
    };
    if (cashDrawerObject)
        tween::scaleTo(cashDrawerObject, 0.f, 1.f).delay(delay).link(gameObject()).onComplete(showReceipt);
    else
        tween::delay(delay + 1.f).link(gameObject()).onComplete(showReceipt);
}

Routine CashRegisterScene::AddCoins(int numberOfCoins) {
    if (coinsPS) coinsPS->play();
    int c = Settings::store().getInt("Coins", 0);
    for (int i = 0; i < numberOfCoins; ++i) {
        c += 1;
        if (UsersCoinsCountText) UsersCoinsCountText->text = std::to_string(c);
        co_await wait(0.01f);
    }
    Settings::store().setInt("Coins", c);
    log("User Earned Coins Until Now" + std::to_string(c));
}
