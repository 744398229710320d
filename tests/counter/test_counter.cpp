// The calculator checkout: queue, belt, calculator, what the child hears, bagging, notes, receipt and coins.
#include <gtest/gtest.h>

#include "CounterTest.h"

namespace mm {
namespace {

// ---- queue and belt

TEST_F(CounterTest, QueueTakesTheHandOverInOrderAndConsumesIt) {
    // The hand-over and the stored coins have to be in place before start(), which reads them.
    // Figure 2 comes twice, so the queue must cope with the same figure returning.
    CounterFixture::handOver({{2, {"good0", "good1"}}, {0, {"good2"}}, {2, {"good3"}}});
    f.store.setInt("Coins", 120);
    f.build();
    f.start();
    EXPECT_TRUE(f.world.log().contains("Number Of Character Will play in the Cash counter scene = 3"));
    EXPECT_TRUE(ShoppingScene::arrayOfCharacterNumberUsed.empty());
    // The first customer is already taken off the front; these are the two still to come, in their
    // order.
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
    // The list at the front belongs to the next customer, so lists and customers stay in step.
    EXPECT_EQ(ShoppingScene::arrayOfItemsOfCharacter.front(), std::vector<std::string>{"good2"});
    EXPECT_EQ(c().currentItemToDrag, f.item("good0"));
    // The item on the belt has left this list, which holds only the items still waiting. When it
    // is empty, the item on the belt is the last one.
    EXPECT_EQ(c().arrayOfCurrentCharacterItems, std::vector<GameObject*>{f.item("good1")});
    f.world.seconds(0.5f);
    expectNear(c().Bag->position(), {0.84f, -0.78f, 0}, "bag at the counter");
}

// Prices are drawn for every item at the start, not just for this customer's two. Collecting them
// in a set drops repeats, so one comparison shows both a missing price and one out of range.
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
    // Local x 9 under the parent at x -8 is world x 1, the end of the belt.
    EXPECT_FLOAT_EQ(item->localPosition().x, 9.f);
    EXPECT_FALSE(c().converyBeltAnimator->enabled());
    EXPECT_TRUE(c().stop) << "cash mode: the calculator takes the price";
}

TEST_F(CounterTest, SendingHomeWithAnItemOnTheBeltHidesTheRestAndStillCounts) {
    // The walk-in ends just as good0 starts to slide, so the call below cuts the slide short.
    oneCustomer({{"good0", 5}, {"good1", 6}, {"good2", 7}});
    c().sendCurrentCharacterToHome();
    EXPECT_EQ(state(), GameState::Pause);
    EXPECT_EQ(c().currentItemToDrag, nullptr);
    EXPECT_TRUE(c().arrayOfCurrentCharacterItems.empty());
    for (const char* n : {"good0", "good1", "good2"}) EXPECT_FALSE(f.item(n)->activeSelf()) << n;
    // Back at the x where the fixture first put it, ready for another customer.
    EXPECT_FLOAT_EQ(f.item("good0")->position().x, -16.54f);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
    c().sendCurrentCharacterToHome();
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1") << "a second call while leaving does nothing";
}

// ---- calculator

struct KeyCase {
    const char* keys;  // digits, '+', 'C' clear, '=' equal
    const char* display;
    // The part that is still compared with the price. It differs from the display after a match:
    // 12+ stays on show while this is emptied.
    const char* typed;
    // True while the calculator waits for a price, false once the price is confirmed and the item
    // may be bagged.
    bool stop;
    // The hand shows only when the typed price is right and just the confirming key is missing.
    bool hand;
};

TEST_F(CounterTest, CalculatorKeysOnAnItemThatIsNotTheLast) {
    // The item on the belt costs 12. A wrong plus stays in the typed text, so after 13+ keying 12
    // gives 13+12, which is no match; C has to empty it first.
    const KeyCase cases[] = {
        {"1", "1", "1", true, false},
        {"12", "12", "12", true, true},  // the hand points at the plus key
        {"121", "121", "121", true, false},
        {"13+", "13+", "13+", true, false},  // a wrong plus: only the clear key allows a new try
        {"13+12", "13+12", "13+12", true, false},
        {"13+++", "13+", "13+", true, false},  // a plus right after a plus does nothing
        {"13+C", "", "", true, false},
        {"12+", "12+", "", false, false},      // matched: bagging mode
        {"12+34C", "12+", "", false, false},   // keys change nothing in bagging mode
        {"12=", "12", "12", true, true},       // equal before the last item changes nothing
        {"99999", "999", "999", true, false},  // a part is capped at three digits
        {"99999+1234", "999+123", "999+123", true, false},
    };
    for (const KeyCase& k : cases) {
        // Clears the log as well, which is searched below: a match logged by an earlier row would
        // otherwise count for this one.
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
    // Read before another frame runs, so this is the place where the hand's pointing motion
    // starts.
    expectNear(c().indicator->position(), {plus.x + 0.488f, plus.y - 0.441f, 0}, "hand at the plus key");
    EXPECT_FLOAT_EQ(c().indicator->rotation(), 0.f);
    // Loops restart at 0.5 s, so look just before the end of the first one.
    f.world.seconds(0.48f);
    // By now the hand has moved 0.139 left and 0.209 up towards the key. The tolerance is wider
    // because the loop is not quite finished.
    expectNear(c().indicator->position(), {plus.x + 0.349f, plus.y - 0.232f, 0}, "hand pointing", 1e-3f);
    // Taken before the plus, since the pulse starts with the confirmation and shrinks the item
    // from this size.
    const float scale = f.item("good0")->localScale().x;
    f.keys("+");
    f.world.seconds(0.48f);
    EXPECT_NEAR(f.item("good0")->localScale().x, scale - 0.05f, 1e-3f) << "a confirmed item pulses";
}

TEST_F(CounterTest, TheLastItemIsConfirmedWithTheEqualKeyWhichAddsUpTheDisplay) {
    oneCustomer({{"good0", 12}, {"good1", 5}});
    // One item is still waiting, so this keys 12 and confirms with plus. The calculator takes the
    // price while the item is still sliding.
    f.keyAndConfirm();
    f.bagItem();
    // The display as it stood at the bagging, which the clear key goes back to further down.
    EXPECT_EQ(c().typedDataValues, "12+");
    f.slideIn();
    f.keys("5");
    const Vec3 equal = f.calculator->child("Button (Equal)")->position();
    expectNear(c().indicator->position(), {equal.x + 0.488f, equal.y - 0.441f, 0}, "hand at the equal key");
    f.keys("+");
    EXPECT_EQ(f.display(), "12+5") << "no plus for the last item";
    f.keys("C");
    EXPECT_EQ(f.display(), "12+") << "clear goes back to the display at the last bagging";
    // The clear took away the 5, so it is keyed again before the sum.
    f.keys("5=");
    EXPECT_EQ(f.display(), "");
    // 12 + 5 = 17: the sum moves to the total line and the display is emptied.
    EXPECT_EQ(f.total(), "Total = $17");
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
// Other clips, such as those for grabbing and dropping, are filtered out, so the key tests compare
// only these.
const std::set<std::string> kKeySounds{"keyclick", "keyclear", "keywrong"};

TEST_F(CounterTest, EveryKeyPressSoundsAndAWrongPriceOrTotalSoundsWrong) {
    struct Case {
        const char* keys;
        bool lastItem;  // the item on the belt is the customer's only one
        const char* sounds;
    };
    // Each key gives exactly one sound, so a row lists as many sounds as it has keys. With a price
    // of 12, 13+C gives click, click, wrong and clear: the wrong sound replaces the click of the
    // plus.
    const Case cases[] = {
        {"12+", false, "keyclick keyclick keyclick"},
        {"13+", false, "keyclick keyclick keywrong"},
        {"+", false, "keywrong"},  // nothing keyed is no price
        {"13+C", false, "keyclick keyclick keywrong keyclear"},
        {"12+34C", false, "keyclick keyclick keyclick keyclick keyclick keyclear"},  // bagging mode: heard, not taken
        {"12=", false, "keyclick keyclick keyclick"},  // equal before the last item: only the key
        {"12=", true, "keyclick keyclick keyclick"},
        {"13=", true, "keyclick keyclick keywrong"},  // the total is short of the price
        {"=", true, "keyclick"},                      // nothing to add up
        {"12+", true, "keyclick keyclick keyclick"},  // no plus for the last item
    };
    for (const Case& k : cases) {
        // Clears the recorded sounds too, so heard() returns only those of this row.
        f.reset();
        // A customer's only item is also the last one, to be confirmed with equal; with a second
        // item waiting, plus is the right key.
        if (k.lastItem) oneCustomer({{"good0", 12}});
        else oneCustomer({{"good0", 12}, {"good1", 5}});
        f.slideIn();
        f.keys(k.keys);
        EXPECT_EQ(heard(f, kKeySounds), k.sounds) << k.keys << (k.lastItem ? " on the last item" : "");
    }
    f.reset();
    oneCustomer({{"good0", 12}});
    // There is no slideIn() here, so the item is still on its way when the keys are pressed.
    f.keys("1C");
    EXPECT_EQ(heard(f, kKeySounds), "keyclick keyclear") << "before the item has come, the keys still sound";
}

TEST_F(CounterTest, ACustomerIsHeardFromTheFirstKeyToTheChime) {
    oneCustomer({{"good0", 7}});  // paid with a 5 and a 2
    f.slideIn();
    f.keys("7=");
    GameObject* item = c().currentItemToDrag;
    // The price is confirmed, so the item can be grabbed. This point is clear of the bag, and
    // bagItem() then has to find the item back on the belt.
    f.dragTo(item, {-2, -2, 0});  // let go away from the bag: back to the belt
    f.bagItem();
    // Both notes are tapped before the wait for the drawer, so the two grabbing sounds come ahead
    // of the two clinks.
    f.payNotes();
    f.receiptToPurse();
    // Clips outside this set are left out of the result, so a new sound in the flow has to be
    // added here before the test can notice it.
    std::set<std::string> all = kKeySounds;
    all.insert({"btnsound", "click", "bagdrop", "receiptdrop", "served", "clink1", "clink6"});
    EXPECT_EQ(heard(f, all),
              "keyclick keyclick "
              "btnsound click "                   // grabbed and let go beside the bag
              "btnsound bagdrop "                 // grabbed and dropped into the bag
              "btnsound btnsound clink1 clink6 "  // each note taken, then landing in the drawer
              "btnsound receiptdrop served");
}

TEST_F(CounterTest, NotesClinkHigherAsThePaymentGoesIn) {
    // The clinks spread evenly from 1 to 6 over the notes. For 38 there are five notes, and the
    // third falls on 1 + 5 * 2 / 4 = 3.5, which is listed as 4. A single note goes straight to 6.
    const std::pair<int, const char*> cases[] = {
        {100, "6"},                    // one note is the whole payment
        {7, "1 6"},                    // 5, 2
        {38, "1 2 4 5 6"},             // 20, 10, 5, 2, 1
        {99, "1 2 3 4 5 6"},           // 50, 20, 20, 5, 2, 2
        {499, "1 2 2 3 3 4 4 5 5 6"},  // more notes than clinks: never lower than the one before
    };
    for (const auto& [total, steps] : cases) {
        f.reset();
        // The price is written on the label, so totals far above the drawn prices can be tried.
        // They must keep to three digits, the most the calculator takes for one part.
        oneCustomer({{"good0", total}});
        f.slideIn();
        f.keys(std::to_string(total) + "=");
        f.bagItem();
        f.payNotes();
        std::string got;
        // Keeps the clips that start with clink and cuts off those five letters, leaving the
        // number.
        for (const std::string& clip : f.world.platform().playedClips())
            if (clip.rfind("clink", 0) == 0) got += (got.empty() ? "" : " ") + clip.substr(5);
        EXPECT_EQ(got, steps) << "a total of " << total;
    }
}

TEST(CounterDisplay, SumsPartsAndNeverWraps) {
    // An empty part counts as 0, so 3++4 is 7 and a lone plus is 0. The last two rows reach the
    // limit in different ways: one part is too large by itself, or two valid parts add up to too
    // much.
    const std::pair<const char*, int> cases[] = {
        {"7+12+5", 24},
        {"3++4", 7},
        {"12+", 12},
        {"+", 0},
        {"0", 0},
        {"99999999999+1", INT_MAX},
        {"2147483647+2147483647", INT_MAX},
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
    // Lifts the finger, so that the press after the confirmation is a new touch.
    f.world.releaseScreen(f.screenOf(item->position()));

    f.keys("12+");
    // Where the item must return to when it is let go outside the bag.
    const Vec3 onBelt = item->position();
    f.world.pressScreen(f.screenOf(onBelt));
    EXPECT_EQ(c().selectedItem, item);
    // Raised while the item is held; both the return to the belt and the end of the fall put it
    // back to 0.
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
    // The item belongs to the bag only while it falls in; a second later it is under the items
    // parent again, where it can be looked up by name.
    EXPECT_EQ(item->parent(), c().Bag);
    // Saved at the drop, so a clear while keying the next item keeps what has been confirmed.
    EXPECT_EQ(c().typedDataValues, "12+");
    f.world.releaseScreen(f.screenOf(c().Bag->position()));
    f.world.seconds(1.05f);
    EXPECT_EQ(item->parent(), f.items);
    expectNear(item->position(), {-16.54f, onBelt.y, 0}, "waits off screen for another customer");
    // Neither the pulse nor the fall may leave the item smaller, since another customer can be
    // given it.
    EXPECT_FLOAT_EQ(item->localScale().x, 1.f);
    EXPECT_EQ(item->get<Sprite>()->sortingOrder, 0);
    EXPECT_TRUE(c().hitPS->isPlaying());
    // The calculator waits for a price again, now that of good1.
    EXPECT_TRUE(c().stop);
    EXPECT_EQ(c().currentItemToDrag, f.item("good1"));
}

// ---- payment

struct NoteCase {
    int total;
    std::vector<std::tuple<std::string, float, float>> notes;  // name, x, y in list order
};

TEST_F(CounterTest, NotesBreakTheTotalDownIntoColumns) {
    // Each kind of note has its own column, 0.41 to the left of the one before, and a repeated
    // note lies 0.21 higher. For 24 the 20 is at x 0.791 and both 2s at 0.381, at y -0.55 and
    // -0.34. The first column is at 0.791, or at 1.201 when the total includes a 100.
    const NoteCase cases[] = {
        {24, {{"20", 0.791f, -0.55f}, {"2", 0.381f, -0.55f}, {"2", 0.381f, -0.34f}}},
        {38,
         {{"20", 0.791f, -0.55f},
          {"10", 0.381f, -0.55f},
          {"5", -0.029f, -0.55f},
          {"2", -0.439f, -0.55f},
          {"1", -0.849f, -0.55f}}},
        {187,
         {{"100", 1.201f, -0.55f},
          {"50", 0.791f, -0.55f},
          {"20", 0.381f, -0.55f},
          {"10", -0.029f, -0.55f},
          {"5", -0.439f, -0.55f},
          {"2", -0.849f, -0.55f}}},
        {100, {{"100", 1.201f, -0.55f}}},
        {3, {{"2", 0.791f, -0.55f}, {"1", 0.381f, -0.55f}}},
    };
    for (const NoteCase& k : cases) {
        f.reset();
        // Without customers nothing else sets a total, so the notes can be made directly from the
        // one given here.
        CounterFixture::handOver({});
        f.build();
        f.start();
        c().totalCash = k.total;
        c().generateNotes();
        // Breaking the total down into notes uses it up.
        EXPECT_EQ(c().totalCash, 0);
        ASSERT_EQ(c().arrayOfGeneratedNotes.size(), k.notes.size()) << k.total;
        // All notes start from the note in the purse, whatever their own value.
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
    // The drawer opens and the purse comes forward first; the notes need the further half second
    // below to reach their places.
    f.world.seconds(1.05f);
    EXPECT_TRUE(c().cashierMachine->child("CashDrawer")->activeSelf());
    expectNear(f.drawerTray->position(), {2.98f, 0.31f, 0}, "drawer open");
    expectNear(c().Purse->position(), {0.7251353f, -1.210432f, 0}, "purse forward");
    f.world.seconds(0.55f);
    // 24 is paid as 20, 2 and 2.
    ASSERT_EQ(c().arrayOfGeneratedNotes.size(), 3u);
    f.sizeNotes();

    f.world.tapScreen(f.screenOf({-3, 2, 0}));
    EXPECT_EQ(c().arrayOfGeneratedNotes.size(), 3u) << "a touch on empty space takes nothing";

    // The two 2s overlap where they meet: the lower one, first in the list, is taken alone.
    GameObject* lower = c().arrayOfGeneratedNotes[1];
    // At 0.3 high, the 2s at y -0.55 and -0.34 reach from -0.70 to -0.40 and from -0.49 to -0.19,
    // so the tap at -0.445 touches both.
    for (GameObject* n : c().arrayOfGeneratedNotes) n->get<Sprite>()->size = {0.3f, 0.3f};
    f.world.tapScreen(f.screenOf({0.381f, -0.445f, 0}));
    ASSERT_EQ(c().arrayOfGeneratedNotes.size(), 2u);
    EXPECT_EQ(lower->parent(), f.drawerTray);
    f.world.seconds(0.5f);
    // The note and its slot have the same parent, so their local positions can be compared
    // directly.
    expectNear(lower->localPosition(), f.drawerTray->child("2")->localPosition(), "in its slot");

    // Each tap aims at the first note left and has to take one, or the loop would not end.
    while (!c().arrayOfGeneratedNotes.empty())
        f.world.tapScreen(f.screenOf(c().arrayOfGeneratedNotes.front()->position()));
    // The receipt does not come with the last tap but only after the drawer has closed.
    EXPECT_EQ(c().currentCashSlip, nullptr);
    f.world.seconds(1.55f);
    EXPECT_FLOAT_EQ(f.drawerTray->localScale().x, 0.f);
    expectNear(f.drawerTray->position(), {1.693f, -0.772f, 0}, "drawer closed");
    EXPECT_FALSE(c().cashierMachine->child("CashDrawer")->activeSelf());
    EXPECT_EQ(f.drawerTray->childCount(), 7u + 3u) << "the notes stay in the drawer";
    ASSERT_NE(c().currentCashSlip, nullptr);
    // The slip is a top-level object, apart from the template under the machine, although it
    // appears in the same place.
    EXPECT_EQ(c().currentCashSlip->parent(), nullptr);
    expectNear(c().currentCashSlip->position(), f.receiptTemplate->position(), "receipt at the till");
    f.world.seconds(0.5f);
    // The template is a half-transparent grey; the slip has reached full white after half a
    // second.
    EXPECT_EQ(c().currentCashSlip->get<Sprite>()->color, Color::white());
}

TEST_F(CounterTest, ReceiptIntoThePurseSendsTheCustomerHomeForFiftyCoins) {
    // Fifty coins on top of these 7 make the 57 expected at the end, on the label as well as in
    // the store.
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
    // The hand starts at y -0.35 above the purse and has moved down by less than 0.05 within the
    // press frame.
    EXPECT_LE(c().indicator->position().y, -0.35f);
    EXPECT_GT(c().indicator->position().y, -0.4f);
    f.world.dragScreen(f.screenOf(c().Purse->position()));
    EXPECT_FALSE(c().customerTimeBar->activeSelf()) << "the patience bar stops at the drop";
    EXPECT_EQ(slip->parent(), c().Purse);
    f.world.releaseScreen(f.screenOf(c().Purse->position()));
    // The two waits are separate so that the state can be checked between them: first the slip
    // falls, then the purse leaves, and only then is the customer sent home.
    f.world.seconds(1.05f);
    EXPECT_EQ(c().currentCashSlip, nullptr);
    EXPECT_EQ(state(), GameState::Playing) << "the purse still has to leave";
    f.world.seconds(1.05f);
    EXPECT_EQ(state(), GameState::Pause);
    EXPECT_EQ(c().CustomerCountManagerText->text, "1 / 1");
    EXPECT_FALSE(c().lollipopButton->activeSelf());
    EXPECT_EQ(f.total(), "");
    // The side figure, hidden at the till, is shown again for the way out.
    EXPECT_TRUE(f.sides[0]->activeSelf());
    EXPECT_TRUE(c().coinsPS->isPlaying());
    // The coins are added by a routine that takes time, so the label and the store are read after
    // it has run.
    f.world.seconds(1.f);
    EXPECT_EQ(c().UsersCoinsCountText->text, "57");
    EXPECT_EQ(f.store.getInt("Coins", 0), 57);
    EXPECT_TRUE(f.world.log().contains("User Earned Coins Until Now57"));
}

TEST_F(CounterTest, CoinsStopAtTheLargestCountTheStoreHolds) {
    // Adding 50 would pass the limit by 40, so the count has to stop at INT_MAX instead of
    // wrapping to a negative number.
    f.store.setInt("Coins", INT_MAX - 10);
    oneCustomer({{"good0", 9}});
    // Runs the coin routine by itself, without playing through a checkout.
    c().startRoutine(c().AddCoins(50));
    f.world.seconds(1.f);
    EXPECT_EQ(f.store.getInt("Coins", 0), INT_MAX);
    EXPECT_EQ(c().UsersCoinsCountText->text, std::to_string(INT_MAX));
}

}  // namespace
}  // namespace mm

namespace mm {
namespace {

// The scene author fills these by name; a misspelt name would leave a field empty without a word.
TEST(CounterSceneData, FieldsAreFilledByTheirNames) {
    // Declared before the loaded objects, so it is destroyed after them.
    test::World world;
    // A value starting with @ refers to another object by its name. Where the field holds a
    // component, it gets the one on that object: soundSource becomes the AudioSource of Tick.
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
    // Owns the loaded objects, so the plain pointers taken from it below are valid only while it
    // lives.
    scene_data::Roots roots;
    std::string error;
    ASSERT_TRUE(scene_data::loadString(json, roots, error)) << error;
    // Gives null for a name that is not there. The cast makes both returns the same type, which
    // the lambda needs to deduce its result.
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
    // As void pointers, objects and components of different types can go through one loop. A new
    // field of the counter has to be added both here and in the JSON above to be covered.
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
