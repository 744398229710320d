// The scanner checkout on its real scene: arming, the scan and its timing, the running total and the payment,
// the drop rules, no coins, the win; and the checkout choice that brings this scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "flow/Checkout.h"
#include "flow/GameManager.h"
#include "flow/GamePlay.h"
#include "flow/UIFunctions.h"
#include "menus/selectionmain.h"
#include "platform/core/Components.h"
#include "platform/core/Random.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/ui/Text.h"
#include "scanner_counter/BarCodeScanner.h"
#include "scanner_counter/cashregister.h"
#include "shopping/ShoppingScene.h"
#include "support/CaseName.h"
#include "support/World.h"

namespace mm {
namespace {

// Compares x and y to within 0.001; z is ignored.
void expectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// Components already marked removed are skipped, because they can still be in the object's list.
bool hasBehaviour(GameObject* obj, std::string_view type) {
    for (auto& c : obj->components())
        if (!c->removed() && c->typeName() == type) return true;
    return false;
}

// Fixture that plays the scanner counter as a player would, by pressing, dragging and letting time
// pass. The usual order is open, walkIn, serveItems, payNotes, receiptToPurse; each helper expects
// the state the one before it leaves. The waits run about 0.05 s past the moment they wait for, so
// frame rounding doesn't matter.
class ScannerCounter : public ::testing::Test {
protected:
    test::World world;
    MemorySettings store;
    Engine& e = Engine::get();
    std::deque<int> prices;  // the scans' draws, in order; other draws come out as their lowest value

    void SetUp() override {
        Settings::use(&store);
        e.setSceneSource(scene_data::fileSource(std::string(MINIMART_SOURCE_DIR) + "/scenes"));
        checkout::use(Checkout::Scanner);
        // Only a draw from 6 to 30 takes the next scripted price. Anything else returns its lower
        // bound, and so does a price once the queue is empty: an unscripted scan costs 6.
        Random::answerIntegers([this](int a, int b) {
            if (a == 6 && b == 30 && !prices.empty()) {
                const int p = prices.front();
                prices.pop_front();
                return p;
            }
            return a;
        });
    }
    // The store is a member of the fixture, so Settings must let go of it before it is destroyed.
    void TearDown() override { Settings::use(nullptr); }

    // The hand-over record of a shop floor that served these customers, level 1; then the counter starts.
    void open(const std::vector<std::vector<std::string>>& lists) {
        // The two lists run in parallel: customer i is character i with the goods in lists[i], so
        // both must grow together.
        for (std::size_t i = 0; i < lists.size(); ++i) {
            ShoppingScene::arrayOfCharacterNumberUsed.push_back(int(i));
            ShoppingScene::arrayOfItemsOfCharacter.push_back(lists[i]);
        }
        selectionmain::numberOfCharacterApears = int(lists.size());
        selectionmain::selectedLevelNumber = 1;
        // These stars are what the win later stores as level1star.
        ShoppingScene::numberOfStarsEarned = 2;
        store.setInt("level", 1);
        // An ASSERT in a helper leaves only the helper; the test itself would carry on after a
        // failed load. The last log line is shown as the reason.
        ASSERT_TRUE(e.loadSceneNow("cashregister")) << world.log().lines.back();
        world.frames(1);
        ASSERT_NE(cashregister::instance, nullptr);
    }

    cashregister& c() { return *cashregister::instance; }
    // A wrong path is recorded as a failure here, but the caller still gets null.
    GameObject* obj(const std::string& path) {
        GameObject* o = e.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Found by name: during a scan the scanner hangs under the item's tag.
    GameObject* scanner() { return e.find("Scanner"); }
    GameObject* light() { return e.find("lid"); }
    std::string total() { return c().TotalSum->text; }
    Vec2 screenOf(Vec3 p) { return Camera::main()->worldToScreen(p); }
    bool lightOn() { return light()->get<Sprite>()->color.a > 0.5f; }
    std::vector<std::string> played() { return world.platform().playedClips(); }
    long timesPlayed(const std::string& clip) {
        const auto clips = played();
        return std::count(clips.begin(), clips.end(), clip);
    }
    // Being armed is read from the light's collider: it is there while a contact can start a scan
    // and gone after the first one.
    bool armed() { return light()->get<BoxCollider>() != nullptr; }

    void walkIn() { world.seconds(2.05f); }
    // 1.05 s for the item to slide in and stop, then the 0.3 s before the scanner is armed.
    void slideInAndArm() { world.seconds(1.35f); }
    // Drags the scanner so that its light lies on `tag`, and keeps holding it there.
    void scannerOnto(GameObject* tag) {
        // It is the light that must meet the tag, not the scanner's centre. The offset between
        // them is taken off the target: with the light 0.5 above the centre, the scanner is
        // dragged to 0.5 below the tag.
        const Vec3 toLight = light()->position() - scanner()->position();
        world.pressScreen(screenOf(scanner()->position()));
        world.dragScreen(screenOf(tag->position() - toLight));
    }
    GameObject* tagOfItem() { return c().currentItemToDrag->child("tag"); }
    // A whole scan, from grab to price. The release is at the scanner's place after contact, since
    // by then it sits on the tag and no longer follows the finger. The wait passes the 2 s at
    // which the price is added.
    void scan() {
        scannerOnto(tagOfItem());
        world.releaseScreen(screenOf(scanner()->position()));
        world.seconds(2.05f);
    }
    // The item must already be scanned; before that a touch on it does nothing. The wait covers
    // its fall into the bag.
    void bag() {
        GameObject* item = c().currentItemToDrag;
        world.pressScreen(screenOf(item->position()));
        world.dragScreen(screenOf(c().Bag->position()));
        world.releaseScreen(screenOf(c().Bag->position()));
        world.seconds(1.05f);
    }
    // Runs until no item is left on the belt, about 4.5 s of game time for each. The prices come
    // from the queue in belt order, so fill it before calling this.
    void serveItems() {
        while (c().currentItemToDrag) {
            slideInAndArm();
            scan();
            bag();
        }
    }
    // Always taps the first note left, relying on each tap taking that note out of the list. The
    // list is filled only once the notes have flown out, so without the first wait the loop would
    // find nothing to tap.
    void payNotes() {
        world.seconds(1.55f);  // drawer and purse come in, the notes fly out
        while (!c().arrayOfGeneratedNotes.empty())
            world.tapScreen(screenOf(c().arrayOfGeneratedNotes.front()->position()));
        world.seconds(1.55f);  // the drawer leaves, the receipt shows
    }
    void receiptToPurse() {
        ASSERT_NE(c().currentCashSlip, nullptr);
        world.pressScreen(screenOf(c().currentCashSlip->position()));
        world.dragScreen(screenOf(c().Purse->position()));
        world.releaseScreen(screenOf(c().Purse->position()));
        world.seconds(1.05f);  // the fall into the purse
    }
};

// ---- the scan

TEST_F(ScannerCounter, ArmsAfterTheItemStopsThenScansInTwoSecondsFromContactToPrice) {
    open({{"apple"}});
    EXPECT_TRUE(world.log().contains("Number Of Character Will play in the Cash counter scene = 1"));
    EXPECT_EQ(c().CustomerCountManagerText->text, "0 / 1");
    EXPECT_FLOAT_EQ(Camera::main()->aspect, 1.5f);
    walkIn();
    EXPECT_NEAR(obj("Customers/Side/c1")->position().x, obj("Customers/Front/c1")->position().x, 1e-3f);
    EXPECT_TRUE(obj("Customers/Front/c1")->activeSelf());
    EXPECT_EQ(total(), "$0");
    GameObject* apple = c().currentItemToDrag;
    ASSERT_EQ(apple, obj("ItemsParent/apple"));
    EXPECT_TRUE(obj("beltani")->get<SpriteAnimator>()->isPlaying());

    // From here the 1.35 s of slideInAndArm is taken in two parts, to look at the moment when the
    // item has stopped but the scanner isn't armed yet.
    world.seconds(1.05f);
    EXPECT_NEAR(apple->localPosition().x, -2.59f, 1e-3f);
    EXPECT_FALSE(obj("beltani")->get<SpriteAnimator>()->isPlaying());
    EXPECT_FALSE(armed()) << "0.3 s after the item stops, not at once";
    world.seconds(0.3f);
    EXPECT_TRUE(armed());
    EXPECT_TRUE(hasBehaviour(scanner(), "Cash_drag"));
    EXPECT_TRUE(hasBehaviour(scanner(), "ScaleBtnEffect"));
    world.seconds(0.2f);
    EXPECT_GT(scanner()->localScale().x, 1.f) << "the scanner pulses while armed";

    // Queued before the contact, so that it is there whenever the scan draws its price.
    prices = {17};
    scannerOnto(tagOfItem());
    EXPECT_TRUE(world.log().contains("Trigger Enter in pack"));
    EXPECT_FALSE(armed()) << "one contact, one scan";
    EXPECT_FALSE(hasBehaviour(scanner(), "Cash_drag"));
    EXPECT_FALSE(hasBehaviour(scanner(), "ScaleBtnEffect"));
    // Taken after the pulse effect is gone, at whatever size the pulse had reached; the scan must
    // hold that size.
    const float frozen = scanner()->localScale().x;
    EXPECT_EQ(scanner()->parent(), tagOfItem());
    expectNear(scanner()->localPosition(), BarCodeScanner::kOnTag, "on the tag");
    EXPECT_TRUE(lightOn());
    EXPECT_EQ(played().back(), "barcode");
    world.releaseScreen(screenOf(scanner()->position()));
    expectNear(scanner()->localPosition(), BarCodeScanner::kOnTag, "lifting the finger leaves it on the tag");

    // The waits from contact add up to 0.5 s, 1.9 s and 2.0 s: the light is out and the scanner
    // off the tag at the first, the total still $0 at the second, and the price in at the third.
    world.seconds(0.5f);
    EXPECT_FLOAT_EQ(scanner()->localScale().x, frozen) << "the pulse stands still during the scan";
    EXPECT_FALSE(lightOn());
    EXPECT_EQ(scanner()->parent(), nullptr);
    EXPECT_EQ(played().back(), "sound1") << "the reward, after the light";
    world.seconds(1.4f);
    EXPECT_EQ(total(), "$0") << "the price comes at 2 s";
    EXPECT_TRUE(c().stop);
    world.seconds(0.1f);
    EXPECT_EQ(total(), "$17");
    EXPECT_EQ(GameManager::Instance().totalsum, 17);
    expectNear(scanner()->position(), {BarCodeScanner::kRest, 0}, "back at rest");
    EXPECT_FALSE(c().stop) << "bagging mode";
    const float scale = apple->localScale().x;
    world.seconds(0.25f);
    EXPECT_LT(apple->localScale().x, scale) << "the item pulses";
}

// A missed drop must cost nothing: the scanner returns to where it was armed with its collider,
// drag and pulse intact. The scan at the end proves it still works.
TEST_F(ScannerCounter, ADropOffTheTagPutsTheScannerBackStillArmed) {
    open({{"apple"}});
    walkIn();
    slideInAndArm();
    const Vec3 rest = scanner()->position();
    world.pressScreen(screenOf(rest));
    world.dragScreen(screenOf({3.5f, -2.5f, 0}));
    world.releaseScreen(screenOf({3.5f, -2.5f, 0}));
    world.frames(1);
    expectNear(scanner()->position(), rest, "back where it was armed");
    EXPECT_TRUE(armed());
    EXPECT_TRUE(hasBehaviour(scanner(), "Cash_drag"));
    EXPECT_TRUE(hasBehaviour(scanner(), "ScaleBtnEffect"));
    EXPECT_FALSE(world.log().contains("Trigger Enter in pack"));
    EXPECT_EQ(total(), "$0");

    prices = {9};
    scan();
    EXPECT_EQ(total(), "$9") << "and it scans next time";
}

TEST_F(ScannerCounter, AContactWhileRestingOrReturningStartsNoScan) {
    open({{"apple"}});
    walkIn();
    world.seconds(1.05f);  // the item has stopped; the scanner isn't armed yet
    // Moves the scanner directly, without a finger, so the light meets the tag even when dragging
    // isn't possible. The one frame gives the contact a chance to be noticed.
    auto lightOnTag = [&] {
        const Vec3 toLight = light()->position() - scanner()->position();
        scanner()->setPosition(tagOfItem()->position() - toLight);
        world.frames(1);
    };
    auto beeps = [&] { return timesPlayed("barcode"); };
    lightOnTag();
    EXPECT_FALSE(world.log().contains("Trigger Enter in top"));
    EXPECT_EQ(beeps(), 0);
    // Back to rest before arming; otherwise the light would already lie on the tag when contacts
    // start to count.
    scanner()->setPosition({BarCodeScanner::kRest, 0});

    world.seconds(0.3f);
    // The second price is a trap: if the later contact started a scan, the total would become $32
    // instead of staying at $12.
    prices = {12, 20};
    scannerOnto(tagOfItem());
    world.releaseScreen(screenOf(scanner()->position()));
    ASSERT_EQ(beeps(), 1);
    world.seconds(0.6f);  // the light is out, the scanner about to glide back
    lightOnTag();
    // With the 0.6 s before, this passes the 2 s mark, so the one real scan has delivered its
    // price.
    world.seconds(1.5f);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(total(), "$12");
}

// The full drag to the bag is made before any scan. Nothing may be selected, moved or heard, and
// the hand hint stays hidden.
TEST_F(ScannerCounter, TouchingAnItemBeforeItsScanDoesNothingAndPlaysNothing) {
    open({{"apple"}});
    walkIn();
    slideInAndArm();
    GameObject* apple = c().currentItemToDrag;
    const Vec3 at = apple->position();
    const std::size_t sounds = played().size();
    world.pressScreen(screenOf(at));
    world.dragScreen(screenOf(c().Bag->position()));
    world.releaseScreen(screenOf(c().Bag->position()));
    world.frames(1);
    EXPECT_EQ(c().selectedItem, nullptr);
    expectNear(apple->position(), at, "the item stayed on the belt");
    EXPECT_EQ(played().size(), sounds);
    EXPECT_FALSE(obj("Hand")->activeSelf());
}

// ---- bagging, payment, departure

struct PayCase {
    std::vector<int> draws;
    std::vector<std::string> shown;                   // TotalSum after each scan
    std::vector<std::pair<std::string, Vec3>> notes;  // denomination and place, in the order laid out
};

// Runs the whole belt for each case and checks both the total after each scan and the notes that
// follow from the final one.
class ScannerPays : public ScannerCounter, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ScannerPays, TheRunningTotalIsWhatTheCustomerPays) {
    const PayCase& p = GetParam();
    std::vector<std::string> goods = {"apple", "banana", "orange", "grapes", "pear", "milk"};
    // One item for each draw. The list holds six names, so a case can have at most six draws.
    goods.resize(p.draws.size());
    open({goods});
    walkIn();
    prices.assign(p.draws.begin(), p.draws.end());
    std::vector<std::string> shown;
    // The loop of serveItems, spelled out so the total can be read after each scan, before the
    // item is bagged.
    while (c().currentItemToDrag) {
        slideInAndArm();
        scan();
        shown.push_back(total());
        bag();
    }
    EXPECT_EQ(shown, p.shown);
    world.seconds(1.6f);
    std::vector<std::pair<std::string, Vec3>> laid;
    for (GameObject* n : c().arrayOfGeneratedNotes) laid.emplace_back(n->name(), n->position());
    // Asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(laid.size(), p.notes.size());
    for (std::size_t i = 0; i < laid.size(); ++i) {
        EXPECT_EQ(laid[i].first, p.notes[i].first);
        expectNear(laid[i].second, p.notes[i].second, "note " + laid[i].first);
    }
}

// 6 + 29 + 10 + 7 = 52 is paid with a 50 and a 2; five times 29 plus 7 = 152 adds a 100. The 50
// and the 2 lie at the same places in both cases, so a note's place here goes with its
// denomination and not with its position in the list.
INSTANTIATE_TEST_SUITE_P(
    Totals, ScannerPays,
    ::testing::Values(
        PayCase{{6, 29, 10, 7}, {"$6", "$35", "$45", "$52"}, {{"50", {-0.73f, 1.45f, 0}}, {"2", {-1.14f, 1.45f, 0}}}},
        PayCase{{29, 29, 29, 29, 29, 7},
                {"$29", "$58", "$87", "$116", "$145", "$152"},
                {{"100", {-0.32f, 1.45f, 0}}, {"50", {-0.73f, 1.45f, 0}}, {"2", {-1.14f, 1.45f, 0}}}}),
    [](const auto& i) {
        // The case name is built from the number of items and the sum of the draws, 4 and 52 or 6
        // and 152, so it follows when a case changes.
        return test::caseName(i.param.draws.size(), "ItemsFor",
                              std::accumulate(i.param.draws.begin(), i.param.draws.end(), 0));
    });

TEST_F(ScannerCounter, ACustomerIsHeardFromTheGrabToTheChime) {
    open({{"apple"}});
    walkIn();
    prices = {8};  // paid with a 5, a 2 and a 1
    serveItems();
    payNotes();
    receiptToPurse();
    world.seconds(1.05f);  // the purse leaves, the customer is sent home
    std::string got;
    // Only the clips of handling goods and money are kept, in the order played; the scan's own
    // sounds are left out. The rfind test means "starts with clink", so any of the clink clips
    // passes.
    for (const std::string& clip : played())
        if (clip == "btnsound" || clip == "bag" || clip == "note" || clip == "served" || clip.rfind("clink", 0) == 0)
            got += (got.empty() ? "" : " ") + clip;
    EXPECT_EQ(got,
              "btnsound bag "                                     // the item grabbed, dropped into the bag
              "btnsound btnsound btnsound clink1 clink4 clink6 "  // each note taken, then landing in the drawer
              "btnsound note served");                            // the receipt grabbed, into the purse; served
}

TEST_F(ScannerCounter, ServedCustomersEarnNoCoinsAndTheLastWinsTheLevel) {
    open({{"apple"}, {"banana", "apple"}});
    walkIn();
    // The first customer buys one item for 8; the second takes the next two prices, 11 + 13 = 24.
    prices = {8, 11, 13};
    serveItems();
    // The scanner was dragged as well, so a count of one also shows that grabbing the scanner
    // plays no such click.
    EXPECT_EQ(timesPlayed("btnsound"), 1) << "grabbing the item";
    payNotes();
    receiptToPurse();
    EXPECT_FALSE(c().customerTimeBar->activeSelf());
    world.seconds(1.05f);  // the purse leaves, the customer is sent home
    EXPECT_EQ(GamePlay::gameStates, GameState::Pause);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 2");
    // Just over the 4.2 s the two steps take together.
    world.seconds(4.3f);  // 1.2 s, then the 3 s walk out; the next customer is called
    EXPECT_EQ(GamePlay::gameStates, GameState::Playing);
    EXPECT_NEAR(obj("Customers/Side/c1")->position().x, CounterCore::kWaitingCustomerX, 1e-3f);

    walkIn();
    EXPECT_EQ(total(), "$0") << "a fresh total for each customer";
    serveItems();
    EXPECT_EQ(total(), "$24");
    payNotes();
    receiptToPurse();
    // The same two waits as for the first customer, but with nobody left to call the game ends in
    // a win.
    world.seconds(1.05f + 4.3f);
    EXPECT_EQ(GamePlay::gameStates, GameState::Win);
    EXPECT_FLOAT_EQ(scanner()->get<Sprite>()->color.a, 0.f) << "the scanner goes at the end";
    world.seconds(3.f);  // the winning routine
    // Winning level 1 stores 2 as the level and keeps the two stars that open() set.
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_EQ(store.getInt("level1star"), 2);
    // The key must be absent altogether, not merely zero.
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_FALSE(world.log().contains("User Earned Coins"));
    EXPECT_EQ(e.findPath("Canvas/RobotButton"), nullptr);
    EXPECT_EQ(e.findPath("Canvas/LollipopButton"), nullptr);
}

// The purse's departure runs out during the pause, so the customer can't be sent home at that
// moment. The step must be held back and made after resuming, not lost.
TEST_F(ScannerCounter, APauseWhileThePurseLeavesStillSendsTheCustomerHome) {
    open({{"apple"}});
    walkIn();
    prices = {6};
    serveItems();
    payNotes();
    receiptToPurse();
    e.findPath("GameFlow")->get<UIFunctions>()->pauseGameButton();
    // Longer than the 1.05 s the purse normally needs, so its departure ends inside the pause.
    world.seconds(1.5f);  // the purse has gone while paused
    EXPECT_EQ(c().numberOfCustomerServed, 0);
    e.findPath("GameFlow")->get<UIFunctions>()->resumeGameButton();
    world.frames(2);
    EXPECT_EQ(c().numberOfCustomerServed, 1);
    // The walk out then takes its usual time, and as this was the only customer the level is won.
    world.seconds(4.3f);
    EXPECT_EQ(GamePlay::gameStates, GameState::Win);
}

TEST_F(ScannerCounter, AnEmptyPatienceBarLosesTheLevelAndHidesTheScanner) {
    open({{"apple"}});
    walkIn();
    // Together with the next wait this brackets the end of the bar: still playing 59 s after the
    // walk in, lost by 60.1 s. The scanner must be visible before and gone after.
    world.seconds(59.f);
    EXPECT_EQ(GamePlay::gameStates, GameState::Playing);
    EXPECT_FLOAT_EQ(scanner()->get<Sprite>()->color.a, 1.f);
    world.seconds(1.1f);
    EXPECT_EQ(GamePlay::gameStates, GameState::ShoppingLose);
    EXPECT_FLOAT_EQ(scanner()->get<Sprite>()->color.a, 0.f);
}

// ---- the checkout choice

TEST(CheckoutChoice, PicksTheCounterSceneFileAndIsStored) {
    // No fixture here, because its SetUp forces the scanner and this test needs an untouched
    // choice and an empty store.
    test::World world;
    MemorySettings store;
    Settings::use(&store);
    Engine& e = Engine::get();
    e.setSceneSource(scene_data::fileSource(std::string(MINIMART_SOURCE_DIR) + "/scenes"));
    EXPECT_EQ(checkout::current(), Checkout::Calculator) << "the default";
    // Both checkouts load under the same scene name. Which file was used shows in the
    // CashRegisterScene object, present with the calculator and absent with the scanner.
    ASSERT_TRUE(e.loadSceneNow("cashregister"));
    EXPECT_NE(e.findPath("CashRegisterScene"), nullptr);

    checkout::choose(Checkout::Scanner);
    EXPECT_EQ(store.getInt(checkout::kSettingsKey), 1);
    ASSERT_TRUE(e.loadSceneNow("cashregister"));
    EXPECT_EQ(e.sceneName(), "cashregister");
    EXPECT_NE(cashregister::instance, nullptr);
    EXPECT_EQ(e.findPath("CashRegisterScene"), nullptr);

    // choose() stores the choice, while use() changes only the current run, so the stored value is
    // still the scanner.
    checkout::use(Checkout::Calculator);
    EXPECT_EQ(checkout::stored(), Checkout::Scanner) << "forcing a run stores nothing";
    // A number that names no checkout is read as the default.
    store.setInt(checkout::kSettingsKey, 7);
    EXPECT_EQ(checkout::stored(), Checkout::Calculator) << "a value not ours";
    // The store is local to this test, so Settings must drop it before it goes out of scope.
    Settings::use(nullptr);
}

}  // namespace
}  // namespace mm
