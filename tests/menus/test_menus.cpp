// The menus on their real scene files: level buttons, the loading bar and the interstitials' pacing.
#include "MenuTest.h"

namespace mm {
namespace {

// ---- level selection

TEST_F(MenuTest, FreshStoreOpensLevelOneOnly) {
    load("selection");
    // The test stored nothing, so this 1 was written by the scene as it started.
    EXPECT_EQ(store.getInt("level"), 1);
    GameObject* one = levelButton(e, 1);
    GameObject* two = levelButton(e, 2);
    // An open level shows in three places that must agree: the lock is hidden, and the button and
    // its animator are enabled. Level 2 has all three the other way round.
    EXPECT_FALSE(one->child("Lock")->activeSelf());
    EXPECT_TRUE(one->get<ui::Button>()->enabled());
    EXPECT_TRUE(one->get<Animator>()->enabled());
    EXPECT_TRUE(two->child("Lock")->activeSelf());
    EXPECT_FALSE(two->get<ui::Button>()->enabled());
    EXPECT_FALSE(two->get<Animator>()->enabled());
    EXPECT_EQ(count("levelstars0"), 1);  // written for open buttons only
}

struct StoredProgress {
    // The highest open level: 3 opens levels 1 to 3 and leaves the fourth locked.
    int level;
    std::vector<int> stars;  // stored stars of levels 1, 2, ...
    std::vector<int> lit;    // star marks lit on buttons 1, 2, ...
    std::vector<bool> open;
    int starLines;  // one "levelstars" line per open button in the scene
};

class StarsFromStore : public MenuTest, public ::testing::WithParamInterface<StoredProgress> {};

TEST_P(StarsFromStore, LocksAndStarMarks) {
    const auto& p = GetParam();
    store.setInt("level", p.level);
    // Index 0 is level 1, so the first entry goes under "level1star".
    for (std::size_t i = 0; i < p.stars.size(); ++i) store.setInt("level" + std::to_string(i + 1) + "star", p.stars[i]);
    load("selection");
    // Looks only at as many buttons as the row lists. The last row lists four with three stored
    // star counts: button 4 is open but has no key, and counts as 0 stars.
    for (std::size_t i = 0; i < p.lit.size(); ++i) {
        GameObject* b = levelButton(e, int(i) + 1);
        SCOPED_TRACE(b->path());
        EXPECT_EQ(litStars(b), p.lit[i]);
        EXPECT_EQ(b->child("Lock")->activeSelf(), !p.open[i]);
        EXPECT_EQ(b->get<ui::Button>()->enabled(), bool(p.open[i]));
    }
    int lines = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this tests
    // for the prefix whatever star number follows.
    for (const auto& l : w.log().lines) lines += l.rfind("levelstars", 0) == 0;
    EXPECT_EQ(lines, p.starLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarsFromStore,
                         ::testing::Values(
                             // stars stored for a locked level stay dark
                             StoredProgress{1, {2, 3}, {2, 0, 0}, {true, false, false}, 1},
                             StoredProgress{3, {3, 1, 0}, {3, 1, 0, 0}, {true, true, true, false}, 3},
                             StoredProgress{12, {1, 2, 3}, {1, 2, 3, 0}, {true, true, true, true}, 12}),
                         [](const auto& i) {
                             return test::caseName("Level", i.param.level, "Of", i.param.stars.size(), "Stored");
                         });

// Every button of the real scene stands for its row of the table: values, star key, click argument, label.
TEST_F(MenuTest, EveryButtonTakesItsRowOfTheLevelTable) {
    load("selection");
    const auto& rows = LevelTable::levels();
    ASSERT_GE(rows.size(), 36u);
    for (const LevelInfo& row : rows) {
        GameObject* b = levelButton(e, row.level);
        ASSERT_NE(b, nullptr) << "no button for level " << row.level;
        // A button takes its row when its page is first shown.
        if (!b->activeInHierarchy()) {
            tap(at("Canvas/NextPage"));
            w.frames(1);
        }
        ASSERT_TRUE(b->activeInHierarchy()) << b->path();
        const auto* logic = b->get<Buttonlogic>();
        SCOPED_TRACE(b->path());
        EXPECT_EQ(logic->levelNumber, row.level);
        EXPECT_EQ(logic->unlockMeAt, row.unlockAt);
        EXPECT_EQ(logic->characterInScene, row.customers);
        EXPECT_EQ(logic->NoOfitemsToDragInScene, row.items);
        EXPECT_EQ(logic->playingTimeInScene, row.seconds);
        EXPECT_EQ(logic->UnlockStarKeyValueName, "level" + std::to_string(row.level) + "star");
        const auto& click = b->get<ui::Button>()->onClick;
        ASSERT_EQ(click.size(), 1u);
        EXPECT_EQ(click[0].method, "levelBtn");
        EXPECT_EQ(std::get<int>(click[0].arg), row.level);
        EXPECT_EQ(b->child("Number")->get<ui::Text>()->text, std::to_string(row.level));
    }
}

// A value the scene sets wins over the table; a level the table lacks keeps its button locked.
TEST_F(MenuTest, SceneValuesWinAndUnknownLevelsStayLocked) {
    // High enough to open level 2, whose button starts disabled and must end up enabled.
    store.setInt("level", 50);
    // Builds what the script works with: a disabled button and a child named Lock. The script
    // fills in missing values in the first frame, so the caller can still set its own through the
    // returned pointer.
    auto button = [&](const std::string& name, int level) {
        GameObject* b = e.createObject(name);
        b->add<ui::Button>()->setEnabled(false);
        e.createObject("Lock", b);
        auto* logic = b->add<Buttonlogic>();
        logic->levelNumber = level;
        return logic;
    };
    Buttonlogic* tuned = button("Tuned", 2);
    // These two are set ahead of the first frame and must survive it. Customers and unlock level
    // are left alone, so they come from the table's row for level 2.
    tuned->playingTimeInScene = 99;
    tuned->UnlockStarKeyValueName = "bonusstar";
    Buttonlogic* unknown = button("Unknown", 99);
    w.frames(1);

    const LevelInfo row = *LevelTable::find(2);
    EXPECT_EQ(tuned->playingTimeInScene, 99);
    EXPECT_EQ(tuned->UnlockStarKeyValueName, "bonusstar");
    EXPECT_EQ(tuned->characterInScene, row.customers);
    EXPECT_EQ(tuned->unlockMeAt, row.unlockAt);
    EXPECT_TRUE(tuned->gameObject()->get<ui::Button>()->enabled());

    EXPECT_TRUE(w.log().contains("level 99 is not in the level table"));
    // With no row to take a value from, the unlock level keeps its unset mark, and the button
    // stays disabled although the stored level is 50.
    EXPECT_EQ(unknown->unlockMeAt, Buttonlogic::kUnset);
    EXPECT_FALSE(unknown->gameObject()->get<ui::Button>()->enabled());
    EXPECT_TRUE(unknown->gameObject()->child("Lock")->activeSelf());
}

// Twelve levels a page: the screen opens on the page of the highest open level, the arrows turn it and hide at
// either end, and a page's buttons show their own locks and stars.
TEST_F(MenuTest, LevelsArePagedByTwelve) {
    store.setInt("level", 14);
    store.setInt("level13star", 2);
    store.setInt("level2star", 3);
    load("selection");
    auto shown = [&](int n) { return levelButton(e, n)->activeInHierarchy(); };
    auto open = [&](int n) { return levelButton(e, n)->get<ui::Button>()->enabled(); };
    auto arrows = [&] {
        return std::pair{at("Canvas/PreviousPage")->activeInHierarchy(), at("Canvas/NextPage")->activeInHierarchy()};
    };
    EXPECT_FALSE(shown(12));
    EXPECT_TRUE(shown(13) && shown(24));
    EXPECT_FALSE(shown(25));
    EXPECT_TRUE(open(13) && open(14));
    EXPECT_FALSE(open(15));
    EXPECT_EQ(litStars(levelButton(e, 13)), 2);
    EXPECT_EQ(arrows(), std::pair(true, true));

    tap(at("Canvas/NextPage"));
    w.frames(1);
    EXPECT_TRUE(shown(25) && shown(36));
    EXPECT_FALSE(shown(24));
    EXPECT_FALSE(open(25));
    EXPECT_EQ(arrows(), std::pair(true, false));

    tap(at("Canvas/PreviousPage"));
    w.frames(1);
    tap(at("Canvas/PreviousPage"));
    w.frames(1);
    EXPECT_TRUE(shown(1) && shown(12));
    EXPECT_TRUE(open(12));
    EXPECT_EQ(litStars(levelButton(e, 2)), 3);
    EXPECT_EQ(arrows(), std::pair(false, true));

    // Once a level is chosen, the page stays as it is.
    tap(levelButton(e, 12));
    EXPECT_FALSE(at("Canvas/NextPage")->get<ui::Button>()->enabled());
}

TEST_F(MenuTest, PressingALevelFillsTheParametersAndDisablesEveryButton) {
    store.setInt("level", 3);
    load("selection");
    tap(levelButton(e, 2));

    const LevelInfo row = *LevelTable::find(2);
    // The shop floor is told what to play only through these process-wide values, so they must be
    // filled before the scene changes.
    EXPECT_EQ(selectionmain::numberOfCharacterApears, row.customers);
    EXPECT_EQ(selectionmain::numberOfItemsUsedForDrag, row.items);
    EXPECT_EQ(selectionmain::selectedTimeForThisLevel, row.seconds);
    EXPECT_EQ(selectionmain::selectedLevelNumber, 2);
    EXPECT_EQ(count("time for level" + std::to_string(row.seconds)), 1);
    // The pressed button is also made non-interactable, on top of the enabled flag that goes off
    // for every active button.
    EXPECT_FALSE(levelButton(e, 2)->get<ui::Button>()->interactable);
    EXPECT_TRUE(at("Canvas/Loading")->activeSelf());
    EXPECT_TRUE(at("Selection")->get<selectionmain>()->isok);
    const auto clips = w.platform().playedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "btn1sound"), clips.end());
    e.forEachObject([](GameObject& o) {
        // Buttons on hidden objects are left out, since they can't be tapped.
        if (auto* b = o.get<ui::Button>(); b && o.activeInHierarchy()) {
            EXPECT_FALSE(b->enabled()) << o.path();
        }
    });

    tap(levelButton(e, 1));  // a second level can't be chosen while the bar fills
    EXPECT_EQ(selectionmain::selectedLevelNumber, 2);
    EXPECT_EQ(count("time for level" + std::to_string(LevelTable::find(1)->seconds)), 0);
}

TEST_F(MenuTest, BarFillsInAboutThreeSecondsThenTheShopFloorLoads) {
    load("selection");
    auto* bar = at("Canvas/Loading/Bar/fill")->get<ui::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    tap(levelButton(e, 1));  // the click's frame and the release frame already fill
    int frames = 2;
    // The limit of 1000 frames ends the loop if the scene is never asked for; the assertion behind
    // it then fails.
    while (!asked("shopping") && frames < 1000) {
        w.frames(1);
        ++frames;
        if (frames == 60) {
            // After 60 frames, one second, the bar should stand at about 0.3.
            EXPECT_NEAR(bar->fillAmount, 60 * kDt * selectionmain::kFillPerSecond, 0.01f);
        }
    }
    ASSERT_TRUE(asked("shopping"));
    // Full at 1 / 0.3 s; the shop floor is asked for in the frame after the bar passed full.
    EXPECT_GE(frames * kDt, 1 / selectionmain::kFillPerSecond);
    // 1 / 0.3 is about 3.33 s, or 200 frames. Four frames of room cover the extra frame after the
    // bar is full and the rounding of the summed steps.
    EXPECT_LE(frames * kDt, 1 / selectionmain::kFillPerSecond + 4 * kDt);
    EXPECT_EQ(e.sceneName(), "shopping") << "the selection, and its filling bar, are gone";
}

struct Pacing {
    int before, after;
};
class InterstitialPacing : public MenuTest, public ::testing::WithParamInterface<Pacing> {};

// No ad service here: an offered interstitial changes nothing, a skipped one counts the level start.
TEST_P(InterstitialPacing, EveryFourthStartSkipsTheAd) {
    load("selection");
    // The count belongs to a process-wide object, so it is set after the load and right before the
    // call that reads it.
    GameManager::Instance().AdsCount = GetParam().before;
    at("Selection")->get<selectionmain>()->ShowAdNo();
    EXPECT_EQ(GameManager::Instance().AdsCount, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialPacing,
                         ::testing::Values(Pacing{1, 1}, Pacing{3, 3}, Pacing{4, 5}, Pacing{8, 9}, Pacing{-4, -3},
                                           Pacing{-1, -1}),
                         [](const auto& i) { return test::caseName("From", i.param.before, "To", i.param.after); });

class SelectionBack : public MenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelectionBack, BackKeyReturnsToTheMainMenuEvenWhileLoading) {
    const bool loading = GetParam();
    load("selection");
    // The tap starts the bar and disables the scene's buttons; the back key has to work without
    // them.
    if (loading) tap(levelButton(e, 1));
    back();
    EXPECT_TRUE(asked("mainmenu"));
    // One log line means that one key press started one scene change.
    EXPECT_EQ(count("mainmenu"), 1);
    EXPECT_EQ(e.sceneName(), "mainmenu");
    EXPECT_EQ(selectionmain::selectedLevelNumber, loading ? 1 : -1);  // copied values stay
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionBack, ::testing::Bool(), test::YesNo("WhileLoading", "Idle"));

TEST_F(MenuTest, BackButtonReturnsToTheMainMenu) {
    load("selection");
    tap(at("Canvas/BackButton"));
    EXPECT_EQ(e.sceneName(), "mainmenu");
}

}  // namespace
}  // namespace mm
