// The main menu on its real scene file: the title, the notice and policy, the consent panel, the grown-ups'
// corner, the play-time reminder, the rate-us link and the exit dialog.
#include <algorithm>

#include "MenuTest.h"

namespace mm {
namespace {

// ---- main menu

class MainMenuTest : public MenuTest {
protected:
    // These lookups go by path on every call instead of keeping a pointer, so they find the object
    // of the scene that is loaded now. at() records a failure and returns null for an unknown
    // path.
    GameObject* notice() { return at("Canvas/start_Privacy"); }
    GameObject* corner() { return at("Canvas/Corner"); }
    GameObject* policy() { return at("Canvas/Corner/PrivacyPolicy"); }
    // The shield, then the check passed: the corner.
    void openCorner() {
        // Needs the notice out of the way, since the shield does not answer while it is up. The
        // ASSERTs end only this helper, not the test that called it.
        tap(at("privacybtn"));
        ASSERT_TRUE(check()->activeSelf());
        passCheck();
        ASSERT_TRUE(corner()->activeSelf());
    }
    GameObject* dialog() { return at("ExitCanvas/ExitDialog"); }
    // Play and the shield must be switched together. The answer is Play's state, and a shield that
    // disagrees fails here, so callers need to check only one value.
    bool menuButtonsEnabled() {
        const bool play = at("Play")->get<ToolkitButton>()->enabled();
        EXPECT_EQ(play, at("privacybtn")->get<ToolkitButton>()->enabled());
        return play;
    }
    // The title lands after 0.5 + 1.5 s, the play button 0.3 + 1.5 s later.
    void settle() { w.seconds(4.f); }
    // To be called before load(), as the menu decides on the notice when it starts. PRIVACY keeps
    // the notice away; ConsentSet keeps the consent panel from opening with the corner.
    void acknowledged() {
        store.setInt("PRIVACY", 1);
        store.setInt("ConsentSet", 1);
    }
    GameObject* check() { return at("Canvas/GrownUpCheck"); }
};

TEST_F(MainMenuTest, TitleThenPlayFlyIn) {
    acknowledged();
    load("mainmenu");
    // Taken before the flight, because the title may move only in x and y: its depth is compared
    // for exact equality after landing.
    const float titleZ = at("Title")->position().z;
    // The title lands at 2.0 s and Play sets off at 2.3 s, so 2.05 s falls between the two. The
    // 1.9 s further down bring the clock to 3.95 s, just past Play's landing at 3.8 s.
    w.seconds(2.05f);
    const Vec3 title = at("Title")->position();
    EXPECT_NEAR(title.x, .18f, 1e-3f);
    EXPECT_NEAR(title.y, .53f, 1e-3f);
    EXPECT_EQ(title.z, titleZ);
    EXPECT_GT(std::abs(at("Play")->position().y + 1.88f), 0.5f);  // still waiting for the title
    w.seconds(1.9f);
    EXPECT_NEAR(at("Play")->position().x, 0.f, 1e-3f);
    EXPECT_NEAR(at("Play")->position().y, -1.88f, 1e-3f);
    EXPECT_FALSE(e.input().multiTouchEnabled());
}

struct MenuStart {
    bool acknowledged;
    bool online;
    bool notice;
    std::vector<std::string> lines;  // the menu's own log lines, in order
};
class MainMenuStart : public MainMenuTest, public ::testing::WithParamInterface<MenuStart> {};

TEST_P(MainMenuStart, NoticeAndAdStartUp) {
    const auto& p = GetParam();
    if (p.acknowledged) store.setInt("PRIVACY", 1);
    // Both the store and the connection are set before load(), because the start-up under test
    // runs inside it.
    w.platform().online = p.online;
    load("mainmenu");
    EXPECT_EQ(notice()->activeSelf(), p.notice);
    std::vector<std::string> lines;
    // Only these two lines are compared, in order, so other log output cannot upset the test.
    for (const auto& l : w.log().lines)
        if (l == "initialize" || l == "Not initialize") lines.push_back(l);
    EXPECT_EQ(lines, p.lines);
    // The flag reads the other way round from its name: it stays true while the ads have yet to be
    // started and turns false once they are. At load that takes both an acknowledged notice and a
    // connection.
    EXPECT_EQ(GameManager::Ads_Intialize, !(p.acknowledged && p.online));
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuStart,
                         ::testing::Values(MenuStart{false, true, true, {"Not initialize"}},
                                           MenuStart{false, false, true, {}},
                                           MenuStart{true, true, false, {"initialize"}},
                                           MenuStart{true, false, false, {}}),
                         [](const auto& i) {
                             return test::caseName(i.param.acknowledged ? "Acknowledged" : "FirstStart",
                                                   i.param.online ? "Online" : "Offline");
                         });

TEST_F(MainMenuTest, BackInTheSameProcessDoesNotStartTheAdsAgain) {
    acknowledged();
    load("mainmenu");
    load("mainmenu");
    // load() clears the requested scenes but not the log, so this count covers both loads: the
    // first one starts the ads and the second finds them started.
    EXPECT_EQ(count("initialize"), 1);
}

TEST_F(MainMenuTest, NoticeBlocksPlayUntilAGrownUpConsents) {
    w.platform().online = false;  // acknowledging works offline too
    load("mainmenu");
    settle();
    // With the notice up, neither Play nor the shield may react: no scene is asked for and no
    // check opens.
    tap(at("Play"));
    tap(at("privacybtn"));
    EXPECT_FALSE(asked("selection"));
    EXPECT_FALSE(check()->activeSelf());
    EXPECT_FALSE(corner()->activeSelf());

    tap(at("Canvas/start_Privacy/Panel/OK"));
    ASSERT_TRUE(check()->activeSelf());
    EXPECT_TRUE(notice()->activeSelf());  // nothing stored on the tap alone
    EXPECT_FALSE(store.hasKey("PRIVACY"));
    EXPECT_FALSE(store.hasKey("ConsentSet"));
    failCheck();  // a child's tap: no consent
    EXPECT_FALSE(check()->activeSelf());
    EXPECT_TRUE(store.holds("ConsentSet", 0));
    // The failed check has already acknowledged the notice and started the ads. To meet the first
    // start once more in the same scene, the store, the ads flag and the notice are put back by
    // hand.
    store.clear();
    GameManager::Ads_Intialize = true;
    notice()->setActive(true);

    tap(at("Canvas/start_Privacy/Panel/OK"));
    passCheck();
    EXPECT_FALSE(check()->activeSelf());
    EXPECT_FALSE(notice()->activeSelf());
    EXPECT_TRUE(store.holds("PRIVACY", 1));
    EXPECT_TRUE(store.holds("ConsentSet", 1));
    // The log was not reset with the rest: one start came from the failed check, the second from
    // the passed one. Both happened offline, where loading the menu alone starts nothing.
    EXPECT_EQ(count("initialize"), 2);
    EXPECT_FALSE(GameManager::Ads_Intialize);

    tap(at("Play"));
    EXPECT_EQ(e.sceneName(), "selection");
}

// A child's taps never consent: a wrong key, the red button or a tap beside the keys still acknowledges the
// notice, with no consent, and the ads start non-personalised.
enum class NotThrough { WrongKey, Beside, Cancel };
class NoticeWithoutConsent : public MainMenuTest, public ::testing::WithParamInterface<NotThrough> {};

TEST_P(NoticeWithoutConsent, AcknowledgesWithNoConsent) {
    // Made before the scene loads, so that starts counts from the menu's first frame.
    ads::ScriptedAdsSdk sdk;
    load("mainmenu");
    settle();
    tap(at("Canvas/start_Privacy/Panel/OK"));
    ASSERT_TRUE(check()->activeSelf());
    switch (GetParam()) {
        case NotThrough::WrongKey: failCheck(); break;
        // A point near the screen's edge, outside the box and its keys.
        case NotThrough::Beside: w.tapScreen({30, 30}); break;
        case NotThrough::Cancel: tap(at("Canvas/GrownUpCheck/Box/Cancel")); break;
    }
    EXPECT_FALSE(check()->activeSelf());
    EXPECT_FALSE(notice()->activeSelf());
    EXPECT_TRUE(store.holds("PRIVACY", 1));
    EXPECT_TRUE(store.holds("ConsentSet", 0));
    EXPECT_EQ(sdk.starts, 1);
    EXPECT_FALSE(sdk.mediationConsent);
    // Banners appear only after the SDK reports its start as complete and a frame has run. The
    // newest banner's last request must then carry npa=1, the extra that asks for non-personalised
    // ads.
    sdk.completeStart();
    w.frames(1);
    ASSERT_FALSE(sdk.banners.empty());
    EXPECT_EQ(sdk.banners.back()->requests.back().extra("npa"), std::optional<std::string>("1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoticeWithoutConsent,
                         ::testing::Values(NotThrough::WrongKey, NotThrough::Beside, NotThrough::Cancel),
                         [](const auto& i) {
                             return std::string(i.param == NotThrough::WrongKey ? "WrongKey"
                                                : i.param == NotThrough::Beside ? "Beside"
                                                                                : "Cancel");
                         });

// One button of the consent panel, who answers the check it may raise, and the ConsentSet value
// that must be stored in the end.
struct Choice {
    const char* button;
    bool grownUp;  // passes the grown-up check when asked
    int stored;
};
class ConsentChoice : public MainMenuTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(ConsentChoice, AdChoicesFromTheCorner) {
    acknowledged();
    load("mainmenu");
    settle();
    openCorner();
    // While the corner is open the buttons beneath it are off and exitcheck is false, which keeps
    // the exit dialog away. Both must be back once it is closed.
    EXPECT_FALSE(menuButtonsEnabled());
    EXPECT_FALSE(ExitDialog::exitcheck);
    GameObject* panel = at("Canvas/Corner/ConsentPanel");
    EXPECT_FALSE(panel->activeSelf());  // a choice is already stored

    tap(at("Canvas/Corner/AdChoices"));
    ASSERT_TRUE(panel->activeSelf());
    tap(at(std::string("Canvas/Corner/ConsentPanel/Box/") + GetParam().button));
    // Accept raises the check and Decline does not, so Cancel is tapped only if a check is really
    // up.
    if (GetParam().grownUp) passCheck();
    else if (check()->activeSelf()) tap(at("Canvas/GrownUpCheck/Box/Cancel"));
    EXPECT_FALSE(check()->activeSelf());
    // acknowledged() had stored 1, so the two rows that expect 0 show that declining, or failing
    // the check, withdraws a consent given earlier.
    EXPECT_TRUE(store.holds("ConsentSet", GetParam().stored));
    EXPECT_FALSE(panel->activeSelf());

    // The policy opens on top of the corner. Its OK leads back to the corner, not to the menu, so
    // the menu's buttons must still be off afterwards.
    tap(at("Canvas/Corner/Privacy"));
    EXPECT_TRUE(policy()->activeSelf());
    tap(at("Canvas/Corner/PrivacyPolicy/Panel/OK"));
    EXPECT_FALSE(policy()->activeSelf());
    EXPECT_TRUE(corner()->activeSelf());
    EXPECT_FALSE(menuButtonsEnabled());
    tap(at("Canvas/Corner/Close"));
    EXPECT_FALSE(corner()->activeSelf());
    EXPECT_TRUE(menuButtonsEnabled());
    EXPECT_TRUE(ExitDialog::exitcheck);
}

// Accept asks for the grown-up check; a failed one declines.
INSTANTIATE_TEST_SUITE_P(Cases, ConsentChoice,
                         ::testing::Values(Choice{"Accept", true, 1}, Choice{"Accept", false, 0},
                                           Choice{"Decline", false, 0}),
                         [](const auto& i) {
                             return test::caseName(i.param.button, i.param.grownUp ? "ByAGrownUp" : "ByAChild");
                         });

TEST_F(MainMenuTest, ConsentPanelAsksWhenNoChoiceIsStored) {
    // Only PRIVACY is set. With no ConsentSet key in the store, the panel opens along with the
    // corner, without a tap on AdChoices.
    store.setInt("PRIVACY", 1);
    load("mainmenu");
    openCorner();
    EXPECT_TRUE(at("Canvas/Corner/ConsentPanel")->activeSelf());
}

// ---- the grown-ups' corner

// A child at the shield: a wrong key, the red button or a tap beside the keys leaves the corner shut and the
// menu as it was.
class CornerWithoutTheCheck : public MainMenuTest, public ::testing::WithParamInterface<NotThrough> {};

TEST_P(CornerWithoutTheCheck, StaysShut) {
    acknowledged();
    load("mainmenu");
    settle();
    tap(at("privacybtn"));
    ASSERT_TRUE(check()->activeSelf());
    EXPECT_FALSE(corner()->activeSelf());
    EXPECT_FALSE(ExitDialog::exitcheck);  // no exit dialog over the check
    // Each way of not passing has to end the same: check gone, corner still shut, buttons and exit
    // dialog available again.
    switch (GetParam()) {
        case NotThrough::WrongKey: failCheck(); break;
        case NotThrough::Beside: w.tapScreen({30, 30}); break;
        case NotThrough::Cancel: tap(at("Canvas/GrownUpCheck/Box/Cancel")); break;
    }
    EXPECT_FALSE(check()->activeSelf());
    EXPECT_FALSE(corner()->activeSelf());
    EXPECT_TRUE(menuButtonsEnabled());
    EXPECT_TRUE(ExitDialog::exitcheck);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerWithoutTheCheck,
                         ::testing::Values(NotThrough::WrongKey, NotThrough::Beside, NotThrough::Cancel));

TEST_F(MainMenuTest, CornerSettingsAreStoredAndTakeEffect) {
    acknowledged();
    load("mainmenu");
    settle();
    openCorner();
    // Reads the text afresh on each call, as every tap below may change it.
    auto label = [&](const std::string& path) { return at("Canvas/Corner/" + path)->get<ui::Text>()->text; };
    EXPECT_EQ(label("Music/Value"), "100%");
    // One tap is a step of 25, so two bring the music from 100 to 50. The effects reach 0 after
    // four taps and the fifth must change nothing; one tap up then gives 25.
    tap(at("Canvas/Corner/Music/Down"));
    tap(at("Canvas/Corner/Music/Down"));
    for (int i = 0; i < 5; ++i) tap(at("Canvas/Corner/Effects/Down"));  // stops at 0
    tap(at("Canvas/Corner/Effects/Up"));
    EXPECT_EQ(label("Music/Value"), "50%");
    EXPECT_EQ(label("Effects/Value"), "25%");
    EXPECT_TRUE(store.holds("MusicVolume", 50));
    EXPECT_TRUE(store.holds("EffectsVolume", 25));
    // The stored percentage reaches the platform as a fraction, 50 becoming 0.5, without leaving
    // the corner.
    EXPECT_FLOAT_EQ(w.platform().channelVolume(SoundChannel::Music), 0.5f);
    EXPECT_FLOAT_EQ(w.platform().channelVolume(SoundChannel::Effects), 0.25f);

    // The switch is a ring that starts at Off. Four taps go once round and end at Off; the fifth,
    // after the loop, wraps to 15 minutes, and that is the value looked up in the store.
    const std::vector<std::string> breaks = {"15 min", "30 min", "45 min", "Off"};
    for (const std::string& b : breaks) {
        tap(at("Canvas/Corner/Break/Switch"));
        EXPECT_EQ(label("Break/Switch/Label"), b);
    }
    tap(at("Canvas/Corner/Break/Switch"));
    EXPECT_TRUE(store.holds("BreakMinutes", 15));
    tap(at("Canvas/Corner/Relaxed/Switch"));
    EXPECT_EQ(label("Relaxed/Switch/Label"), "On");
    EXPECT_TRUE(store.holds("Relaxed", 1));
    EXPECT_EQ(label("Checkout/Switch/Label"), "Calculator");
    tap(at("Canvas/Corner/Checkout/Switch"));
    EXPECT_EQ(label("Checkout/Switch/Label"), "Scanner");
    EXPECT_TRUE(store.holds("Checkout", 1));

    // English without a region pays in dollars until a grown-up picks; each pick is stored and the
    // checkout's notes are that money's from then on.
    EXPECT_EQ(label("Money/Label"), "$ Dollar");
    struct Pick {
        const char* label;
        int stored;
        const char* art;
    };
    // The button steps on from the money in force. Dollar comes from the language at first, with
    // nothing picked, so the first tap gives Euro; the third returns to Dollar, now stored as a
    // pick with the value 3.
    for (const Pick& p : {Pick{"€ Euro", 1, "counter/eur/5"}, Pick{"£ Pound", 2, "counter/gbp/5"},
                          Pick{"$ Dollar", 3, "counter/usd/5"}}) {
        tap(at("Canvas/Corner/Money"));
        EXPECT_EQ(label("Money/Label"), p.label);
        EXPECT_TRUE(store.holds("Currency", p.stored)) << p.label;
        EXPECT_EQ(scene_data::fillNameSlots("counter/{currency}/5"), p.art);
    }
}

// Start again: the check (the corner's was not enough), then a second yes; progress goes, settings stay.
TEST_F(MainMenuTest, StartAgainOnlyThroughTheCheckAndASecondYes) {
    // The report further down is derived from these values: 3 and 2 stars make "Stars: 5 of", and
    // level 5 reads as five levels open.
    const std::vector<std::pair<std::string, int>> progress = {
        {"level", 5},         {"level1star", 3},       {"level2star", 2},   {"Coins", 300},         {"RobotCount", 2},
        {"LollipopCount", 1}, {"CustomersServed", 12}, {"PricesTaken", 30}, {"PricesFirstTime", 21}};
    // PlayDay is set to the platform's present day so that the 600 seconds count as today's and
    // show up as "10 min". On any other day the count would start again.
    const std::vector<std::pair<std::string, int>> kept = {{"PRIVACY", 1},
                                                           {"ConsentSet", 1},
                                                           {"MusicVolume", 50},
                                                           {"Relaxed", 1},
                                                           {"Checkout", 1},
                                                           {"BreakMinutes", 30},
                                                           {"rated", 1},
                                                           {"PlayDay", w.platform().day},
                                                           {"PlaySecondsToday", 600},
                                                           {"Currency", 2}};
    for (const auto& [k, v] : progress) store.setInt(k, v);
    for (const auto& [k, v] : kept) store.setInt(k, v);
    // Run after each way of backing out, to show that neither a failed check nor a No has touched
    // the progress.
    auto unchanged = [&] {
        for (const auto& [k, v] : progress) EXPECT_TRUE(store.holds(k, v)) << k;
    };
    load("mainmenu");
    settle();
    openCorner();
    GameObject* confirm = at("Canvas/Corner/Confirm");
    const std::string report = at("Canvas/Corner/Progress")->get<ui::Text>()->text;
    EXPECT_NE(report.find("Levels open: 5 of"), std::string::npos) << report;
    EXPECT_NE(report.find("Stars: 5 of"), std::string::npos) << report;
    EXPECT_NE(report.find("Customers served: 12"), std::string::npos) << report;
    EXPECT_NE(report.find("Prices right first time: 21 of 30"), std::string::npos) << report;
    EXPECT_NE(report.find("Played today: 10 min"), std::string::npos) << report;

    tap(at("Canvas/Corner/StartAgain"));
    ASSERT_TRUE(check()->activeSelf());
    failCheck();
    EXPECT_FALSE(confirm->activeSelf());
    unchanged();

    tap(at("Canvas/Corner/StartAgain"));
    // Passing the check erases nothing yet; it only brings up the question, and No still leaves
    // everything in place.
    passCheck();
    ASSERT_TRUE(confirm->activeSelf());
    tap(at("Canvas/Corner/Confirm/Box/No"));
    EXPECT_FALSE(confirm->activeSelf());
    unchanged();

    tap(at("Canvas/Corner/StartAgain"));
    passCheck();
    tap(at("Canvas/Corner/Confirm/Box/Yes"));
    EXPECT_FALSE(confirm->activeSelf());
    // The fallback of -1 tells a key written as 0 from one that was removed: progress is set to
    // zero, not deleted.
    for (const auto& [k, v] : progress) EXPECT_EQ(store.getInt(k, -1), 0) << k;
    for (const auto& [k, v] : kept) EXPECT_TRUE(store.holds(k, v)) << k;
    EXPECT_NE(at("Canvas/Corner/Progress")->get<ui::Text>()->text.find("Levels open: 1 of"), std::string::npos);

    // A fresh start for the selection too: level 1 open, no stars.
    tap(at("Canvas/Corner/Close"));
    // The store holds level 0 after the reset, which the corner already reports as one level open.
    // Loading the selection turns it into a stored 1.
    load("selection");
    EXPECT_TRUE(store.holds("level", 1));
    EXPECT_EQ(litStars(levelButton(e, 1)), 0);
    EXPECT_TRUE(levelButton(e, 2)->child("Lock")->activeSelf());
}

// ---- the play-time reminder

TEST_F(MainMenuTest, BreakPageAfterTheChosenMinutesFreezesTheGameUntilAGrownUpDismissesIt) {
    acknowledged();
    // Fifteen minutes are 900 s of game time. The first stretch below is 870 s, too short; 31 s
    // more make 901 and the page must be up.
    store.setInt("BreakMinutes", 15);
    load("mainmenu");
    // This pointer serves until the menu is loaded again near the end; from there on the page is
    // looked up by path.
    GameObject* page = at("BreakCanvas/Break");
    constexpr float kStep = 0.5f;  // the reminder counts game time; half-second frames keep the test short
    w.seconds(14.5f * 60, kStep);
    EXPECT_FALSE(page->activeSelf());
    w.seconds(31, kStep);
    ASSERT_TRUE(page->activeSelf());
    EXPECT_EQ(e.modalRoot(), page);
    EXPECT_EQ(count("Time for a break: 15 minutes played today"), 1);
    EXPECT_NE(at("BreakCanvas/Break/Box/Body")->get<ui::Text>()->text.find("15 minutes today"), std::string::npos);

    // The game stands still under it, and the minutes with it; a child's taps change nothing.
    const double frozenAt = Time::time();
    // A minute of frames passes while game time stays exactly where it was, so this minute does
    // not count as played either.
    w.seconds(60, kStep);
    EXPECT_EQ(Time::time(), frozenAt);
    const auto said = w.platform().playedClips();
    EXPECT_EQ(std::count(said.begin(), said.end(), "voices/en#break"), 1) << "its line said once, as it opened";
    // OK does not close the page; it opens the check that belongs to the break canvas, which is
    // why its path is passed instead of the default one.
    tap(at("BreakCanvas/Break/Box/OK"));
    failCheck("BreakCanvas/Break/GrownUpCheck");
    EXPECT_TRUE(page->activeSelf());
    tap(at("BreakCanvas/Break/Box/OK"));
    passCheck("BreakCanvas/Break/GrownUpCheck");
    EXPECT_FALSE(page->activeSelf());
    // The modal root is let go only with the next frame after the page closes.
    w.frames(1);
    EXPECT_EQ(e.modalRoot(), nullptr);

    // The next one after as many minutes more; a new day starts the count again.
    w.seconds(14.5f * 60, kStep);
    // Counting goes on from the dismissal, so another 870 s are again just too few.
    EXPECT_FALSE(page->activeSelf());
    w.seconds(31, kStep);
    ASSERT_TRUE(page->activeSelf());
    tap(at("BreakCanvas/Break/Box/OK"));
    passCheck("BreakCanvas/Break/GrownUpCheck");
    load("mainmenu");  // the count is in the store once the scene goes
    // Two stretches of 901 s make 1802, just over the 1800 asked for. The frozen minute is not in
    // the sum.
    EXPECT_GE(store.getInt("PlaySecondsToday", 0), 30 * 60);
    EXPECT_GE(store.getInt("PlaySecondsWeek", 0), 30 * 60);
    w.platform().day += 1;
    w.seconds(60, kStep);
    EXPECT_FALSE(at("BreakCanvas/Break")->activeSelf());
    // Loading again writes the count to the store. Only the 60 s since the change of day may be in
    // it, with one second to spare for the frames run besides, while the week keeps both: 1802 +
    // 60 = 1862, over the 1860 asked for.
    load("mainmenu");
    EXPECT_LE(store.getInt("PlaySecondsToday", 0), 61);
    EXPECT_TRUE(store.holds("PlayDay", w.platform().day));
    EXPECT_GE(store.getInt("PlaySecondsWeek", 0), 31 * 60) << "the same week (a Wednesday, then a Thursday)";
}

// The menu's own ad service: started by the notice's OK with consent, it outlives the menu, and the first
// level start from the selection offers its loaded interstitial.
TEST_F(MainMenuTest, AcknowledgingStartsTheAdServiceForTheLevelStarts) {
    ads::ScriptedAdsSdk sdk;
    load("mainmenu");
    // On a first start the menu must not touch the SDK before the notice has been answered.
    EXPECT_EQ(sdk.starts, 0);
    tap(at("Canvas/start_Privacy/Panel/OK"));
    passCheck();
    EXPECT_EQ(sdk.starts, 1);
    EXPECT_TRUE(sdk.mediationConsent);
    sdk.completeStart();
    w.frames(1);
    // Completing the start makes the service request exactly one interstitial. It has to finish
    // loading before a level start can offer it.
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    sdk.interstitials.back()->loadSucceeds();
    w.frames(1);

    load("selection");
    tap(levelButton(e, 1));
    w.seconds(3.5f);
    // realShopFloor is false here, so the shop is only recorded as asked for and comes up empty.
    ASSERT_TRUE(asked("shopping"));
    // front() is the interstitial loaded above, whatever the service may have requested since.
    EXPECT_EQ(sdk.interstitials.front()->shows, 1);
}

// ---- the rate-us box's store page, behind the same check

class RateUsLink : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RateUsLink, OnlyAGrownUpLeavesForTheStorePage) {
    const bool grownUp = GetParam();
    // Has to be set before load(), otherwise the shop comes up empty and has no rate-us box.
    realShopFloor = true;
    // These statics describe the level to be played. The test goes straight to the shop without
    // the selection, so it fills them in itself.
    selectionmain::numberOfCharacterApears = 2;
    selectionmain::numberOfItemsUsedForDrag = 1;
    selectionmain::selectedLevelNumber = 1;
    selectionmain::selectedTimeForThisLevel = 120;
    load("shopping");
    at("Canvas/RateUsBox")->setActive(true);
    w.frames(1);
    tap(at("Canvas/RateUsBox/YesButton"));
    GameObject* check = at("Canvas/GrownUpCheck");
    ASSERT_TRUE(check->activeSelf());
    // The tap alone must neither open the store page nor count as rated; both wait for the check.
    EXPECT_TRUE(w.platform().openedUrls.empty());
    EXPECT_FALSE(store.hasKey("rated"));

    if (grownUp) passCheck();
    else tap(at("Canvas/GrownUpCheck/Box/Cancel"));
    EXPECT_FALSE(check->activeSelf());
    EXPECT_FALSE(at("Canvas/RateUsBox")->activeSelf());
    // The way on to the next level opens with either answer. Only the stored rating and the opened
    // page depend on who answered.
    EXPECT_TRUE(at("Canvas/NextButton")->activeSelf());
    EXPECT_EQ(store.hasKey("rated"), grownUp);
    EXPECT_EQ(w.platform().openedUrls,
              grownUp ? std::vector<std::string>{"market://details?id=" + std::string(build::storeId)}
                      : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, RateUsLink, ::testing::Bool(), test::YesNo("GrownUp", "Child"));

// The main menu's ad service and the shop floor's rate-us box, from the real scene files, name the same store id.
TEST_F(MenuTest, TheRateUsLinkCarriesTheIdTheAdServiceLogs) {
    load("mainmenu");
    const std::string prefix = "Package Name IS :";
    std::string logged;
    // rfind with position 0 matches only at the start of the line. If several lines match, the
    // last one counts.
    for (const auto& line : w.log().lines)
        if (line.rfind(prefix, 0) == 0) logged = line.substr(prefix.size());
    // Without this stop an empty id would go into the comparison below, far from the real cause.
    ASSERT_FALSE(logged.empty()) << "the ad service logged no package name";

    realShopFloor = true;
    load("shopping");
    at("Canvas/RateUsBox")->setActive(true);
    w.frames(1);
    tap(at("Canvas/RateUsBox/YesButton"));
    passCheck();
    ASSERT_FALSE(w.platform().openedUrls.empty()) << "the yes button opened nothing";
    EXPECT_EQ(w.platform().openedUrls.back(), "market://details?id=" + logged);
}

// ---- exit dialog

TEST_F(MainMenuTest, ExitDialogBackNoBack) {
    acknowledged();
    load("mainmenu");
    settle();
    EXPECT_NEAR(dialog()->position().x, ExitDialog::kHidden.x, 1e-4f);
    struct Step {
        bool back;  // else: the dialog's no button
        Vec3 rest;
        bool buttons;
    };
    // Back shows the dialog, No hides it, back shows it again, and a further back leaves it
    // standing: the key only opens and never toggles. The buttons must be off whenever the dialog
    // is shown.
    for (const Step& s : {Step{true, ExitDialog::kShown, false}, Step{false, ExitDialog::kHidden, true},
                          Step{true, ExitDialog::kShown, false}, Step{true, ExitDialog::kShown, false}}) {
        if (s.back) back();
        else tap(at("ExitCanvas/ExitDialog/Box/No"));
        // Gives the slide time to finish, since the resting place is compared to within 1e-4.
        w.seconds(0.35f);
        const Vec3 p = dialog()->position();
        EXPECT_NEAR(p.x, s.rest.x, 1e-4f);
        EXPECT_NEAR(p.y, s.rest.y, 1e-4f);
        EXPECT_EQ(menuButtonsEnabled(), s.buttons);
    }
    // Three presses of the back key have not quit the game; only Yes may.
    EXPECT_FALSE(w.platform().quitAsked);
    tap(at("ExitCanvas/ExitDialog/Box/Yes"));
    EXPECT_TRUE(w.platform().quitAsked);
}

class BackUnderPanel : public MainMenuTest, public ::testing::WithParamInterface<bool> {};

// With the first-start notice (true) or the grown-ups' corner (false) up, the back key opens nothing.
TEST_P(BackUnderPanel, BackKeyIgnored) {
    const bool firstStart = GetParam();
    if (!firstStart) acknowledged();
    load("mainmenu");
    settle();
    if (!firstStart) openCorner();
    back();
    w.seconds(0.35f);
    EXPECT_NEAR(dialog()->position().x, ExitDialog::kHidden.x, 1e-4f);

    // Once the panel is gone the same key must work, which shows that it was the panel that held
    // it back. Cancelling the check is enough to close the notice, as it acknowledges without
    // consent.
    if (firstStart) {
        tap(at("Canvas/start_Privacy/Panel/OK"));
        tap(at("Canvas/GrownUpCheck/Box/Cancel"));
    } else {
        tap(at("Canvas/Corner/Close"));
    }
    back();
    w.seconds(0.35f);
    EXPECT_NEAR(dialog()->position().x, 0.f, 1e-4f);
}

// The first name belongs to true, the first-start notice; PolicyPanel is the case with the corner
// open.
INSTANTIATE_TEST_SUITE_P(Cases, BackUnderPanel, ::testing::Bool(), test::YesNo("FirstStartNotice", "PolicyPanel"));

}  // namespace
}  // namespace mm
