// The calculator checkout: queue, belt, calculator, bagging, notes, receipt, coins, patience, the win, the
// power-ups, and the faults mended on the way.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "counter/Cash_drag.h"
#include "counter/CounterFixture.h"
#include "platform/core/Random.h"
#include "platform/scene_data/SceneData.h"
#include "platform/tween/TweenTable.h"

namespace mm {
namespace {

using test::CounterFixture;

class CounterTest : public ::testing::Test {
protected:
    CounterFixture f;
    CashRegisterScene& c() { return *f.counter; }
    GameState state() const { return GamePlay::gameStates; }
    // One customer with the given items, priced as given (labels set after the counter drew its prices).
    void oneCustomer(const std::vector<std::pair<std::string, int>>& priced) {
        std::vector<std::string> names;
        for (auto& [n, p] : priced) names.push_back(n);
        CounterFixture::handOver({{0, names}});
        f.build();
        f.start();
        for (auto& [n, p] : priced) CounterFixture::setPrice(f.item(n), p);
        f.walkIn();
    }
    bool handShown() const { return f.counter->indicator->activeSelf(); }
};

void expectNear(Vec3 got, Vec3 want, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// ---- queue and belt

TEST_F(CounterTest, QueueTakesTheHandOverInOrderAndConsumesIt) {
    CounterFixture::handOver({{2, {"good0", "good1"}}, {0, {"good2"}}, {2, {"good3"}}});
    f.store.setInt("Coins", 120);
    f.build();
    f.start();
    EXPECT_TRUE(f.world.log().contains("Number Of Character Will play in the Cash counter scene = 3"));
    EXPECT_TRUE(ShoppingScene::arrayOfCharacterNumberUsed.empty());
    EXPECT_EQ(c().arrayOfPreviousCharacterNumber, (std::vector<int>{0, 2}));
    EXPECT_EQ(c().currentCharacterNumber, 2);
    EXPECT_EQ(c().currentCharacter, f.sides[2]);
    EXPECT_TRUE(f.sides[2]->activeSelf());
    EXPECT_TRUE(f.sides[2]->get<Animator>()->getBool("Walking"));
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_EQ(c().CustomerCountManagerText->text, "0 / 3");
    EXPECT_EQ(c().UsersCoinsCountText->text, "120");
    EXPECT_EQ(ShoppingScene::arrayOfItemsOfCharacter.size(), 3u) << "a list leaves only on arrival";

    f.walkIn();
    EXPECT_FALSE(f.sides[2]->activeSelf());
    EXPECT_FALSE(f.sides[2]->get<Animator>()->getBool("Walking"));
    EXPECT_NEAR(f.sides[2]->position().x, -1.01f, 1e-4f);
    EXPECT_TRUE(f.fronts[2]->activeSelf());
    EXPECT_TRUE(c().customerTimeBar->activeSelf());
    EXPECT_TRUE(c().robotButton->activeSelf());
    EXPECT_TRUE(c().lollipopButton->activeSelf());
    EXPECT_TRUE(f.world.log().contains("Size Of Current Character Items2"));
    ASSERT_EQ(ShoppingScene::arrayOfItemsOfCharacter.size(), 2u);
    EXPECT_EQ(ShoppingScene::arrayOfItemsOfCharacter.front(), std::vector<std::string>{"good2"});
    EXPECT_EQ(c().currentItemToDrag, f.item("good0"));
    EXPECT_EQ(c().arrayOfCurrentCharacterItems, std::vector<GameObject*>{f.item("good1")});
    f.world.seconds(0.5f);
    expectNear(c().Bag->position(), {0.84f, -0.78f, 0}, "bag at the counter");
}

TEST_F(CounterTest, ItemsSlideAlongTheRunningBeltWithPricesFromThreeToFourteen) {
    CounterFixture::handOver({{0, {"good0", "good1"}}});
    f.build(300);  // enough draws that every price comes up, and one outside the range would too
    f.start();
    std::set<int> prices;
    for (GameObject* item : c().arrayOfTotelItems) prices.insert(std::stoi(CashRegisterScene::priceOf(item)));
    EXPECT_EQ(prices, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    f.walkIn();
    GameObject* item = f.item("good0");
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(f.item("good1")->activeSelf()) << "waits until the first is in the bag";
    EXPECT_TRUE(c().converyBeltAnimator->enabled());
    f.slideIn();
    EXPECT_FLOAT_EQ(item->localPosition().x, 9.f);
    EXPECT_FALSE(c().converyBeltAnimator->enabled());
    EXPECT_TRUE(c().stop) << "cash mode: the calculator takes the price";
}

TEST_F(CounterTest, SendingHomeWithAnItemOnTheBeltHidesTheRestAndStillCounts) {
    oneCustomer({{"good0", 5}, {"good1", 6}, {"good2", 7}});
    c().sendCurrentCharacterToHome();
    EXPECT_EQ(state(), GameState::Pause);
    EXPECT_EQ(c().currentItemToDrag, nullptr);
    EXPECT_TRUE(c().arrayOfCurrentCharacterItems.empty());
    for (const char* n : {"good0", "good1", "good2"}) EXPECT_FALSE(f.item(n)->activeSelf()) << n;
    EXPECT_FLOAT_EQ(f.item("good0")->position().x, -16.54f);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
    c().sendCurrentCharacterToHome();
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1") << "a second call while leaving does nothing";
}

// ---- calculator

struct KeyCase {
    const char* keys;  // digits, '+', 'C' clear, '=' equal
    const char* display;
    const char* typed;
    bool stop;
    bool hand;
};

TEST_F(CounterTest, CalculatorKeysOnAnItemThatIsNotTheLast) {
    const KeyCase cases[] = {
        {"1", "1", "1", true, false},
        {"12", "12", "12", true, true},          // the hand points at the plus key
        {"121", "121", "121", true, false},
        {"13+", "13+", "13+", true, false},      // a wrong plus: only the clear key allows a new try
        {"13+12", "13+12", "13+12", true, false},
        {"13+++", "13+", "13+", true, false},    // a plus right after a plus does nothing
        {"13+C", "", "", true, false},
        {"12+", "12+", "", false, false},        // matched: bagging mode
        {"12+34C", "12+", "", false, false},     // keys change nothing in bagging mode
        {"12=", "12", "12", true, true},         // equal before the last item changes nothing
        {"99999", "999", "999", true, false},    // a part is capped at three digits
        {"99999+1234", "999+123", "999+123", true, false},
    };
    for (const KeyCase& k : cases) {
        f.reset();
        oneCustomer({{"good0", 12}, {"good1", 5}});
        f.keys(k.keys);
        EXPECT_EQ(f.display(), k.display) << k.keys;
        EXPECT_EQ(c().typedPrice, k.typed) << k.keys;
        EXPECT_EQ(c().stop, k.stop) << k.keys;
        EXPECT_EQ(handShown(), k.hand) << k.keys;
        EXPECT_EQ(f.world.log().contains("Values are matched"), !k.stop) << k.keys;
    }
    f.reset();
    oneCustomer({{"good0", 12}, {"good1", 5}});
    f.keys("12");
    const Vec3 plus = f.calculator->child("Button (Plus)")->position();
    expectNear(c().indicator->position(), {plus.x + 0.488f, plus.y - 0.441f, 0}, "hand at the plus key");
    EXPECT_FLOAT_EQ(c().indicator->rotation(), 0.f);
    // Loops restart at 0.5 s, so look just before the end of the first one.
    f.world.seconds(0.48f);
    expectNear(c().indicator->position(), {plus.x + 0.349f, plus.y - 0.232f, 0}, "hand pointing", 1e-3f);
    const float scale = f.item("good0")->localScale().x;
    f.keys("+");
    f.world.seconds(0.48f);
    EXPECT_NEAR(f.item("good0")->localScale().x, scale - 0.05f, 1e-3f) << "a confirmed item pulses";
}

TEST_F(CounterTest, TheLastItemIsConfirmedWithTheEqualKeyWhichAddsUpTheDisplay) {
    oneCustomer({{"good0", 12}, {"good1", 5}});
    f.keyAndConfirm();
    f.bagItem();
    EXPECT_EQ(c().typedDataValues, "12+");
    f.slideIn();
    f.keys("5");
    const Vec3 equal = f.calculator->child("Button (Equal)")->position();
    expectNear(c().indicator->position(), {equal.x + 0.488f, equal.y - 0.441f, 0}, "hand at the equal key");
    f.keys("+");
    EXPECT_EQ(f.display(), "12+5") << "no plus for the last item";
    f.keys("C");
    EXPECT_EQ(f.display(), "12+") << "clear goes back to the display at the last bagging";
    f.keys("5=");
    EXPECT_EQ(f.display(), "");
    EXPECT_EQ(f.total(), "Total = 17");
    EXPECT_EQ(c().totalCash, 17);
    EXPECT_FALSE(c().stop);
}

// ---- what the child hears

// The clips played so far that are among `wanted`, space-separated, in order.
std::string heard(CounterFixture& f, const std::set<std::string>& wanted) {
    std::string out;
    for (const std::string& clip : f.world.platform().playedClips())
        if (wanted.count(clip)) out += (out.empty() ? "" : " ") + clip;
    return out;
}
const std::set<std::string> kKeySounds{"keyclick", "keyclear", "keywrong"};

TEST_F(CounterTest, EveryKeyPressSoundsAndAWrongPriceOrTotalSoundsWrong) {
    struct Case {
        const char* keys;
        bool lastItem;  // the item on the belt is the customer's only one
        const char* sounds;
    };
    const Case cases[] = {
        {"12+", false, "keyclick keyclick keyclick"},
        {"13+", false, "keyclick keyclick keywrong"},
        {"+", false, "keywrong"},                              // nothing keyed is no price
        {"13+C", false, "keyclick keyclick keywrong keyclear"},
        {"12+34C", false, "keyclick keyclick keyclick keyclick keyclick keyclear"},  // bagging mode: heard, not taken
        {"12=", false, "keyclick keyclick keyclick"},          // equal before the last item: only the key
        {"12=", true, "keyclick keyclick keyclick"},
        {"13=", true, "keyclick keyclick keywrong"},           // the total is short of the price
        {"=", true, "keyclick"},                               // nothing to add up
        {"12+", true, "keyclick keyclick keyclick"},           // no plus for the last item
    };
    for (const Case& k : cases) {
        f.reset();
        if (k.lastItem) oneCustomer({{"good0", 12}});
        else oneCustomer({{"good0", 12}, {"good1", 5}});
        f.slideIn();
        f.keys(k.keys);
        EXPECT_EQ(heard(f, kKeySounds), k.sounds) << k.keys << (k.lastItem ? " on the last item" : "");
    }
    f.reset();
    oneCustomer({{"good0", 12}});
    f.keys("1C");
    EXPECT_EQ(heard(f, kKeySounds), "keyclick keyclear") << "before the item has come, the keys still sound";
}

TEST_F(CounterTest, ACustomerIsHeardFromTheFirstKeyToTheChime) {
    oneCustomer({{"good0", 7}});  // paid with a 5 and a 2
    f.slideIn();
    f.keys("7=");
    GameObject* item = c().currentItemToDrag;
    f.dragTo(item, {-2, -2, 0});  // let go away from the bag: back to the belt
    f.bagItem();
    f.payNotes();
    f.receiptToPurse();
    std::set<std::string> all = kKeySounds;
    all.insert({"btnsound", "click", "bagdrop", "receiptdrop", "served", "clink1", "clink6"});
    EXPECT_EQ(heard(f, all),
              "keyclick keyclick "
              "btnsound click "            // grabbed and let go beside the bag
              "btnsound bagdrop "          // grabbed and dropped into the bag
              "btnsound btnsound clink1 clink6 "  // each note taken, then landing in the drawer
              "btnsound receiptdrop served");
}

TEST_F(CounterTest, NotesClinkHigherAsThePaymentGoesIn) {
    const std::pair<int, const char*> cases[] = {
        {100, "6"},                        // one note is the whole payment
        {7, "1 6"},                        // 5, 2
        {38, "1 2 4 5 6"},                 // 20, 10, 5, 2, 1
        {99, "1 2 3 4 5 6"},               // 50, 20, 20, 5, 2, 2
        {499, "1 2 2 3 3 4 4 5 5 6"},      // more notes than clinks: never lower than the one before
    };
    for (const auto& [total, steps] : cases) {
        f.reset();
        oneCustomer({{"good0", total}});
        f.slideIn();
        f.keys(std::to_string(total) + "=");
        f.bagItem();
        f.payNotes();
        std::string got;
        for (const std::string& clip : f.world.platform().playedClips())
            if (clip.rfind("clink", 0) == 0) got += (got.empty() ? "" : " ") + clip.substr(5);
        EXPECT_EQ(got, steps) << "a total of " << total;
    }
}

TEST(CounterDisplay, SumsPartsAndNeverWraps) {
    const std::pair<const char*, int> cases[] = {
        {"7+12+5", 24}, {"3++4", 7}, {"12+", 12}, {"+", 0}, {"0", 0},
        {"99999999999+1", INT_MAX}, {"2147483647+2147483647", INT_MAX},
    };
    for (auto [text, sum] : cases) EXPECT_EQ(CashRegisterScene::displaySum(text), sum) << text;
}

// ---- bagging

TEST_F(CounterTest, ItemIsDraggedIntoTheBagOnlyInBaggingMode) {
    oneCustomer({{"good0", 12}, {"good1", 5}});
    f.slideIn();
    GameObject* item = f.item("good0");
    f.world.pressScreen(f.screenOf(item->position()));
    EXPECT_EQ(c().selectedItem, nullptr) << "cash mode: the price comes first";
    f.world.releaseScreen(f.screenOf(item->position()));

    f.keys("12+");
    const Vec3 onBelt = item->position();
    f.world.pressScreen(f.screenOf(onBelt));
    EXPECT_EQ(c().selectedItem, item);
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 100);
    EXPECT_TRUE(handShown());
    // The press frame already moved the hand a little on its way down to the bag.
    EXPECT_FLOAT_EQ(c().indicator->position().x, 0.92f);
    EXPECT_LE(c().indicator->position().y, 0.3f);
    EXPECT_GT(c().indicator->position().y, 0.25f);
    EXPECT_FLOAT_EQ(c().indicator->rotation(), 130.f);
    f.world.dragScreen(f.screenOf({3, 2, 0}));
    f.world.releaseScreen(f.screenOf({3, 2, 0}));
    expectNear(item->position(), onBelt, "released outside the bag: back where it was");
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 0);
    EXPECT_FALSE(handShown());

    f.world.pressScreen(f.screenOf(onBelt));
    f.world.dragScreen(f.screenOf(c().Bag->position()));
    EXPECT_EQ(c().selectedItem, nullptr) << "dropped on the first frame of overlap";
    EXPECT_EQ(item->parent(), c().Bag);
    EXPECT_EQ(c().typedDataValues, "12+");
    f.world.releaseScreen(f.screenOf(c().Bag->position()));
    f.world.seconds(1.05f);
    EXPECT_EQ(item->parent(), f.items);
    expectNear(item->position(), {-16.54f, onBelt.y, 0}, "waits off screen for another customer");
    EXPECT_FLOAT_EQ(item->localScale().x, 1.f);
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 0);
    EXPECT_TRUE(c().hitPS->isPlaying());
    EXPECT_TRUE(c().stop);
    EXPECT_EQ(c().currentItemToDrag, f.item("good1"));
}

// ---- payment

struct NoteCase {
    int total;
    std::vector<std::tuple<std::string, float, float>> notes;  // name, x, y in list order
};

TEST_F(CounterTest, NotesBreakTheTotalDownIntoColumns) {
    const NoteCase cases[] = {
        {24, {{"20", 0.791f, -0.55f}, {"2", 0.381f, -0.55f}, {"2", 0.381f, -0.34f}}},
        {38, {{"20", 0.791f, -0.55f}, {"10", 0.381f, -0.55f}, {"5", -0.029f, -0.55f}, {"2", -0.439f, -0.55f},
              {"1", -0.849f, -0.55f}}},
        {187, {{"100", 1.201f, -0.55f}, {"50", 0.791f, -0.55f}, {"20", 0.381f, -0.55f}, {"10", -0.029f, -0.55f},
               {"5", -0.439f, -0.55f}, {"2", -0.849f, -0.55f}}},
        {100, {{"100", 1.201f, -0.55f}}},
        {3, {{"2", 0.791f, -0.55f}, {"1", 0.381f, -0.55f}}},
    };
    for (const NoteCase& k : cases) {
        f.reset();
        CounterFixture::handOver({});
        f.build();
        f.start();
        c().totalCash = k.total;
        c().generateNotes();
        EXPECT_EQ(c().totalCash, 0);
        ASSERT_EQ(c().arrayOfGeneratedNotes.size(), k.notes.size()) << k.total;
        const Vec3 from = c().Purse->child("100")->position();
        expectNear(c().arrayOfGeneratedNotes[0]->position(), from, "notes start at the purse");
        f.world.seconds(0.55f);
        for (std::size_t i = 0; i < k.notes.size(); ++i) {
            GameObject* n = c().arrayOfGeneratedNotes[i];
            const auto& [name, x, y] = k.notes[i];
            EXPECT_EQ(n->name(), name) << k.total;
            expectNear(n->position(), {x, y, 0}, name.c_str());
            EXPECT_EQ(n->get<Sprite>()->sprite, "notes/" + name);
            EXPECT_EQ(n->get<Sprite>()->sortingOrder, 20);
        }
    }
}

TEST_F(CounterTest, NotesTappedIntoTheDrawerThenTheReceiptShows) {
    oneCustomer({{"good0", 24}});
    f.slideIn();
    f.keys("24=");
    f.bagItem();
    f.world.seconds(1.05f);
    EXPECT_TRUE(c().cashierMachine->child("CashDrawer")->activeSelf());
    expectNear(f.drawerTray->position(), {2.98f, 0.31f, 0}, "drawer open");
    expectNear(c().Purse->position(), {0.7251353f, -1.210432f, 0}, "purse forward");
    f.world.seconds(0.55f);
    ASSERT_EQ(c().arrayOfGeneratedNotes.size(), 3u);
    f.sizeNotes();

    f.world.tapScreen(f.screenOf({-3, 2, 0}));
    EXPECT_EQ(c().arrayOfGeneratedNotes.size(), 3u) << "a touch on empty space takes nothing";

    // The two 2s overlap where they meet: the lower one, first in the list, is taken alone.
    GameObject* lower = c().arrayOfGeneratedNotes[1];
    for (GameObject* n : c().arrayOfGeneratedNotes) n->get<Sprite>()->size = {0.3f, 0.3f};
    f.world.tapScreen(f.screenOf({0.381f, -0.445f, 0}));
    ASSERT_EQ(c().arrayOfGeneratedNotes.size(), 2u);
    EXPECT_EQ(lower->parent(), f.drawerTray);
    f.world.seconds(0.5f);
    expectNear(lower->localPosition(), f.drawerTray->child("2")->localPosition(), "in its slot");

    while (!c().arrayOfGeneratedNotes.empty())
        f.world.tapScreen(f.screenOf(c().arrayOfGeneratedNotes.front()->position()));
    EXPECT_EQ(c().currentCashSlip, nullptr);
    f.world.seconds(1.55f);
    EXPECT_FLOAT_EQ(f.drawerTray->localScale().x, 0.f);
    expectNear(f.drawerTray->position(), {1.693f, -0.772f, 0}, "drawer closed");
    EXPECT_FALSE(c().cashierMachine->child("CashDrawer")->activeSelf());
    EXPECT_EQ(f.drawerTray->childCount(), 7u + 3u) << "the notes stay in the drawer";
    ASSERT_NE(c().currentCashSlip, nullptr);
    EXPECT_EQ(c().currentCashSlip->parent(), nullptr);
    expectNear(c().currentCashSlip->position(), f.receiptTemplate->position(), "receipt at the till");
    f.world.seconds(0.5f);
    EXPECT_EQ(c().currentCashSlip->get<Sprite>()->color, Color::white());
}

TEST_F(CounterTest, ReceiptIntoThePurseSendsTheCustomerHomeForFiftyCoins) {
    f.store.setInt("Coins", 7);
    oneCustomer({{"good0", 9}});
    c().UsersCoinsCountText->text = "1000";  // a label is only shown: the count comes from the store
    f.serveItem();
    f.payNotes();
    GameObject* slip = c().currentCashSlip;
    ASSERT_NE(slip, nullptr);
    f.world.pressScreen(f.screenOf(slip->position()));
    EXPECT_EQ(c().selectedItem, slip);
    EXPECT_FLOAT_EQ(c().indicator->position().x, 0.72f);
    EXPECT_LE(c().indicator->position().y, -0.35f);
    EXPECT_GT(c().indicator->position().y, -0.4f);
    f.world.dragScreen(f.screenOf(c().Purse->position()));
    EXPECT_FALSE(c().customerTimeBar->activeSelf()) << "the patience bar stops at the drop";
    EXPECT_EQ(slip->parent(), c().Purse);
    f.world.releaseScreen(f.screenOf(c().Purse->position()));
    f.world.seconds(1.05f);
    EXPECT_EQ(c().currentCashSlip, nullptr);
    EXPECT_EQ(state(), GameState::Playing) << "the purse still has to leave";
    f.world.seconds(1.05f);
    EXPECT_EQ(state(), GameState::Pause);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
    EXPECT_FALSE(c().lollipopButton->activeSelf());
    EXPECT_EQ(f.total(), "");
    EXPECT_TRUE(f.sides[0]->activeSelf());
    EXPECT_TRUE(c().coinsPS->isPlaying());
    f.world.seconds(1.f);
    EXPECT_EQ(c().UsersCoinsCountText->text, "57");
    EXPECT_EQ(f.store.getInt("Coins", 0), 57);
    EXPECT_TRUE(f.world.log().contains("User Earned Coins Until Now57"));
}

TEST_F(CounterTest, CoinsStopAtTheLargestCountTheStoreHolds) {
    f.store.setInt("Coins", INT_MAX - 10);
    oneCustomer({{"good0", 9}});
    c().startRoutine(c().AddCoins(50));
    f.world.seconds(1.f);
    EXPECT_EQ(f.store.getInt("Coins", 0), INT_MAX);
    EXPECT_EQ(c().UsersCoinsCountText->text, std::to_string(INT_MAX));
}

// ---- patience and the end of the level

TEST_F(CounterTest, PatienceRunsOnlyWhilePlayingAndLosesTheLevelAtZero) {
    oneCustomer({{"good0", 9}});
    f.e.createObject("Scanner")->add<Sprite>();
    f.world.seconds(30.f - 0.05f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(f.tick->enabled());
    f.world.seconds(10.05f);
    EXPECT_TRUE(f.tick->enabled()) << "the last third ticks";
    GamePlay::GameStates(GameState::Pause);
    const float left = f.bar->timeRemaining;
    f.world.seconds(5.f);
    EXPECT_FLOAT_EQ(f.bar->timeRemaining, left);
    GamePlay::GameStates(GameState::Playing);
    f.world.seconds(left - 0.05f);
    EXPECT_EQ(state(), GameState::Playing);
    f.world.seconds(0.1f);
    EXPECT_EQ(state(), GameState::ShoppingLose);
    f.world.frames(1);
    EXPECT_FALSE(f.tick->enabled());
    EXPECT_EQ(GameObject::Find("Scanner")->get<Sprite>()->color.a, 0.f);
    f.world.seconds(1.55f);
    EXPECT_FLOAT_EQ(f.play.losingPage->localScale().x, 1.f);
    EXPECT_FALSE(f.store.hasKey("Coins"));
}

// Away from the middle, where a bar that fills instead of emptying would read the same.
TEST_F(CounterTest, PatienceBarEmptiesWithTheTimeLeft) {
    oneCustomer({{"good0", 9}});
    f.world.seconds(15.f - 0.05f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.75f, 0.01f);
    f.world.seconds(30.f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.25f, 0.01f);
}

TEST_F(CounterTest, LastCustomerServedWinsAndStoresStarsLevelAndCoins) {
    CounterFixture::handOver({{1, {"good0", "good1"}}, {0, {"good1"}}, {1, {"good2"}}});
    selectionmain::selectedLevelNumber = 4;
    ShoppingScene::numberOfStarsEarned = 2;
    f.store.setInt("level", 4);
    f.build();
    f.start();
    std::vector<int> served;
    std::string price;
    for (int k = 0; k < 3; ++k) {
        served.push_back(c().currentCharacterNumber);
        if (k == 1) {
            EXPECT_FLOAT_EQ(f.sides[1]->position().x, -17.19f) << "a figure that left waits there";
            price = CashRegisterScene::priceOf(f.item("good1"));
        }
        f.serveCustomer();
        EXPECT_EQ(c().CustomerCountManagerText->text, std::to_string(k + 1) + " / 3");
        EXPECT_EQ(f.store.getInt("Coins", 0), 50 * (k + 1));
    }
    EXPECT_EQ(served, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(CashRegisterScene::priceOf(f.item("good1")), price) << "one price per scene";
    EXPECT_TRUE(ShoppingScene::arrayOfItemsOfCharacter.empty());
    EXPECT_EQ(state(), GameState::Win);
    f.world.seconds(0.15f);
    EXPECT_EQ(f.store.getInt("level4star", 0), 2);
    EXPECT_EQ(f.store.getInt("level", 0), 5);
    EXPECT_TRUE(f.world.log().contains("Players Pref level value5"));
}

TEST_F(CounterTest, NoCustomersWinsAtOnce) {
    CounterFixture::handOver({});
    f.build();
    f.start();
    EXPECT_EQ(state(), GameState::Win);
}

// ---- mended faults

// A touch on a falling item or receipt used to pause its fall, so its completion never ran.
TEST_F(CounterTest, TouchOnAFallingItemIsIgnored) {
    oneCustomer({{"good0", 12}, {"good1", 5}});
    f.slideIn();
    f.keys("12+");
    GameObject* item = f.item("good0");
    f.world.pressScreen(f.screenOf(item->position()));
    f.world.dragScreen(f.screenOf(c().Bag->position()));
    f.world.releaseScreen(f.screenOf(c().Bag->position()));
    f.world.seconds(0.3f);
    ASSERT_TRUE(c().dropUnderWay());
    f.world.pressScreen(f.screenOf(item->position()));
    EXPECT_EQ(c().selectedItem, nullptr);
    f.world.releaseScreen(f.screenOf(item->position()));
    f.world.seconds(0.8f);
    EXPECT_EQ(c().currentItemToDrag, f.item("good1")) << "the fall ended and the next item came";
}

TEST_F(CounterTest, TouchOnAFallingReceiptIsIgnored) {
    oneCustomer({{"good0", 9}});
    f.serveItem();
    f.payNotes();
    GameObject* slip = c().currentCashSlip;
    f.world.pressScreen(f.screenOf(slip->position()));
    f.world.dragScreen(f.screenOf(c().Purse->position()));
    f.world.releaseScreen(f.screenOf(c().Purse->position()));
    f.world.seconds(0.3f);
    f.world.pressScreen(f.screenOf(slip->position()));
    EXPECT_EQ(c().selectedItem, nullptr);
    f.world.releaseScreen(f.screenOf(slip->position()));
    f.world.seconds(1.8f);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
}

// Pausing while the purse left used to lose the call that sends the customer home.
TEST_F(CounterTest, PauseAsThePurseLeavesSendsTheCustomerHomeOnResume) {
    oneCustomer({{"good0", 9}});
    f.serveItem();
    f.payNotes();
    f.dragTo(c().currentCashSlip, c().Purse->position());
    f.world.seconds(1.05f);
    f.play.ui->pauseGameButton();
    f.world.seconds(3.f);
    EXPECT_EQ(c().CustomerCountManagerText->text, "0 / 1") << "nothing moves while paused";
    f.play.ui->resumeGameButton();
    f.world.frames(1);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
    EXPECT_EQ(state(), GameState::Pause);
    f.world.seconds(3.3f);
    EXPECT_EQ(state(), GameState::Win);
}

// A total of 0 used to make no notes, so the drawer never closed and no receipt came.
TEST_F(CounterTest, TotalOfZeroClosesTheDrawerAndShowsTheReceipt) {
    oneCustomer({{"good0", 0}});
    f.slideIn();
    f.keys("0=");
    EXPECT_EQ(f.total(), "Total = 0");
    f.bagItem();
    f.world.seconds(1.05f);  // the purse comes: no notes
    EXPECT_TRUE(c().arrayOfGeneratedNotes.empty());
    f.world.seconds(1.05f);
    ASSERT_NE(c().currentCashSlip, nullptr);
    EXPECT_FALSE(c().cashierMachine->child("CashDrawer")->activeSelf());
    f.receiptToPurse();
    f.world.seconds(3.3f);
    EXPECT_EQ(state(), GameState::Win);
}

// The equal key used to add up whatever the display held: "0 =" paid a child for a wrong sum. A wrong last price
// now waits as a wrong price does at plus: kept on the display, no total, and only clear allows a new try.
TEST_F(CounterTest, EqualTakesOnlyTheRightLastPrice) {
    oneCustomer({{"good0", 9}});
    f.slideIn();
    f.keys("0=");
    EXPECT_EQ(f.total(), "");
    EXPECT_EQ(f.display(), "0");
    EXPECT_TRUE(c().stop) << "the item can't be bagged yet";
    f.keys("9=");
    EXPECT_EQ(f.total(), "") << "the right digits after a wrong equal need a clear first";
    f.keys("C9=");
    EXPECT_EQ(f.total(), "Total = 9");
    EXPECT_EQ(c().totalCash, 9);
    EXPECT_FALSE(c().stop);
}

TEST_F(CounterTest, AWrongLastPriceAfterRightOnesWaitsForClear) {
    oneCustomer({{"good0", 7}, {"good1", 5}});
    f.slideIn();
    f.keys("7+");
    f.bagItem();
    f.slideIn();
    f.keys("4=");
    EXPECT_EQ(f.total(), "");
    EXPECT_EQ(f.display(), "7+4");
    f.keys("C");
    EXPECT_EQ(f.display(), "7+");
    f.keys("5=");
    EXPECT_EQ(f.total(), "Total = 12");
    EXPECT_EQ(c().totalCash, 12);
}

// Keys with no item on the belt used to change the display; the equal key then even left the notes untakeable.
TEST_F(CounterTest, KeysDoNothingWithoutAnItemOnTheBelt) {
    CounterFixture::handOver({{0, {"good0"}}});
    f.build();
    f.start();
    f.keys("12+C5=");  // while the customer walks in
    EXPECT_EQ(f.display(), "");
    EXPECT_EQ(c().typedPrice, "");
    EXPECT_TRUE(c().stop);
    CounterFixture::setPrice(f.item("good0"), 24);
    f.walkIn();
    f.slideIn();
    f.keys("24=");
    f.bagItem();
    f.world.seconds(1.55f);
    ASSERT_EQ(c().arrayOfGeneratedNotes.size(), 3u);
    f.keys("5=");  // while the notes wait
    EXPECT_EQ(f.display(), "");
    EXPECT_EQ(f.total(), "Total = 24");
    EXPECT_TRUE(c().stop);
    f.sizeNotes();
    f.world.tapScreen(f.screenOf(c().arrayOfGeneratedNotes.front()->position()));
    EXPECT_EQ(c().arrayOfGeneratedNotes.size(), 2u) << "notes still go into the drawer";
}

// A display part too long for an int used to be read past its range; parts now stop at three digits.
TEST_F(CounterTest, LongNumbersAreCappedNotWrapped) {
    oneCustomer({{"good0", 987}});
    f.slideIn();
    f.keys("98765432109876=");
    EXPECT_EQ(f.total(), "Total = 987");
    EXPECT_EQ(c().totalCash, 987);
}

// ---- power-ups

TEST_F(CounterTest, LollipopRefillsThePatienceBarUntilNoneIsLeft) {
    f.store.setInt("LollipopCount", 2);
    CounterFixture::handOver({{0, {"good0"}}});
    f.build();
    f.start();
    EXPECT_FALSE(f.powerUps->UseLollipop()) << "no customer at the counter yet";
    EXPECT_EQ(f.store.getInt("LollipopCount", 0), 2);
    f.walkIn();
    auto* button = c().lollipopButton->get<ui::Button>();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(c().lollipopButton->child(std::size_t{0})->get<ui::Text>()->text, "2");
    f.world.seconds(45.f);
    EXPECT_TRUE(f.tick->enabled());
    EXPECT_TRUE(f.powerUps->UseLollipop());
    EXPECT_FLOAT_EQ(f.bar->timeRemaining, 60.f);
    EXPECT_FLOAT_EQ(f.bar->timeFillAmount->fillAmount, 1.f);
    EXPECT_FALSE(f.tick->enabled());
    EXPECT_EQ(f.store.getInt("LollipopCount", 0), 1);
    f.world.seconds(15.f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.75f, 0.01f) << "down from full";
    f.world.seconds(15.f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.5f, 0.01f) << "the bar runs on after a refill";
    EXPECT_TRUE(f.powerUps->UseLollipop());
    EXPECT_EQ(f.store.getInt("LollipopCount", 0), 0);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(c().lollipopButton->child(std::size_t{0})->get<ui::Text>()->text, "0");
    f.world.seconds(30.f);
    EXPECT_FALSE(f.powerUps->UseLollipop());
    EXPECT_NEAR(f.bar->timeRemaining, 30.f, 0.05f);
}

TEST_F(CounterTest, RobotKeysThePriceOfTheItemOnTheBelt) {
    f.store.setInt("RobotCount", 1);
    oneCustomer({{"good0", 12}, {"good1", 5}});
    EXPECT_TRUE(c().robotButton->get<ui::Button>()->interactable);
    f.keys("7");
    EXPECT_TRUE(f.powerUps->UseRobot());
    EXPECT_EQ(f.display(), "12");
    EXPECT_EQ(c().typedPrice, "12");
    EXPECT_TRUE(handShown()) << "the hand shows the plus key to press";
    EXPECT_TRUE(c().stop) << "confirming is still the player's";
    EXPECT_EQ(f.store.getInt("RobotCount", 0), 0);
    EXPECT_FALSE(c().robotButton->get<ui::Button>()->interactable);
    EXPECT_EQ(c().robotButton->child(std::size_t{0})->get<ui::Text>()->text, "0");
    f.keys("C");
    EXPECT_FALSE(f.powerUps->UseRobot());
    EXPECT_EQ(f.display(), "");
}

TEST_F(CounterTest, RobotButtonWithNoneLeftStaysGreyWhenACustomerArrives) {
    oneCustomer({{"good0", 12}});
    EXPECT_FALSE(c().robotButton->get<ui::Button>()->interactable);
    EXPECT_EQ(c().robotButton->child(std::size_t{0})->get<ui::Text>()->text, "0");
    f.slideIn();
    EXPECT_FALSE(f.powerUps->UseRobot());
    EXPECT_EQ(f.display(), "");
}

// ---- the drag behaviour of the scanner

TEST_F(CounterTest, CashDragFollowsTheFingerAndGoesBackOnRelease) {
    f.build();
    GameObject* scanner = f.e.createObject("Scanner");
    scanner->setPosition({1, 1, 0});
    scanner->add<BoxCollider>()->size = {0.5f, 0.5f};
    auto* drag = scanner->add<Cash_drag>();
    tween::moveTo(scanner, {{"y", 1.5f}, {"time", 1.f}, {"looptype", "pingPong"}});
    int downs = 0, moves = 0, ups = 0;
    drag->ActionDownEvent.subscribe([&] { ++downs; });
    drag->ActionMoveEvent.subscribe([&] { ++moves; });
    const int upId = drag->ActionUpEvent.subscribe([&] { ++ups; });
    f.world.frames(1);
    const Vec3 home = drag->Pos;
    EXPECT_EQ(home, Vec3(1, 1, 0));

    f.world.pressScreen(f.screenOf(scanner->position()));
    const Vec3 held = scanner->position();
    f.world.frames(3);
    EXPECT_EQ(scanner->position(), held) << "its table tweens wait while it is held";
    f.world.dragScreen(f.screenOf({-2, 0.5f, 0}));
    expectNear(scanner->position(), {-2, 0.5f, 0}, "follows the finger");
    f.world.releaseScreen(f.screenOf({-2, 0.5f, 0}));
    // Back home; its resumed bob has moved it on by one frame since.
    EXPECT_FLOAT_EQ(scanner->localPosition().x, home.x);
    EXPECT_NEAR(scanner->localPosition().y, home.y, 0.05f);
    EXPECT_TRUE(f.e.input().cursorVisible());
    const auto& clips = f.world.platform().playedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "touch"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "click"), clips.end());
    EXPECT_EQ(downs, 1);
    EXPECT_GE(moves, 1);
    EXPECT_EQ(ups, 1);
    f.world.frames(3);
    EXPECT_NE(scanner->position(), home) << "its table tweens go on";

    drag->ActionUpEvent.unsubscribe(upId);
    f.world.tapScreen(f.screenOf(scanner->position()));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
}

}  // namespace
}  // namespace mm

namespace mm {
namespace {

// The scene author fills these by name; a misspelt name would leave a field empty without a word.
TEST(CounterSceneData, FieldsAreFilledByTheirNames) {
    test::World world;
    const char* json = R"({"scene": "cashregister", "objects": [
      {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Fx", "components": [{"type": "ParticleSystem"}]},
      {"name": "Belt", "components": [{"type": "SpriteAnimator"}]},
      {"name": "Tick", "components": [{"type": "AudioSource"}]},
      {"name": "Robot", "components": [{"type": "Button"}]},
      {"name": "Bar", "components": [{"type": "CustomerTimeManager", "soundSource": "@Tick"}]},
      {"name": "PowerUps", "components": [{"type": "PowerUps", "robotButton": "@Robot", "lollipopButton": "@Fx"}]},
      {"name": "Counter", "components": [{"type": "CashRegisterScene",
        "calculator": "@Label", "arrayOfTotelItems": ["@Label", "@Fx"], "ItemsParent": "@Label", "Bag": "@Label",
        "arrayOfTotalCharactersSide": ["@Label"], "arrayOfTotalCharactersFront": ["@Fx"],
        "customerTimeBar": "@Bar", "CustomerCountManagerText": "@Label", "cashierMachine": "@Label",
        "UsersCoinsCountText": "@Label", "coinsPS": "@Fx", "arrayOfNotesTextures": ["n1", "n2"],
        "cashDrawerObject": "@Label", "Purse": "@Label", "lollipopButton": "@Fx", "robotButton": "@Robot",
        "hitPS": "@Fx", "converyBeltAnimator": "@Belt", "indicator": "@Label"}]}
    ]})";
    scene_data::Roots roots;
    std::string error;
    ASSERT_TRUE(scene_data::loadString(json, roots, error)) << error;
    auto root = [&](const char* name) {
        for (auto& r : roots)
            if (r->name() == name) return r.get();
        return static_cast<GameObject*>(nullptr);
    };
    ASSERT_NE(root("Counter"), nullptr);
    EXPECT_NE(root("Bar")->get<CustomerTimeManager>()->soundSource, nullptr);
    EXPECT_EQ(root("PowerUps")->get<PowerUps>()->robotButton, root("Robot"));
    EXPECT_EQ(root("PowerUps")->get<PowerUps>()->lollipopButton, root("Fx"));
    auto* c = root("Counter")->get<CashRegisterScene>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->arrayOfTotelItems.size(), 2u);
    EXPECT_EQ(c->arrayOfNotesTextures, (std::vector<std::string>{"n1", "n2"}));
    for (void* p : std::initializer_list<void*>{
             c->calculator, c->ItemsParent, c->Bag, c->customerTimeBar, c->CustomerCountManagerText.get(),
             c->cashierMachine, c->UsersCoinsCountText.get(), c->coinsPS.get(), c->cashDrawerObject, c->Purse,
             c->lollipopButton, c->robotButton, c->hitPS.get(), c->converyBeltAnimator.get(), c->indicator})
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(c->arrayOfTotalCharactersSide.size(), 1u);
    EXPECT_EQ(c->arrayOfTotalCharactersFront.size(), 1u);
}

}  // namespace
}  // namespace mm
