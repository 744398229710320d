// The calculator checkout: patience, the win, the power-ups, the scanner's drag, and the faults mended on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CounterTest.h"
#include "flow/LevelTable.h"

namespace mm {
namespace {

// ---- patience and the end of the level

TEST_F(CounterTest, PatienceRunsOnlyWhilePlayingAndLosesTheLevelAtZero) {
    // The patience bar lasts 60 s here, so 30 s leaves it half full, and the last third starts at
    // 40 s. The first wait stops 0.05 s short of the half and the second makes up the difference,
    // which brings the total to 40 s.
    oneCustomer({{"good0", 9}});
    // The sprite has to exist before the loss, because the test later reads its alpha to see that
    // losing made the scanner invisible.
    f.e.createObject("Scanner")->add<Sprite>();
    f.world.seconds(30.f - 0.05f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(f.tick->enabled());
    f.world.seconds(10.05f);
    EXPECT_TRUE(f.tick->enabled()) << "the last third ticks";
    GamePlay::GameStates(GameState::Pause);
    // About 20 s are left at this point. Five seconds of paused time must not change the value,
    // and the later wait is computed from it, so the test doesn't depend on the exact frame at
    // which the pause fell.
    const float left = f.bar->timeRemaining;
    f.world.seconds(5.f);
    EXPECT_FLOAT_EQ(f.bar->timeRemaining, left);
    GamePlay::GameStates(GameState::Playing);
    // Stopping 0.05 s before zero and then stepping 0.1 s brackets the moment of loss: still
    // playing on one side, lost on the other.
    f.world.seconds(left - 0.05f);
    EXPECT_EQ(state(), GameState::Playing);
    f.world.seconds(0.1f);
    EXPECT_EQ(state(), GameState::ShoppingLose);
    // The state is already lost, but the stopped tick and the hidden scanner are checked one frame
    // later.
    f.world.frames(1);
    EXPECT_FALSE(f.tick->enabled());
    EXPECT_EQ(GameObject::Find("Scanner")->get<Sprite>()->color.a, 0.f);
    f.world.seconds(1.55f);
    EXPECT_FLOAT_EQ(f.play.losingPage->localScale().x, 1.f);
    // Nobody was served, so the coin total must not have been written at all, not even as 0.
    EXPECT_FALSE(f.store.hasKey("Coins"));
}

// Away from the middle, where a bar that fills instead of emptying would read the same.
TEST_F(CounterTest, PatienceBarEmptiesWithTheTimeLeft) {
    oneCustomer({{"good0", 9}});
    // 15 of 60 s used leaves 0.75, where a filling bar would read 0.25. After 30 s more the two
    // values swap, so both checks tell the directions apart.
    f.world.seconds(15.f - 0.05f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.75f, 0.01f);
    f.world.seconds(30.f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.25f, 0.01f);
}

// A level with longer lists gives each customer longer: the bar, the tick and the loss follow its patience.
TEST_F(CounterTest, PatienceComesFromTheLevelInPlay) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's table.
    const auto file = std::filesystem::temp_directory_path() / ("mm-patience-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"levels": [{"customers": 1, "items": 2, "seconds": 60, "unlockAt": 1},
        {"customers": 1, "items": 5, "seconds": 60, "unlockAt": 2, "patience": 90}]})";
    std::string error;
    ASSERT_TRUE(LevelTable::load(file, error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(LevelTable::find(1)->patience, 60) << "a level that names none";
    // The level table is shared by the whole process, so the destructor loads a list without
    // levels when the test ends. Being a destructor, it also runs if a later assertion returns
    // early, and tests that follow don't inherit these two levels.
    struct EmptyTableAfter {
        ~EmptyTableAfter() {
            const auto empty = std::filesystem::temp_directory_path() / ("mm-no-levels-" + std::to_string(::getpid()));
            std::ofstream(empty) << R"({"levels": []})";
            std::string e;
            LevelTable::load(empty, e);
            std::filesystem::remove(empty);
        }
    } restore;

    // The level is picked before the customer is set up, so that the bar starts with the 90 s of
    // level 2.
    selectionmain::selectedLevelNumber = 2;
    oneCustomer({{"good0", 9}});
    // A quarter of 90 s is 22.5 s, hence 0.75 left. A 60 s bar would show about 0.63 here, well
    // outside the tolerance.
    f.world.seconds(22.5f - 0.05f);
    EXPECT_NEAR(f.bar->timeFillAmount->fillAmount, 0.75f, 0.01f);
    // The waits add up to 59.45 s, just before the last third of 90 s begins at 60 s. The next
    // second crosses that line, and the two after it reach 89.45 s and 90.45 s, on either side of
    // the end.
    f.world.seconds(37.f);
    EXPECT_FALSE(f.tick->enabled()) << "not yet in the last third of 90 s";
    f.world.seconds(1.f);
    EXPECT_TRUE(f.tick->enabled()) << "past 60 s: the last third of 90 s ticks";
    f.world.seconds(29.f);
    EXPECT_EQ(state(), GameState::Playing) << "a 60 s bar would have run out";
    f.world.seconds(1.f);
    EXPECT_EQ(state(), GameState::ShoppingLose);
}

TEST_F(CounterTest, LastCustomerServedWinsAndStoresStarsLevelAndCoins) {
    // Each entry pairs a figure's index with the items it brings. Figure 1 comes twice, so the
    // test also covers a figure that leaves, waits and is used again, and good1 appears in two
    // lists, so its price can be compared.
    CounterFixture::handOver({{1, {"good0", "good1"}}, {0, {"good1"}}, {1, {"good2"}}});
    // The level in play and the highest stored level are both 4, so the win has to store its stars
    // under level4star and raise the stored level to 5.
    selectionmain::selectedLevelNumber = 4;
    ShoppingScene::numberOfStarsEarned = 2;
    f.store.setInt("level", 4);
    f.build();
    f.start();
    std::vector<int> served;
    std::string price;
    for (int k = 0; k < 3; ++k) {
        served.push_back(c().currentCharacterNumber);
        // In the second round figure 1 has already left and figure 0 is at the counter, so this is
        // where the waiting place of figure 1 can be seen. The price is kept for comparison after
        // the win.
        if (k == 1) {
            EXPECT_FLOAT_EQ(f.sides[1]->position().x, -17.19f) << "a figure that left waits there";
            price = CashRegisterScene::priceOf(f.item("good1"));
        }
        f.serveCustomer();
        EXPECT_EQ(c().CustomerCountManagerText->text, std::to_string(k + 1) + " / 3");
        // Every customer pays in 50 coins as soon as served, so the store reads 50, 100 and 150 in
        // turn, not one sum at the end.
        EXPECT_EQ(f.store.getInt("Coins", 0), 50 * (k + 1));
    }
    EXPECT_EQ(served, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(CashRegisterScene::priceOf(f.item("good1")), price) << "one price per scene";
    EXPECT_TRUE(ShoppingScene::arrayOfItemsOfCharacter.empty());
    EXPECT_EQ(state(), GameState::Win);
    // The win state is there at once, while the stars and the next level are looked up after a
    // short wait.
    f.world.seconds(0.15f);
    EXPECT_EQ(f.store.getInt("level4star", 0), 2);
    EXPECT_EQ(f.store.getInt("level", 0), 5);
    EXPECT_TRUE(f.world.log().contains("Players Pref level value5"));
}

// With an empty customer list, starting must go straight to the win, with no frame run and nobody
// served.
TEST_F(CounterTest, NoCustomersWinsAtOnce) {
    CounterFixture::handOver({});
    f.build();
    f.start();
    EXPECT_EQ(state(), GameState::Win);
}

// ---- mended faults

// A touch on a falling item or receipt used to pause its fall, so its completion never ran.
TEST_F(CounterTest, TouchOnAFallingItemIsIgnored) {
    // The second item is what proves the fall completed: it becomes the item to drag once the
    // first has landed in the bag.
    oneCustomer({{"good0", 12}, {"good1", 5}});
    f.slideIn();
    f.keys("12+");
    GameObject* item = f.item("good0");
    f.world.pressScreen(f.screenOf(item->position()));
    f.world.dragScreen(f.screenOf(c().Bag->position()));
    f.world.releaseScreen(f.screenOf(c().Bag->position()));
    // After 0.3 s the item is still on its way down. The assertion makes sure of that, since a
    // touch after landing would prove nothing.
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
    // The slip is kept in a local so that the second touch aims at the same object while it falls.
    GameObject* slip = c().currentCashSlip;
    f.world.pressScreen(f.screenOf(slip->position()));
    f.world.dragScreen(f.screenOf(c().Purse->position()));
    f.world.releaseScreen(f.screenOf(c().Purse->position()));
    f.world.seconds(0.3f);
    f.world.pressScreen(f.screenOf(slip->position()));
    EXPECT_EQ(c().selectedItem, nullptr);
    f.world.releaseScreen(f.screenOf(slip->position()));
    // The count moves to 1 / 1 only if the receipt's fall ran to its end and sent the customer on,
    // so it stands for the whole chain.
    f.world.seconds(1.8f);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
}

// Pausing while the purse left used to lose the call that sends the customer home.
TEST_F(CounterTest, PauseAsThePurseLeavesSendsTheCustomerHomeOnResume) {
    oneCustomer({{"good0", 9}});
    f.serveItem();
    f.payNotes();
    f.dragTo(c().currentCashSlip, c().Purse->position());
    // The pause has to fall between the receipt landing and the customer leaving; 1.05 s after the
    // drag hits that gap.
    f.world.seconds(1.05f);
    f.play.ui->pauseGameButton();
    f.world.seconds(3.f);
    EXPECT_EQ(c().CustomerCountManagerText->text, "0 / 1") << "nothing moves while paused";
    f.play.ui->resumeGameButton();
    f.world.frames(1);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
    // One frame after the resume button the state still reads paused, yet the customer has been
    // counted. The win then needs the 3.3 s that follow.
    EXPECT_EQ(state(), GameState::Pause);
    f.world.seconds(3.3f);
    EXPECT_EQ(state(), GameState::Win);
}

// A total of 0 used to make no notes, so the drawer never closed and no receipt came.
TEST_F(CounterTest, TotalOfZeroClosesTheDrawerAndShowsTheReceipt) {
    oneCustomer({{"good0", 0}});
    f.slideIn();
    // A typed 0 is a right answer when the price is 0, so equal accepts it and shows a total.
    f.keys("0=");
    EXPECT_EQ(f.total(), "Total = $0");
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
    // The single item is also the last one, so its price is confirmed with equal and not with
    // plus.
    oneCustomer({{"good0", 9}});
    f.slideIn();
    f.keys("0=");
    EXPECT_EQ(f.total(), "");
    EXPECT_EQ(f.display(), "0");
    EXPECT_TRUE(c().stop) << "the item can't be bagged yet";
    f.keys("9=");
    EXPECT_EQ(f.total(), "") << "the right digits after a wrong equal need a clear first";
    f.keys("C9=");
    EXPECT_EQ(f.total(), "Total = $9");
    EXPECT_EQ(c().totalCash, 9);
    // Accepting the price clears this flag, which is what lets the item be bagged.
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
    // Clear removes just the part being typed: 7+4 becomes 7+, so the confirmed 7 stays and 5
    // completes the sum of 12.
    f.keys("C");
    EXPECT_EQ(f.display(), "7+");
    f.keys("5=");
    EXPECT_EQ(f.total(), "Total = $12");
    EXPECT_EQ(c().totalCash, 12);
}

// Keys with no item on the belt used to change the display; the equal key then even left the notes untakeable.
TEST_F(CounterTest, KeysDoNothingWithoutAnItemOnTheBelt) {
    // The steps are run by hand because the first keys must arrive after the start but before the
    // customer reaches the counter.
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
    // The display is empty again once the notes are out, and the keys must leave it, the total and
    // the flag as they were.
    EXPECT_EQ(f.display(), "");
    EXPECT_EQ(f.total(), "Total = $24");
    EXPECT_TRUE(c().stop);
    f.sizeNotes();
    f.world.tapScreen(f.screenOf(c().arrayOfGeneratedNotes.front()->position()));
    EXPECT_EQ(c().arrayOfGeneratedNotes.size(), 2u) << "notes still go into the drawer";
}

// A display part too long for an int used to be read past its range; parts now stop at three digits.
TEST_F(CounterTest, LongNumbersAreCappedNotWrapped) {
    oneCustomer({{"good0", 987}});
    f.slideIn();
    // Fourteen digits are far beyond a 32-bit int. Only the first three, 987, are kept, and they
    // equal the price, so equal accepts them.
    f.keys("98765432109876=");
    EXPECT_EQ(f.total(), "Total = $987");
    EXPECT_EQ(c().totalCash, 987);
}

// ---- power-ups

TEST_F(CounterTest, LollipopRefillsThePatienceBarUntilNoneIsLeft) {
    f.store.setInt("LollipopCount", 2);
    CounterFixture::handOver({{0, {"good0"}}});
    f.build();
    f.start();
    // A refused use returns false and must not cost a lollipop, so the stored count is still 2.
    EXPECT_FALSE(f.powerUps->UseLollipop()) << "no customer at the counter yet";
    EXPECT_EQ(f.store.getInt("LollipopCount", 0), 2);
    f.walkIn();
    auto* button = c().lollipopButton->get<ui::Button>();
    EXPECT_TRUE(button->interactable);
    // The index is spelled as std::size_t because child also takes a name, and a bare 0 could
    // convert to a pointer as well.
    EXPECT_EQ(c().lollipopButton->child(std::size_t{0})->get<ui::Text>()->text, "2");
    // At 45 s the bar is in its last third and ticks, so the refill has to switch the tick off as
    // well as restore the time.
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
    // With no lollipops left the call is refused, and the bar stays at the 30 s it had run down to
    // instead of jumping back to 60.
    f.world.seconds(30.f);
    EXPECT_FALSE(f.powerUps->UseLollipop());
    EXPECT_NEAR(f.bar->timeRemaining, 30.f, 0.05f);
}

TEST_F(CounterTest, RobotKeysThePriceOfTheItemOnTheBelt) {
    f.store.setInt("RobotCount", 1);
    oneCustomer({{"good0", 12}, {"good1", 5}});
    EXPECT_TRUE(c().robotButton->get<ui::Button>()->interactable);
    // A digit is typed first to show that the robot replaces the typed part: the display reads 12,
    // not 712.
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
    // The item is on the belt by now, so the refusal can only come from the count of 0.
    f.slideIn();
    EXPECT_FALSE(f.powerUps->UseRobot());
    EXPECT_EQ(f.display(), "");
}

// ---- the drag behaviour of the scanner

TEST_F(CounterTest, CashDragFollowsTheFingerAndGoesBackOnRelease) {
    f.build();
    GameObject* scanner = f.e.createObject("Scanner");
    scanner->setPosition({1, 1, 0});
    // The collider gives the scanner an area that a press on the screen can hit.
    scanner->add<BoxCollider>()->size = {0.5f, 0.5f};
    auto* drag = scanner->add<Cash_drag>();
    // The tween moves y back and forth between 1 and 1.5. It gives the hold something to stop and
    // the release something to resume.
    tween::moveTo(scanner, {{"y", 1.5f}, {"time", 1.f}, {"looptype", "pingPong"}});
    int downs = 0, moves = 0, ups = 0;
    drag->ActionDownEvent.subscribe([&] { ++downs; });
    drag->ActionMoveEvent.subscribe([&] { ++moves; });
    // The id is kept so that this one handler can be removed at the end.
    const int upId = drag->ActionUpEvent.subscribe([&] { ++ups; });
    // One frame has to run before the drag's home position is read.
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
    // The tween changes y alone, so x must match home exactly while y gets a small tolerance.
    EXPECT_NEAR(scanner->localPosition().y, home.y, 0.05f);
    EXPECT_TRUE(f.e.input().cursorVisible());
    const auto& clips = f.world.platform().playedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "touch"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "click"), clips.end());
    EXPECT_EQ(downs, 1);
    // The number of move events depends on how many frames the drag spans, so only a lower bound
    // is checked, unlike the single press and release.
    EXPECT_GE(moves, 1);
    EXPECT_EQ(ups, 1);
    f.world.frames(3);
    EXPECT_NE(scanner->position(), home) << "its table tweens go on";

    // After the handler is removed, a full tap raises the presses to 2 while the releases stay at
    // 1.
    drag->ActionUpEvent.unsubscribe(upId);
    f.world.tapScreen(f.screenOf(scanner->position()));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
}

}  // namespace
}  // namespace mm
