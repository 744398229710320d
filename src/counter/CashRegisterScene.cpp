#include "counter/CashRegisterScene.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "flow/GamePlay.h"
#include "flow/Money.h"
#include "flow/Progress.h"
#include "flow/SceneHelpers.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"

using namespace mm;

MM_REGISTER(CashRegisterScene);

const CounterTable CashRegisterScene::kTable{
    .owner = "CashRegisterScene",
    .walkInX = -1.01f,
    .walkInSeconds = 1.f,
    .walkOutX = 17.19f,
    .walkOutSeconds = 2.f,
    .walkSound = "",
    .bagAtCounter = {0.84f, -0.78f, 0},
    .bagScaleAtCounter = 1.f,
    .bagAway = {0.92f, -1.8f, 0},
    .itemIntoBag = {0.091f, 0.836f, 0},
    .beltEndX = 9.f,
    .drawerOpen = {2.98f, 0.31f, 0},
    .drawerClosed = {1.693f, -0.772f, 0},
    .purseForward = {0.7251353f, -1.210432f, 0},
    .purseAway = {0.7251353f, -1.586f, 0},
    .firstNote = {1.201f, -0.55f, 0},
    .showsCashDrawer = true,
    .grabSound = "btnsound",
    .releaseSound = "click",
    .itemIndicator = IndicatorPath{{0.92f, 0.3f, 0}, {0.92f, 0.01f, 0}},
    .slipIndicator = IndicatorPath{{0.72f, -0.35f, 0}, {0.72f, -0.68f, 0}},
};

namespace {
ui::Text* labelOf(GameObject* obj) { return obj ? obj->get<ui::Text>() : nullptr; }

bool isDigitKey(const std::string& x) { return x.size() == 1 && x[0] >= '0' && x[0] <= '9'; }
}  // namespace

void CashRegisterScene::reflect(Reflect& r) {
    CounterCore::reflect(r);
    r.field("calculator", calculator);
    r.field("arrayOfTotelItems", arrayOfTotelItems);
    r.field("UsersCoinsCountText", UsersCoinsCountText);
    r.field("coinsPS", coinsPS);
    r.field("lollipopButton", lollipopButton);
    r.field("robotButton", robotButton);
    r.field("hitPS", hitPS);
    r.field("converyBeltAnimator", converyBeltAnimator);
    // A button may pass its key as text or as a number, so 7 becomes "7". Any other argument
    // becomes "", which the handler logs and ignores.
    r.method("typeCharacterOnCalculator", [this](const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) typeCharacterOnCalculator(*s);
        else if (auto* i = std::get_if<int>(&a)) typeCharacterOnCalculator(std::to_string(*i));
        else typeCharacterOnCalculator("");
    });
    r.method("removeAllTypedTextOnCalculator", [this](const Arg&) { removeAllTypedTextOnCalculator(); });
    r.method("EqualButtonOnCalculator", [this](const Arg&) { EqualButtonOnCalculator(); });
}

void CashRegisterScene::Start() {
    myCamera = Camera::main();
    showServedCount();
    GamePlay::GameStates(GameState::Playing);
    if (calculator) {
        UserAreaText = labelOf(calculator->child("UserAreaText"));
        TotelAreaText = labelOf(calculator->child("TotelAreaText"));
        ui::Text* before = labelOf(calculator->child("SignBefore"));
        ui::Text* after = labelOf(calculator->child("SignAfter"));
        displaySign = money::signFirst() ? before : after;
        for (ui::Text* sign : {before, after})
            if (sign) sign->text = "";
    }
    CreatePreviousCharacterSequence();
    SendNextCharacterToFront();
    giveRandomPricesToItem();
    if (UsersCoinsCountText) UsersCoinsCountText->text = std::to_string(Settings::store().getInt("Coins", 0));
}

// ---- what the calculator counter adds to the shared steps

void CashRegisterScene::onArrival() {
    // Shown only: whether a power-up button can be clicked is the power-ups' own (PowerUps, by the counts).
    if (robotButton) robotButton->setActive(true);
    if (lollipopButton) lollipopButton->setActive(true);
}

// An item that can't be priced could never be keyed in; leaving it out keeps the level playable.
bool CashRegisterScene::keepsItem(GameObject* item) {
    if (!priceOf(item).empty()) return true;
    log("CashRegisterScene: item \"" + item->name() + "\" has no price; left out");
    return false;
}

void CashRegisterScene::beltRuns(bool on) {
    if (converyBeltAnimator) converyBeltAnimator->setEnabled(on);
}

// A grab can stop the slide early; the belt runs only while an item moves along it.
void CashRegisterScene::onItemGrabbed() { beltRuns(false); }

// Keeps the sum so far, such as "12+", for the clear key. After the last item this is "", because
// the equals key has emptied the display by then.
void CashRegisterScene::onItemDropped() { typedDataValues = display(); }

void CashRegisterScene::celebrateLanding(GameObject* landed) {
    if (!hitPS) return;
    // CounterCore calls this before it moves the item to its waiting place, so the burst appears
    // where the item landed.
    hitPS->gameObject()->setPosition(landed->position());
    hitPS->play();
}

void CashRegisterScene::onSentHome() {
    // The count-up waits after each coin, so it runs as a routine while the customer's departure
    // goes on.
    startRoutine(AddCoins(kCoinsPerCustomer));
    if (lollipopButton) lollipopButton->setActive(false);
    setDisplay("");
    if (TotelAreaText) TotelAreaText->text = "";
    typedPrice.clear();
}

// ---- items

std::string CashRegisterScene::priceOf(const GameObject* item) {
    GameObject* tag = item ? item->child(std::size_t{0}) : nullptr;
    GameObject* label = tag ? tag->child(std::size_t{0}) : nullptr;
    auto* text = label ? label->get<ui::Text>() : nullptr;
    std::string digits;
    if (text)
        for (char c : text->text)
            if (c >= '0' && c <= '9') digits += c;
    return digits;
}

void CashRegisterScene::giveRandomPricesToItem() {
    for (GameObject* item : arrayOfTotelItems) {
        const int price = Random::range(3, 15);
        GameObject* tag = item ? item->child(std::size_t{0}) : nullptr;
        GameObject* label = tag ? tag->child(std::size_t{0}) : nullptr;
        if (auto* text = labelOf(label)) text->text = money::format(price);
        else
            log("CashRegisterScene: item \"" + (item ? item->path() : std::string("(none)")) +
                "\" has no price label on the first child of its first child");
    }
}

// ---- calculator

std::string CashRegisterScene::display() const { return UserAreaText ? UserAreaText->text : std::string(); }

// The sign goes with the keyed digits: an empty display (or the total in its place) shows none.
void CashRegisterScene::setDisplay(const std::string& text) {
    if (UserAreaText) UserAreaText->text = text;
    if (displaySign) displaySign->text = text.empty() ? "" : std::string(money::sign(money::current()));
}

// Every press of a key sounds, also one the calculator can't take now: the child's finger hears the key.
// A plus or equal that confirms a wrong price sounds wrong instead.
void CashRegisterScene::typeCharacterOnCalculator(const std::string& x) {
    if (x != "+" && !isDigitKey(x)) {
        log("CashRegisterScene: calculator key \"" + x + "\" is neither a digit nor +; ignored");
        return;
    }
    keySound(keyIn(x));
}

bool CashRegisterScene::keyIn(const std::string& x) {
    // Keys need an item on the belt: its price is what they are compared with.
    if (!stop || !currentItemToDrag) return true;
    const std::string price = priceOf(currentItemToDrag);
    if (x == "+") {
        if (arrayOfCurrentCharacterItems.empty()) return true;
        // A second plus in a row adds nothing a child could mean, and would grow the display without end.
        if (const std::string shown = display(); !shown.empty() && shown.back() == '+') return true;
        setDisplay(display() + "+");
        flow::hideIndicator(indicator);
        if (typedPrice != price) {
            progress::slip();
            typedPrice += "+";
            return false;
        }
        log("Values are matched");
        progress::itemPriced();
        tween::scaleTo(currentItemToDrag, currentItemToDrag->localScale().x - 0.05f, 0.5f).loops(-1);
        stop = false;
        typedPrice.clear();
        return true;
    }
    const std::string shown = display();
    const std::size_t plus = shown.rfind('+');
    const std::size_t partLength = plus == std::string::npos ? shown.size() : shown.size() - plus - 1;
    if (partLength >= kMaxPartDigits) return true;
    setDisplay(shown + x);
    typedPrice += x;
    flow::hideIndicator(indicator);
    if (typedPrice != price || !calculator) return true;
    GameObject* key = calculator->child(arrayOfCurrentCharacterItems.empty() ? "Button (Equal)" : "Button (Plus)");
    if (!key || !indicator) return true;
    const Vec3 p = key->position();
    flow::showIndicator(indicator, {p.x + 0.488f, p.y - 0.441f, 0}, {p.x + 0.349f, p.y - 0.232f, 0}, 0.f);
    return true;
}

void CashRegisterScene::keySound(bool right) { flow::playSound(right ? "keyclick" : "keywrong"); }

void CashRegisterScene::removeAllTypedTextOnCalculator() {
    flow::playSound("keyclear");
    if (!stop || !currentItemToDrag) return;
    if (!typedPrice.empty()) progress::slip();
    flow::hideIndicator(indicator);
    setDisplay(typedDataValues);
    typedPrice.clear();
}

int CashRegisterScene::displaySum(std::string_view text) {
    long long sum = 0;
    std::size_t begin = 0;
    // With <= the empty part after a trailing plus is visited too: "12+" gives 12, then 0 at begin
    // 3, and ends at begin 4. An empty text gives 0.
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
        // Value and running sum are both at most INT_MAX before the addition, so the long long
        // can't overflow before the clamp.
        sum = std::min<long long>(sum + (long long)std::min<unsigned long long>(value, INT_MAX), INT_MAX);
        begin = end + 1;
    }
    return int(sum);
}

void CashRegisterScene::EqualButtonOnCalculator() { keySound(addUp()); }

// The earlier parts of the display were each confirmed by a plus, and the last price is checked here as plus
// checks the others: a wrong one stays on the display, the hand stays hidden and only the clear key allows a new
// try. So the total the customer pays is always the sum of the goods' prices.
bool CashRegisterScene::addUp() {
    if (!stop || !arrayOfCurrentCharacterItems.empty() || !currentItemToDrag) return true;
    flow::hideIndicator(indicator);
    const std::string t = display();
    if (t.empty()) return true;
    if (typedPrice != priceOf(currentItemToDrag)) {
        if (typedPrice.empty() || typedPrice.back() != '=') {
            typedPrice += "=";  // no digit can make it right now
            progress::slip();
        }
        return false;
    }
    progress::itemPriced();
    const int sum = displaySum(t);
    setDisplay("");
    if (TotelAreaText) TotelAreaText->text = mm::texts::get("counter.total", {{"total", money::format(sum)}});
    totalCash = sum;
    stop = false;
    return true;
}

Routine CashRegisterScene::AddCoins(int numberOfCoins) {
    if (coinsPS) coinsPS->play();
    int c = Settings::store().getInt("Coins", 0);
    for (int i = 0; i < numberOfCoins; ++i) {
        if (c < INT_MAX) c += 1;  // the store holds 32 bits: a full purse stays full rather than wrapping
        if (UsersCoinsCountText) UsersCoinsCountText->text = std::to_string(c);
        co_await wait(0.01f);
    }
    Settings::store().setInt("Coins", c);
    log("User Earned Coins Until Now" + std::to_string(c));
}
