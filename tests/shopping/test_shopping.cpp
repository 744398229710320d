// The shop floor: customer and list draws, picking goods, walking, the end, rate-us and the countdown.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "support/CaseName.h"
#include "support/PlayFixture.h"

namespace mm {
namespace {

// Plays the shopping floor in simulated time: touches, direct calls and waiting drive a scene
// built in code, and the checks read public fields, the log and the record of played clips. The
// helpers build on one another: play brings the floor to a waiting customer, takeFirst moves one
// good, and finishCustomer empties the list. Level numbers and stored settings are written before
// the first frame, since the scene draws its customers as it starts. The game state and the drawn
// lists are static, so a test that builds several floors resets the engine between them.
class ShopTest : public ::testing::Test {
protected:
    // GoogleTest makes a new ShopTest for each test, so the world and the settings store start
    // afresh every time.
    test::PlayFixture f;
    // Builds the floor, runs Start, presses play and lets the first customer walk in.
    void play(int customers = 2, int items = 2, int seconds = 100, int goods = 6, int figures = 3, bool walkIn = true) {
        test::PlayFixture::level(customers, items, seconds);
        f.buildShop(goods, figures);
        f.world.frames(1);
        // Called directly instead of through a touch on the start page, so these tests don't
        // depend on where its button lies.
        f.ui->StartGamePlayScene();
        f.world.seconds(1.f);  // the page shrinks, then the customer is called
        // With walkIn false the caller gets control a second earlier, while the panel entries are
        // still waiting to appear.
        if (walkIn) f.world.seconds(1.05f);
    }
    ShoppingScene& shop() { return *f.shop; }
    // Drags the first listed good onto the trolley and lets its jump finish.
    void takeFirst() {
        // Kept in a local because the good leaves the list when it is taken, after which front()
        // is another one. The list must not be empty here.
        GameObject* item = shop().arrayOfItemsToDrag.front();
        f.world.pressScreen(f.screenOf(item->position()));
        // The trolley belongs to the current customer, so this needs a customer on the floor.
        f.world.dragScreen(f.screenOf(shop().currentCharacterCart->position()));
        f.world.releaseScreen(f.screenOf(shop().currentCharacterCart->position()));
        f.world.seconds(1.1f);
    }
    // The loop ends only because each drag shortens the list by one; a drag that took nothing
    // would repeat forever. With items = 2 a list has up to 4 goods, so this uses at most 4 x 1.1
    // + 2.2 = 6.6 s of the clock.
    void finishCustomer() {
        while (!shop().arrayOfItemsToDrag.empty()) takeFirst();
        f.world.seconds(2.2f);  // walk off, camera back, next one called
    }
};

TEST_F(ShopTest, StartDrawsCustomersAndWritesStart) {
    // Five customers share the three default figures, so some figure must come back. The loop
    // below therefore asks only that neighbours differ, not that all five do.
    test::PlayFixture::level(5, 2, 100);
    f.buildShop();
    f.world.frames(1);
    EXPECT_EQ(GamePlay::gameStates, GameState::Start);
    EXPECT_EQ(GameManager::Instance().AdsCount, 2);
    EXPECT_EQ(f.shop->CustomerCountManagerText->text, "0 / 5");
    ASSERT_EQ(ShoppingScene::arrayOfCharacterNumberUsed.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_NE(ShoppingScene::arrayOfCharacterNumberUsed[i], ShoppingScene::arrayOfCharacterNumberUsed[i - 1]);
    EXPECT_EQ(f.shop->arrayOfCharacterPlayedInScene.size(), 5u);
    for (auto* c : f.shop->arrayOfCharacterPlayedInScene) {
        EXPECT_EQ(c->parent(), GameObject::Find("Characters"));
        EXPECT_FALSE(c->activeSelf()) << "hidden until sent to the front";
    }
    // Play has not been pressed yet, so this clip comes from the scene's own start.
    EXPECT_EQ(f.world.platform().playedClips().front(), "letsplay");
}

// With one figure for three customers, no neighbour can differ. A draw that insisted on a
// different figure would never return, so reaching the check is half of the test.
TEST_F(ShopTest, SingleFigureIsRepeatedAndTheDrawFinishes) {
    test::PlayFixture::level(3, 2, 100);
    f.buildShop(6, 1);
    f.world.frames(1);
    EXPECT_EQ(ShoppingScene::arrayOfCharacterNumberUsed, (std::vector<int>{0, 0, 0}));
}

TEST_F(ShopTest, ListsHoldKToKPlusTwoDistinctShelfNames) {
    std::set<std::size_t> lengths;
    for (int seed = 1; seed <= 12; ++seed) {
        // Drops the previous round's floor and static lists; without it the size check below would
        // find more than one list.
        f.e.reset();
        // Seeded after the reset and before the floor is built, so that every draw of the round
        // follows from this seed and the lengths seen are the same on each run.
        Random::seed(std::uint64_t(seed));
        // Eight goods leave room for the longest list, 3 + 2 = 5, so the shelf cap doesn't
        // interfere.
        play(1, 3, 100, 8);
        ASSERT_EQ(ShoppingScene::arrayOfItemsOfCharacter.size(), 1u);
        const auto& names = ShoppingScene::arrayOfItemsOfCharacter[0];
        lengths.insert(names.size());
        // A set drops duplicates, so equal sizes mean that no name occurs twice.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no repeats";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (auto& n : names) EXPECT_EQ(n.rfind("good", 0), 0u) << n << " is a shelf name, unchanged";
        EXPECT_EQ(shop().arrayOfItemsToDrag.size(), names.size());
        EXPECT_EQ(shop().arrayOfDemandItemsinPanel.size(), names.size());
        for (auto* copy : shop().arrayOfItemsToDrag) EXPECT_EQ(copy->get<Sprite>()->sortingOrder, 6);
    }
    // Equality checks two things: no length falls outside 3 to 5, and the twelve seeds together
    // reach all three.
    EXPECT_EQ(lengths, (std::set<std::size_t>{3, 4, 5}));
}

TEST_F(ShopTest, ListIsCappedAtTheGoodsOnTheShelves) {
    // Four items would ask for 4 to 6 names, but with three goods on the shelves and no repeats
    // the list must end at 3.
    play(1, 4, 100, 3);
    EXPECT_EQ(ShoppingScene::arrayOfItemsOfCharacter[0].size(), 3u);
}

TEST_F(ShopTest, PanelEntriesPopAThirdOfASecondApart) {
    play(1, 3, 100, 6, 3, false);
    // The list was drawn when the customer was called, this frame; the third entry waits 2/3 s.
    GameObject* third = shop().arrayOfDemandItemsinPanel[2];
    // Entry 2 starts after 2 x 1/3 = 0.67 s. At 0.6 s it is still at scale 0, and at 1.2 s it has
    // finished growing.
    f.world.seconds(0.6f);
    EXPECT_EQ(third->localScale().x, 0.f);
    f.world.seconds(0.6f);
    EXPECT_FLOAT_EQ(third->localScale().x, 1.f);
}

TEST_F(ShopTest, UnlockingTakesTheFirstNLockedGoods) {
    struct Case {
        int stored;
        std::size_t unlocked;
    };
    // Five goods are locked. A stored 2 frees the first two and gives 3 + 2 = 5 unlocked goods,
    // and 5 frees them all. A stored 6 is more than there are and frees none.
    for (Case c : {Case{2, 2}, Case{6, 0}, Case{5, 5}}) {
        f.e.reset();
        f.store.setInt("UnlockedItemsCount", c.stored);
        test::PlayFixture::level(1, 2, 100);
        f.buildShop(3, 2, 5);
        f.world.frames(1);
        EXPECT_EQ(f.shop->arrayOfUnlockedItems.size(), 3 + c.unlocked) << c.stored;
        for (std::size_t i = 0; i < 5; ++i) {
            GameObject* g = f.shop->arrayOfLockedItems[i];
            // Child 0 is the Lock object that buildShop puts on a locked good; it stays visible
            // from index c.unlocked onwards.
            EXPECT_EQ(g->child(std::size_t{0})->activeSelf(), i >= c.unlocked);
            // Both sides are booleans: a freed good has turned white, and one still locked has
            // kept the fixture's grey.
            EXPECT_EQ(g->get<Sprite>()->color == Color::white(), i < c.unlocked);
        }
    }
}

TEST_F(ShopTest, OnlyListedCopiesArePickedFirstInListOrder) {
    play(1, 2, 100);
    // A shelf good that is not listed: press on it and nothing is held.
    const auto& names = ShoppingScene::arrayOfItemsOfCharacter[0];
    // Six goods stand on the shelves and a list for two items has at most four names, so at least
    // two goods are unlisted. The loop keeps the last of them.
    GameObject* unlisted = nullptr;
    for (auto* g : shop().arrayOfUnlockedItems)
        if (std::find(names.begin(), names.end(), g->name()) == names.end()) unlisted = g;
    ASSERT_NE(unlisted, nullptr);
    // Clips from the start of the floor are dropped, so the sound checks that follow cover just
    // the presses made here.
    f.world.platform().clearRecord();
    f.world.pressScreen(f.screenOf(unlisted->position()));
    EXPECT_EQ(shop().selectedItem, nullptr);
    EXPECT_TRUE(f.world.platform().playedClips().empty()) << "no sound";
    f.world.releaseScreen(f.screenOf(unlisted->position()));

    // Two listed copies on one spot: the earlier one in the list wins.
    GameObject* first = shop().arrayOfItemsToDrag[0];
    GameObject* second = shop().arrayOfItemsToDrag[1];
    // Both copies now lie under the same touch point, so position can't decide between them and
    // list order must.
    second->setPosition(first->position());
    f.world.pressScreen(f.screenOf(first->position()));
    EXPECT_EQ(shop().selectedItem, first);
    EXPECT_TRUE(shop().stop);
    // A listed copy rests at order 6; while held it is drawn 100 higher, above the other goods.
    EXPECT_EQ(first->get<Sprite>()->sortingOrder, 106);
    EXPECT_EQ(first->get<Sprite>()->color, Color::white());
    EXPECT_TRUE(shop().indicator->activeSelf());
    // The list has exactly one entry: the press on the unlisted good added nothing, and picking
    // the listed one added this.
    EXPECT_EQ(f.world.platform().playedClips(), std::vector<std::string>{"btnsound"});
}

TEST_F(ShopTest, PressOnAButtonOverAGoodPicksNothing) {
    play(1, 2, 100);
    GameObject* item = shop().arrayOfItemsToDrag[0];
    // A walk button drawn over the listed good (canvas pixels are screen pixels, origin at the centre).
    GameObject* canvas = f.e.createObject("ButtonCanvas");
    canvas->add<ui::Canvas>()->referenceResolution = {1200, 800};
    GameObject* walk = f.e.createObject("Walk", canvas);
    const Vec2 at = f.screenOf(item->position());
    // Moves the origin from the screen corner to the canvas centre by taking off half of 1200 x
    // 800. A good seen at (700, 500) gets a button at (100, 100).
    walk->setLocalPosition({at.x - 600, at.y - 400, 0});
    walk->add<ui::UIRect>()->size = {120, 120};
    auto* button = walk->add<ui::Button>();
    f.world.frames(1);
    f.world.pressScreen(at);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(shop().selectedItem, nullptr);
    // The full drag to the trolley is still made, to show that a touch begun on the button can't
    // pick up the good later on.
    f.world.dragScreen(f.screenOf(shop().currentCharacterCart->position()));
    f.world.releaseScreen(f.screenOf(shop().currentCharacterCart->position()));
    // A listed copy has no parent until it is taken, when the trolley becomes its parent.
    EXPECT_EQ(item->parent(), nullptr) << "still on the shelf";
}

TEST_F(ShopTest, GoodIsTakenTheMomentItEntersTheTrolley) {
    play(1, 2, 100);
    GameObject* item = shop().arrayOfItemsToDrag[0];
    GameObject* cart = shop().currentCharacterCart;
    // Noted before the drag, because the exact length varies with the draw; the checks need only
    // the difference of one.
    const std::size_t listed = shop().arrayOfItemsToDrag.size();
    f.world.pressScreen(f.screenOf(item->position()));
    f.world.dragScreen(f.screenOf(cart->position()));
    EXPECT_EQ(item->parent(), cart) << "taken while the finger is still down";
    EXPECT_EQ(shop().selectedItem, nullptr);
    EXPECT_FALSE(shop().stop);
    // The order goes from 6 at rest to 106 in the hand and then to 9 in the trolley.
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 9);
    EXPECT_EQ(shop().arrayOfItemsToDrag.size(), listed - 1);
    EXPECT_EQ(shop().arrayOfDemandItemsinPanel.size(), listed - 1);
    EXPECT_FALSE(shop().indicator->activeSelf());
    // Read right after the take, so the last check can show that the good moved on during the
    // jump.
    const Vec3 before = item->position();
    f.world.dragScreen(f.screenOf(cart->position() + Vec3{2, 0, 0}));
    EXPECT_EQ(item->parent(), cart) << "the finger moves nothing until the next touch";
    f.world.seconds(1.f);
    EXPECT_NEAR(item->localScale().x, 0.5f, 1e-4f);
    EXPECT_NE(item->position(), before);
}

TEST_F(ShopTest, ReleaseOutsideReturnsTheGoodWithItsPulseFromTheStart) {
    play(1, 2, 100);
    // The pulse repeats every 0.5 s, so the scale is now far from its start and a pulse that
    // merely carried on would fail the check after the release.
    f.world.seconds(0.25f);  // half-way through a pulse
    GameObject* item = shop().arrayOfItemsToDrag[0];
    const Vec3 home = item->position();
    const float pulseStart = 1.f;  // the scale the copy had when its pulse was made
    f.world.pressScreen(f.screenOf(home));
    // Straight up by 1.5 units keeps the good clear of the trolley, which would otherwise take it
    // during the drag.
    f.world.dragScreen(f.screenOf(home + Vec3{0, 1.5f, 0}));
    f.world.releaseScreen(f.screenOf(home + Vec3{0, 1.5f, 0}));
    EXPECT_EQ(item->position(), home);
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 6);
    EXPECT_EQ(shop().selectedItem, nullptr);
    EXPECT_FALSE(shop().stop);
    EXPECT_FALSE(shop().indicator->activeSelf());
    EXPECT_EQ(f.world.platform().playedClips().back(), "click");
    EXPECT_NEAR(item->localScale().x, pulseStart, 0.02f) << "restarted from the beginning";
    f.world.seconds(0.5f);
    EXPECT_NEAR(item->localScale().x, pulseStart, 0.02f) << "a full cycle later it is back at the start";
}

TEST_F(ShopTest, CompletedListWalksTheCustomerOffAndCallsTheNext) {
    play(2, 2, 100);
    // Remembered here because currentCharacter becomes null once the list is complete and later
    // points to someone else.
    GameObject* first = shop().currentCharacter;
    while (shop().arrayOfItemsToDrag.size() > 1) takeFirst();
    EXPECT_EQ(shop().CustomerCountManagerText->text, "0 / 2") << "only the last good changes the label";
    takeFirst();
    EXPECT_EQ(shop().CustomerCountManagerText->text, "1 / 2");
    EXPECT_EQ(shop().currentCharacter, nullptr);
    EXPECT_FALSE(shop().MovementButtonContainer->activeSelf());
    // The customer field stays null during the walk-off, so the next customer can be checked only
    // after this wait.
    f.world.seconds(2.1f);
    // The text is matched exactly as the game logs it, spelling included, so the two must change
    // together.
    EXPECT_TRUE(f.world.log().contains("chracter call with next button"));
    EXPECT_NE(shop().currentCharacter, nullptr);
    EXPECT_NE(shop().currentCharacter, first);
    // Lists are added as customers are called and earlier ones stay, so two calls leave two lists.
    EXPECT_EQ(ShoppingScene::arrayOfItemsOfCharacter.size(), 2u);
}

TEST_F(ShopTest, WalkingStopsAtTheEndsOfTheShop) {
    play(1, 2, 100);
    GameObject* cam = f.camera;
    // The fixture's camera starts at kLeftEnd, so a step to the left has nowhere to go.
    shop().MoveCharacter(-1);
    f.world.frames(5);
    EXPECT_FLOAT_EQ(cam->position().x, ShoppingScene::kLeftEnd) << "already at the left end";
    shop().StopCharacter();
    // Puts the camera 0.1 short of where it must stop on the right, which saves walking the length
    // of the shop.
    cam->setPosition({86.f, 0, -10});
    const float customerX = shop().currentCharacter->position().x;
    shop().MoveCharacter(1);
    f.world.frames(5);
    EXPECT_NEAR(cam->position().x, 86.1f, 1e-3f);
    // The customer moves by the same 0.1 as the camera, so the two stay together at the end of the
    // shop.
    EXPECT_NEAR(shop().currentCharacter->position().x, customerX + 0.1f, 1e-3f);
    EXPECT_TRUE(shop().currentCharacter->get<Animator>()->getBool("Walking")) << "still walking on the spot";
    shop().StopCharacter();
    EXPECT_FALSE(shop().currentCharacter->get<Animator>()->getBool("Walking"));
}

TEST_F(ShopTest, WalkingIsIgnoredWhileAGoodIsHeld) {
    play(1, 2, 100);
    // The touch is never released, so the good is still in the hand when the walk is asked for.
    f.world.pressScreen(f.screenOf(shop().arrayOfItemsToDrag[0]->position()));
    shop().MoveCharacter(1);
    EXPECT_FALSE(shop().isWalkingOn);
}

TEST_F(ShopTest, EndOfTheFloorPausesGradesAndShowsNext) {
    play(1, 2, 100);
    // The level has one customer, so finishing this list finishes the floor.
    finishCustomer();
    EXPECT_EQ(GamePlay::gameStates, GameState::Pause);
    EXPECT_EQ(ShoppingScene::numberOfStarsEarned, 3);
    EXPECT_TRUE(shop().nextButton->activeSelf());
    EXPECT_EQ(GameManager::Instance().counter, 1);
    EXPECT_TRUE(f.world.log().contains("nextBtn"));
    shop().nextbtn();
    // The scene change shows up in the log once a frame has run after the call.
    f.world.frames(1);
    EXPECT_TRUE(f.world.log().contains("Scene \"cashregister\""));
}

TEST_F(ShopTest, FloorFinishedUnderThePausePageStaysFinishedAfterResume) {
    // A short clock of 20 s, so that the 30 s wait below would surely run it out if resuming set
    // it going again.
    play(1, 2, 20);
    while (shop().arrayOfItemsToDrag.size() > 1) takeFirst();
    takeFirst();              // the customer walks off...
    f.ui->pauseGameButton();  // ...and the child pauses
    f.world.seconds(2.2f);
    ASSERT_TRUE(f.world.log().contains("nextBtn"));
    f.ui->resumeGameButton();
    f.world.seconds(30.f);  // longer than the clock had left
    // Resuming must not bring back Playing on a finished floor; the state remains Pause and the
    // missing log line confirms that no loss followed.
    EXPECT_EQ(GamePlay::gameStates, GameState::Pause);
    EXPECT_FALSE(
        f.world.log().contains("------------- Game is in the Shopping Scene, and losing state state ---------------"));
    EXPECT_TRUE(shop().nextButton->activeSelf());
    EXPECT_TRUE(shop().nextButton->get<ui::Button>()->interactable);
}

TEST_F(ShopTest, LostFloorCannotBeFinished) {
    play(1, 2, 100);
    while (shop().arrayOfItemsToDrag.size() > 1) takeFirst();
    takeFirst();                                    // the customer walks off...
    // Sets the state by hand in the middle of the walk-off, when the list is complete but the
    // floor is not yet closed.
    GamePlay::GameStates(GameState::ShoppingLose);  // ...as the clock runs out
    // As long as finishCustomer waits, so a finish that was still going to happen would have
    // happened by now.
    f.world.seconds(2.2f);
    EXPECT_EQ(GamePlay::gameStates, GameState::ShoppingLose);
    EXPECT_FALSE(shop().nextButton->activeSelf());
    EXPECT_EQ(GameManager::Instance().counter, 0);
    EXPECT_FALSE(f.world.log().contains("nextBtn"));
}

// One row of the rate-us table: the first four fields are set up before the floor, the last three
// are expected after it.
struct RateCase {
    int counterBefore;
    int rated;
    bool online;
    int storedCheck;
    bool boxShown;
    bool nextInteractable;
    int checkAfter;
};

// Inherits the helpers of ShopTest and adds GetParam, so each row plays a whole floor.
class RateUs : public ShopTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUs, CountedAcrossLaunchesOnEverySecondFloor) {
    const RateCase c = GetParam();
    f.store.setInt("rated", c.rated);
    f.store.setInt("rateUsCheck", c.storedCheck);
    f.world.platform().online = c.online;
    // Finishing a floor adds one, so 0 here makes this the first floor and 1 makes it the second.
    GameManager::Instance().counter = c.counterBefore;
    play(1, 2, 100);
    // Switched on beforehand, so that finding it off afterwards can only be the result of
    // finishing with the box shown.
    shop().nextButton->get<ui::Button>()->interactable = true;
    finishCustomer();
    EXPECT_EQ(shop().rateUsBox->activeSelf(), c.boxShown);
    EXPECT_EQ(shop().nextButton->get<ui::Button>()->interactable, c.nextInteractable);
    EXPECT_EQ(f.store.getInt("rateUsCheck"), c.checkAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RateUs,
                         ::testing::Values(RateCase{0, 0, true, 4, false, true, 4},    // first floor: not considered
                                           RateCase{1, 0, true, 4, true, false, 5},    // second: 5 is odd, shown
                                           RateCase{1, 0, true, 5, false, true, 6},    // 6: not shown
                                           RateCase{1, 1, true, 4, false, true, 4},    // rated: never
                                           RateCase{1, 0, false, 4, false, true, 5}),  // offline: counted, not shown
                         [](const auto& i) {
                             const RateCase& c = i.param;
                             // The first row becomes Floor1NotRatedOnlineCheck4. GoogleTest needs
                             // unique names, so two rows that differ only in their expected values
                             // would clash.
                             return test::caseName("Floor", c.counterBefore + 1, c.rated ? "Rated" : "NotRated",
                                                   c.online ? "Online" : "Offline", "Check", c.storedCheck);
                         });

struct ClockCase {
    float remaining;
    const char* shown;
};

// The label text comes from a static function of the remaining seconds, so no fixture or scene is
// needed.
class CountdownLabel : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CountdownLabel, MinutesAndSecondsCappedAt59) {
    EXPECT_EQ(ShoppingTimeManager::format(GetParam().remaining), GetParam().shown);
}

// Seconds are rounded but never reach 60: 89.983 leaves 29.983 and shows 30, while 59.7 would
// round to 60 and shows 59. Less than nothing left shows 0:00.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownLabel,
                         ::testing::Values(ClockCase{119.7f, "1:59"}, ClockCase{60.2f, "1:00"},
                                           ClockCase{59.7f, "0:59"}, ClockCase{0.3f, "0:00"},
                                           ClockCase{89.983f, "1:30"}, ClockCase{-0.5f, "0:00"}),
                         [](const auto& i) { return test::caseName(i.param.remaining, "sShows", i.param.shown); });

TEST_F(ShopTest, CountdownTicksInTheLastThirdAndLosesOnce) {
    test::PlayFixture::level(1, 2, 90);
    f.buildShop();
    f.world.frames(1);
    EXPECT_EQ(f.timer->timeRemaining, 90.f);
    f.world.frames(3);
    EXPECT_EQ(GameObject::Find("TimeText")->get<ui::Text>()->text, "scene text") << "halted before play";
    // Assigned directly, which starts the clock without the start page or a customer.
    GamePlay::gameStates = GameState::Playing;
    f.world.frames(1);
    EXPECT_EQ(GameObject::Find("TimeText")->get<ui::Text>()->text, "1:30");
    // One frame takes this below 30, a third of the 90 s level, where the ticking starts.
    f.timer->timeRemaining = 30.01f;
    f.world.frames(1);
    EXPECT_TRUE(f.timer->soundSource->enabled());
    EXPECT_TRUE(f.timer->soundSource->isPlaying()) << "an enabled looping source plays";
    GamePlay::gameStates = GameState::Pause;
    f.world.frames(10);
    EXPECT_TRUE(f.timer->soundSource->enabled()) << "stays on through a pause";
    GamePlay::gameStates = GameState::Playing;
    // Less than one frame's time, so the next frame runs the clock out.
    f.timer->timeRemaining = 0.01f;
    f.world.frames(1);
    EXPECT_EQ(GamePlay::gameStates, GameState::ShoppingLose);
    f.world.frames(3);
    EXPECT_FALSE(f.timer->soundSource->enabled());
    EXPECT_TRUE(f.timer->stop);
    // Several frames have run since the loss, so a count of one shows that it isn't reported again
    // on each of them.
    EXPECT_EQ(std::count(f.world.log().lines.begin(), f.world.log().lines.end(),
                         "------------- Game is in the Shopping Scene, and losing state state ---------------"),
              1);
}

}  // namespace
}  // namespace mm
