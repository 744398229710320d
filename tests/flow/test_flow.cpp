// The play state machine, its pages, stored progress and the in-game buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "flow/LevelTable.h"

#include <filesystem>

#include "menus/ExitDialog.h"
#include "platform/scene_data/SceneData.h"
#include "support/CaseName.h"
#include "support/PlayFixture.h"

namespace mm {
namespace {

// Drives the play state machine and its buttons on pages built by a shared fixture, and checks the
// labels, page scales, stored values, played clips and log lines that follow. Changing the state
// through GamePlay::GameStates starts the page routines, so tests step frames up to the exact
// moment a page opens; writing GamePlay::gameStates directly sets the state alone. State, level
// choice and shopping results are static, and the first test pins the values that the engine's
// reset gives them. The rest covers purchases, the sound switch across scenes, star grading and
// the messages for a faulty level file.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override { f.buildFlow(); }
    test::PlayFixture f;
    std::string label(GameObject* page, const char* name) { return page->findInChildren(name)->get<ui::Text>()->text; }
    std::string count(const std::string& button) {
        return f.startingPage->child(button + "/Count")->get<ui::Text>()->text;
    }
};

// Every value that lives across scenes goes back to its fresh-process value with the engine's reset.
TEST_F(FlowTest, EngineResetFreshensEveryProcessWideValue) {
    // Each value is first set to something other than its fresh one, so that a value left out of
    // the reset is noticed. The first argument is the number of customers, the last the level
    // number.
    test::PlayFixture::level(4, 2, 90, 7);
    GamePlay::gameStates = GameState::Win;
    UIFunctions::previousGameSate = GameState::Pause;
    ShoppingScene::arrayOfCharacterNumberUsed = {1, 2};
    ShoppingScene::arrayOfItemsOfCharacter = {{"apple"}};
    ShoppingScene::numberOfStarsEarned = 3;
    GameManager::Instance().counter = 5;
    // Its fresh value is true, so false is the one that shows a change.
    GameManager::Ads_Intialize = false;
    ExitDialog::exitcheck = true;
    Engine::get().reset();
    // -1 stands for "not chosen"; zero would look like a real choice.
    EXPECT_EQ(selectionmain::numberOfCharacterApears, -1);
    EXPECT_EQ(selectionmain::numberOfItemsUsedForDrag, -1);
    EXPECT_EQ(selectionmain::selectedLevelNumber, -1);
    EXPECT_EQ(selectionmain::selectedTimeForThisLevel, -1);
    EXPECT_EQ(GamePlay::gameStates, GameState::Start);
    EXPECT_EQ(UIFunctions::previousGameSate, GameState::Start);
    EXPECT_TRUE(ShoppingScene::arrayOfCharacterNumberUsed.empty());
    EXPECT_TRUE(ShoppingScene::arrayOfItemsOfCharacter.empty());
    EXPECT_EQ(ShoppingScene::numberOfStarsEarned, 0);
    EXPECT_EQ(GameManager::Instance().counter, 0);
    EXPECT_TRUE(GameManager::Ads_Intialize);
    EXPECT_FALSE(ExitDialog::exitcheck);
}

TEST_F(FlowTest, StartShowsTheStartPageOnTheNextFrame) {
    test::PlayFixture::level(4, 2, 90, 7);
    // Lets the objects start before the state is changed; the tests below do the same.
    f.world.frames(1);
    GamePlay::GameStates(GameState::Start);
    EXPECT_TRUE(f.world.log().contains("------------- Game is in the starting state ---------------"));
    // The log line comes at once, but the page is filled and opened by a routine that first runs
    // on the next frame.
    EXPECT_EQ(f.startingPage->localScale().x, 0.f);
    f.world.frames(1);  // resumes after its wait of 0
    EXPECT_EQ(label(f.startingPage, "CustomerCountText"), "4");
    EXPECT_EQ(label(f.startingPage, "LevelCountText"), "7");
    // The page grows from scale 0 to 1, and half a second is enough for it to arrive.
    f.world.seconds(0.5f);
    EXPECT_FLOAT_EQ(f.startingPage->localScale().x, 1.f);
}

TEST_F(FlowTest, StartPageShowsWhatThePlayerOwnsFromTheStart) {
    // Stored before the first frame, with different numbers, so a label that reads the wrong key
    // shows up.
    f.store.setInt("RobotCount", 5);
    f.store.setInt("LollipopCount", 2);
    f.store.setInt("Coins", 240);
    f.world.frames(1);
    GamePlay::GameStates(GameState::Start);
    f.world.frames(1);
    EXPECT_EQ(count("RobotBuyingButton"), "5");
    EXPECT_EQ(count("LollipopBuyingButton"), "2");
    EXPECT_EQ(label(f.startingPage, "CoinsText"), "240");
    // The labels must follow the purchase at once, with no frame in between: 240 - 100 = 140
    // coins, and one robot more, while the lollipops stay at 2.
    f.ui->BuyRobotPowerButton(100);
    EXPECT_EQ(count("RobotBuyingButton"), "6");
    EXPECT_EQ(count("LollipopBuyingButton"), "2");
    EXPECT_EQ(label(f.startingPage, "CoinsText"), "140") << "what the purchase cost";
}

// These two states only change the value, so nothing may be left waiting in the routine list.
// Called without an argument, GameStates returns the current state.
TEST_F(FlowTest, PlayingAndPauseStartNoRoutine) {
    f.world.frames(1);
    GamePlay::GameStates(GameState::Playing);
    GamePlay::GameStates(GameState::Pause);
    EXPECT_EQ(f.e.routines().routineCount(), 0u);
    EXPECT_EQ(GamePlay::GameStates(), GameState::Pause);
}

// No level has been set, so the label shows the static's fresh value as it is.
TEST_F(FlowTest, LevelsNotChosenShowMinusOne) {
    f.world.frames(1);
    GamePlay::GameStates(GameState::Start);
    f.world.frames(2);
    EXPECT_EQ(label(f.startingPage, "CustomerCountText"), "-1");
}

TEST_F(FlowTest, LosingPageAfterAFullSecondWithTryAgain) {
    test::PlayFixture::level(1, 2, 60, 3);
    f.world.frames(1);
    GamePlay::GameStates(GameState::ShoppingLose);
    // 59 frames are 0.983 s, still silent; frame 60 completes the second. Splitting the wait this
    // way catches a page that opens even one frame early.
    f.world.frames(59);
    EXPECT_TRUE(f.world.platform().playedClips().empty());
    f.world.frames(1);
    // The page's own words after the "Try again" (a one-shot is over at once without a device).
    EXPECT_EQ(f.world.platform().playedClips(), (std::vector<std::string>{"tryagain", "voices/en#lose"}));
    EXPECT_EQ(label(f.losingPage, "LevelCountText"), "3");
    f.world.seconds(0.5f);
    EXPECT_FLOAT_EQ(f.losingPage->localScale().x, 1.f);
    // Losing must not write progress: the key is not even created.
    EXPECT_FALSE(f.store.hasKey("level"));
}

// A page's line waits for the sound that opens the same moment ("Let's play!" as the start page opens), then is
// said once; the winning page's at once.
TEST_F(FlowTest, PagesSayTheirLineOnceAsTheyOpen) {
    auto* letsplay = GameObject::Find("letsplay")->get<AudioSource>();
    // Looping keeps the source playing until stop is called, so the test decides when the page's
    // line may begin.
    letsplay->loop = true;  // heard until stopped
    f.world.frames(1);
    letsplay->play();
    GamePlay::GameStates(GameState::Start);
    // The page is open by now, yet its line is held back while the other sound is still playing.
    f.world.frames(10);
    EXPECT_EQ(f.world.platform().playedClips(), std::vector<std::string>{"letsplay"});
    letsplay->stop();
    f.world.frames(10);
    EXPECT_EQ(f.world.platform().playedClips(), (std::vector<std::string>{"letsplay", "voices/en#start"}));
    GamePlay::GameStates(GameState::Win);
    f.world.seconds(1);
    EXPECT_EQ(f.world.platform().playedClips().back(), "voices/en#win");
    // Three clips in all: the looped sound and one line from each page. A repeated line would make
    // it four.
    EXPECT_EQ(f.world.platform().playedClips().size(), 3u);
}

struct WinCase {
    // storedStars of -1 means that no record exists and the key is left out; storedLevel is the
    // highest open level, kept under "level".
    int level, stars, storedStars, storedLevel;
    // What the store must hold afterwards, whether it was written or left alone.
    int wantStars, wantLevel;
    // The line about the level is logged only when a new level is stored.
    bool logsLevel;
};

class WinStorage : public FlowTest, public ::testing::WithParamInterface<WinCase> {};

// Stars are replaced only by a better result, and the open level rises by one only when the level
// won is not below it: winning 5 with 5 open gives 6, winning 2 with 5 open changes nothing, and
// winning 1 with 0 stored gives 1, not 2.
TEST_P(WinStorage, StarsAndNextLevelOnlyWhenBetter) {
    const WinCase c = GetParam();
    test::PlayFixture::level(2, 2, 60, c.level);
    ShoppingScene::numberOfStarsEarned = c.stars;
    const std::string key = "level" + std::to_string(c.level) + "star";
    if (c.storedStars >= 0) f.store.setInt(key, c.storedStars);
    f.store.setInt("level", c.storedLevel);
    f.world.frames(1);
    GamePlay::GameStates(GameState::Win);
    // Five frames are 0.083 s, short of the 0.1 s wait; the sixth reaches it, and storing, labels
    // and stars are checked from that frame on.
    f.world.frames(5);
    EXPECT_FALSE(f.store.hasKey("x"));
    EXPECT_EQ(f.winningPage->localScale().x, 0.f) << "not before 0.1 s";
    f.world.frames(1);
    EXPECT_EQ(f.store.getInt(key), c.wantStars);
    EXPECT_EQ(f.store.getInt("level"), c.wantLevel);
    EXPECT_EQ(f.world.log().contains("Players Pref level value" + std::to_string(c.wantLevel)), c.logsLevel);
    // Stars light from the left: with two earned, 0 and 1 are lit and 2 is dark.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.winningPage->child("Star (" + std::to_string(i) + ")/lit")->activeSelf(), i < c.stars) << i;
    EXPECT_EQ(label(f.winningPage, "LevelCountText"), std::to_string(c.level));
}

INSTANTIATE_TEST_SUITE_P(Cases, WinStorage,
                         ::testing::Values(WinCase{5, 2, -1, 5, 2, 6, true},   // the highest open level: opens the next
                                           WinCase{2, 2, 3, 5, 3, 5, false},   // fewer stars, older level: nothing
                                           WinCase{2, 3, 1, 5, 3, 5, false},   // more stars are stored
                                           WinCase{1, 0, -1, 0, 0, 1, true}),  // no stars lit
                         [](const auto& i) {
                             // The name carries the stored values too, because gtest needs the
                             // names within a suite to be unique.
                             const WinCase& c = i.param;
                             return test::caseName("Level", c.level, "Stars", c.stars, "OverStored", c.storedStars,
                                                   "Open", c.storedLevel);
                         });

// The first win raises the open level from 4 to 5. The second finds level 4 below that, so
// replaying a won level cannot open one more each time.
TEST_F(FlowTest, SecondWinRepeatsThePageButStoresNothingMore) {
    test::PlayFixture::level(2, 2, 60, 4);
    ShoppingScene::numberOfStarsEarned = 2;
    f.store.setInt("level", 4);
    f.world.frames(1);
    GamePlay::GameStates(GameState::Win);
    f.world.frames(10);
    GamePlay::GameStates(GameState::Win);
    f.world.frames(10);
    EXPECT_EQ(f.store.getInt("level"), 5);
    EXPECT_EQ(f.store.getInt("level4star"), 2);
}

TEST_F(FlowTest, PauseOnlyWhilePlayingAndResumeRestores) {
    f.world.frames(1);
    for (GameState s : {GameState::Start, GameState::Pause, GameState::Win, GameState::ShoppingLose}) {
        // Written directly, not through GameStates, so no page routine starts and the button is
        // tested on the bare state.
        GamePlay::gameStates = s;
        f.ui->pauseGameButton();
        EXPECT_EQ(GamePlay::gameStates, s);
    }
    // Time for a wrongly opened pause page to show itself.
    f.world.seconds(1);
    EXPECT_EQ(f.pausePage->localScale().x, 0.f);
    GamePlay::gameStates = GameState::Playing;
    f.ui->pauseGameButton();
    // A second press while paused must be ignored, and must not disturb the state to return to:
    // resume still has to lead to Playing.
    f.ui->pauseGameButton();
    EXPECT_EQ(GamePlay::gameStates, GameState::Pause);
    f.world.seconds(0.5f);
    EXPECT_FLOAT_EQ(f.pausePage->localScale().x, 1.f);
    f.ui->resumeGameButton();
    EXPECT_EQ(GamePlay::gameStates, GameState::Playing);
    // Closing takes time as well, so the state is back before the page is gone.
    f.world.seconds(0.5f);
    EXPECT_FLOAT_EQ(f.pausePage->localScale().x, 0.f);
}

TEST_F(FlowTest, LeavingTheGamePausesItAsThePauseButton) {
    f.world.frames(1);
    GamePlay::gameStates = GameState::Playing;
    // The platform's pause signal has to take the same way as the button, including the page that
    // opens.
    Engine::get().applicationPause(true);
    EXPECT_EQ(GamePlay::gameStates, GameState::Pause);
    f.world.seconds(0.5f);
    EXPECT_FLOAT_EQ(f.pausePage->localScale().x, 1.f);
    // Coming back leaves the pause page for the player to close; resume goes back to playing.
    Engine::get().applicationPause(false);
    f.world.seconds(0.5f);
    EXPECT_EQ(GamePlay::gameStates, GameState::Pause);
    f.ui->resumeGameButton();
    EXPECT_EQ(GamePlay::gameStates, GameState::Playing);
    // Outside play it does nothing, as the button does.
    GamePlay::gameStates = GameState::Win;
    Engine::get().applicationPause(true);
    EXPECT_EQ(GamePlay::gameStates, GameState::Win);
}

struct BuyCase {
    // Both in coins; the two cases lie on either side of the limit, 150 and 149 for a price of
    // 150.
    int coins, price;
    bool bought;
};

class PowerUpPurchase : public FlowTest, public ::testing::WithParamInterface<BuyCase> {};

// Two purchases are tried at the same price. With exactly 150 coins the first leaves 0 and the
// second is refused, so one run checks both outcomes; with 149 both are refused.
TEST_P(PowerUpPurchase, ExactPriceBuysOneCoinShortDoesNot) {
    const BuyCase c = GetParam();
    f.store.setInt("Coins", c.coins);
    f.world.frames(1);
    f.ui->BuyRobotPowerButton(c.price);
    f.ui->BuyLollipopoPowerButton(c.price);
    if (c.bought) {
        EXPECT_EQ(f.store.getInt("Coins"), c.coins - c.price);
        EXPECT_EQ(f.store.getInt("RobotCount"), 1);
        EXPECT_EQ(f.startingPage->child("RobotBuyingButton/Count")->get<ui::Text>()->text, "1")
            << "the label on the button's first child";
        EXPECT_TRUE(f.world.log().contains("Not has sufficient amount to buy the product")) << "the second one";
    } else {
        EXPECT_EQ(f.store.getInt("Coins"), c.coins);
        EXPECT_FALSE(f.store.hasKey("RobotCount"));
        // The whole log is compared, so each refusal must give its line once and nothing else may
        // be logged.
        EXPECT_EQ(f.world.log().lines, (std::vector<std::string>{"Not has sufficient amount to buy the product",
                                                                 "Not has sufficient amount to buy the product"}));
    }
    // Holds for a purchase as well as for a refusal.
    EXPECT_TRUE(f.world.platform().playedClips().empty()) << "no click sound";
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerUpPurchase, ::testing::Values(BuyCase{150, 150, true}, BuyCase{149, 150, false}),
                         [](const auto& i) { return test::caseName(i.param.coins, "CoinsFor", i.param.price); });

TEST_F(FlowTest, SoundSwitchFlipsTheMarkAndTheVolume) {
    GameObject* mark = f.e.createObject("SoundOff");
    // The mark means "sound off", so it starts hidden to match a volume of 1.
    mark->setActive(false);
    f.ui->SoundOnOffButton(mark);
    EXPECT_EQ(f.world.platform().listenerVolume(), 0.f);
    EXPECT_TRUE(mark->activeSelf());
    f.ui->SoundOnOffButton(mark);
    EXPECT_EQ(f.world.platform().listenerVolume(), 1.f);
    EXPECT_FALSE(mark->activeSelf());
}

// Muted on the shop floor, the counter's icon must say so: one press there brings the sound back.
TEST(SoundIconTest, TheNextSceneShowsTheSoundAsItIs) {
    test::World w;
    MemorySettings store;
    // The store is local to this test, so Settings has to be pointed away from it before the test
    // returns.
    Settings::use(&store);
    Engine& e = Engine::get();
    e.setSceneSource(scene_data::fileSource(std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes"));
    ASSERT_TRUE(e.loadSceneNow("shopping"));
    w.frames(1);
    GameObject* button = e.findPath("Canvas/SoundButton");
    ASSERT_NE(button, nullptr);
    // The tap goes through the screen point of the button, so the scene's own wiring from button
    // to handler is tested too.
    w.tapScreen(*e.screenPointOf(*button));
    ASSERT_EQ(w.platform().listenerVolume(), 0.f);
    // A loaded scene brings a new mark in its authored state, while the volume lives on in the
    // platform. The mark therefore has to be set from the volume on loading, also when returning
    // to the scene where the sound was muted.
    for (const char* scene : {"cashregister", "shopping"}) {
        ASSERT_TRUE(e.loadSceneNow(scene));
        w.frames(1);
        GameObject* mark = e.findPath("Canvas/SoundButton/SoundOff");
        ASSERT_NE(mark, nullptr) << scene;
        EXPECT_TRUE(mark->activeSelf()) << scene << ": the icon says the sound is on while it is off";
    }
    // If the icon and the volume disagreed, this press would mute again instead of bringing the
    // sound back.
    w.tapScreen(*e.screenPointOf(*e.findPath("Canvas/SoundButton")));
    EXPECT_EQ(w.platform().listenerVolume(), 1.f) << "one press brings the sound back";
    e.reset();
    Settings::use(nullptr);
}

struct StarCase {
    // Both in seconds; the share left is remaining divided by levelTime.
    float levelTime, remaining;
    int stars;
};

class StarRule : public ::testing::TestWithParam<StarCase> {};

// The rule is a static function of two numbers, so it needs no scene or fixture.
TEST_P(StarRule, GradedByTheShareOfTimeLeft) {
    const StarCase c = GetParam();
    EXPECT_EQ(ShoppingScene::starsFor(c.levelTime, c.remaining), c.stars);
}

// Time run out still earns one star, but a level time of 0 gives none whatever remains, a case in
// which a share could not be worked out at all. The other rows lie close to each side of a limit:
// 30 gives three and 28 two, 15 gives two and 14 one.
INSTANTIATE_TEST_SUITE_P(Cases, StarRule,
                         ::testing::Values(StarCase{100, 80, 3}, StarCase{100, 30, 3},
                                           StarCase{100, 28, 2},  // just short of three stars' share
                                           StarCase{100, 20, 2}, StarCase{100, 15, 2},
                                           StarCase{100, 14, 1},  // just short of two stars' share
                                           StarCase{100, 10, 1}, StarCase{100, 0, 1}, StarCase{0, 0, 0},
                                           StarCase{0, 5, 0}),
                         [](const auto& i) {
                             const StarCase& c = i.param;
                             return test::caseName("Left", c.remaining, "Of", c.levelTime, "Gives", c.stars);
                         });

// ---- the level table's file

struct LevelFileCase {
    // Also becomes the test's name, so it may hold only letters and digits and must not repeat.
    const char* name;
    // A std::string and not a literal, since one row is put together at run time from 500 digits.
    std::string text;
    const char* message;  // what follows the file's name
};

const LevelFileCase kLevelFiles[] = {
    {"NumberTooBigForADouble", R"({"levels": [{"customers": 1e400, "items": 2, "seconds": 60, "unlockAt": 1}]})",
     "levels[0].customers: number overflow parsing \"1e400\""},
    // However long the number, the message quotes only its end.
    {"LongNumberIsQuotedByItsEnd",
     R"({"levels": [{"customers": 1)" + std::string(500, '9') + R"(, "items": 2, "seconds": 60, "unlockAt": 1}]})",
     "levels[0].customers: number overflow parsing "
     "...\"999999999999999999999999999999999999999999999999999999999999\""},
    {"OverTheLimit", R"({"levels": [{"customers": 250, "items": 2, "seconds": 60, "unlockAt": 1}]})",
     "levels[0].customers: at most 100 customers, got 250"},
    {"Zero", R"({"levels": [{"customers": 1, "items": 2, "seconds": 0, "unlockAt": 1}]})",
     "levels[0].seconds: at least 1 second, got 0"},
    {"NoPatience", R"({"levels": [{"customers": 1, "items": 2, "seconds": 60, "unlockAt": 1, "patience": 0}]})",
     "levels[0].patience: at least 1 second, got 0"},
    {"NotAWholeNumber", R"({"levels": [{"customers": 1, "items": "two", "seconds": 60, "unlockAt": 1}]})",
     "levels[0].items: expected a whole number, got \"two\""},
    {"Missing", R"({"levels": [{"customers": 1, "items": 2, "seconds": 60}]})",
     "levels[0].unlockAt: missing; expected a whole number"},
    {"UnknownKey", R"({"levels": [{"customers": 1, "items": 2, "seconds": 60, "unlockAt": 1, "colour": 3}]})",
     "levels[0]: unknown key \"colour\" in a level"},
    {"ChangeNotABool", R"({"levels": [{"customers": 1, "items": 2, "seconds": 60, "unlockAt": 1, "change": 1}]})",
     "levels[0].change: expected true or false, got 1"},
    {"DuplicateKey", R"({"levels": [{"customers": 1, "customers": 2, "items": 2, "seconds": 60, "unlockAt": 1}]})",
     "levels[0].customers: duplicate key \"customers\""},
    {"Syntax", "{\"levels\": [\n{]}",
     "parse error at line 2, column 2: syntax error while parsing object key - unexpected ']'; expected string "
     "literal"},
};

class LevelFile : public ::testing::TestWithParam<LevelFileCase> {};

// Every mistake is one line naming the file, the place and the problem; the table loaded before stays.
TEST_P(LevelFile, MistakeIsOneMessageAndTheOldTableStays) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("mm-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "levels.json";
    std::string error;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before load opens the file.
    std::ofstream(file) << R"({"levels": [{"customers": 3, "items": 2, "seconds": 60, "unlockAt": 1}]})";
    // There must be a good table first, or the check that the old one stays would mean nothing.
    ASSERT_TRUE(LevelTable::load(file, error)) << error;

    std::ofstream(file, std::ios::trunc) << GetParam().text;
    EXPECT_FALSE(LevelTable::load(file, error));
    EXPECT_EQ(error, file.string() + ": " + GetParam().message);
    ASSERT_EQ(LevelTable::levels().size(), 1u);
    // No row of the table uses 3 customers, so this value can only come from the first file.
    EXPECT_EQ(LevelTable::levels()[0].customers, 3);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelFile, ::testing::ValuesIn(kLevelFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mm
