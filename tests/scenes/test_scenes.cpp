// Each real scene in scenes/, loaded as the game loads it and played for a few seconds through the same input
// scripts the binary takes. A renamed object, a reference left dangling or a lookup that finds nothing fails
// here in a second, not only in an end-to-end run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/HeadlessBackend.h"
#include "app/Runner.h"
#include "autoplay/Autoplayer.h"
#include "counter/CashRegisterScene.h"
#include "flow/Checkout.h"
#include "flow/GamePlay.h"
#include "menus/selectionmain.h"
#include "platform/BuiltInComponents.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Startup.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "scanner_counter/cashregister.h"
#include "shopping/ShoppingScene.h"

namespace mm {
namespace {

const std::string kScenes = std::string(MINIMART_SOURCE_DIR) + "/scenes";

// Log lines that say something the game looked for was not there. The game's own lines are kept as they are
// (they are part of its behaviour), so this is a list of their wordings rather than one prefix.
const std::regex kComplaint(R"(not found|not loaded|No method|no target|has no |no item|no object|no child|)"
                            R"(no side view|is missing|unknown|can't)");

// References a scene leaves empty on purpose.
const std::set<std::pair<std::string, std::string>> kLeftEmpty = {
    {"cashregister", "GameFlow: MainScript.startingPage"},  // the counter starts at once, with no start page
};

// Every object reference a component holds (fields, and the targets and object arguments of its bindings),
// named "Object/Path: Type.field" when it is null.
class NullReferences : public Reflect {
public:
    using Reflect::field;
    std::string where;
    std::vector<std::string> found;
    void field(std::string_view name, GameObject*& ref) override {
        if (!ref) found.push_back(where + "." + std::string(name));
    }
    void field(std::string_view name, std::vector<GameObject*>& refs) override {
        for (std::size_t i = 0; i < refs.size(); ++i)
            if (!refs[i]) found.push_back(where + "." + std::string(name) + "[" + std::to_string(i) + "]");
    }
};

class RealScene : public ::testing::Test {
protected:
    RealScene() : backend_({1200, 800}, false) {
        registerBuiltInComponents();
        Engine& e = Engine::get();
        e.setPlatform(&backend_.platform());
        e.reset();
        Settings::use(&store_);
        Log::clearSinks();
        Log::addSink(log_);
        e.setSceneSource(scene_data::fileSource(kScenes));
    }
    ~RealScene() override {
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
        Settings::use(nullptr);
        Log::clearSinks();
    }

    // As the binary starts: the game's start-up steps (the level table; --level when `level` is given).
    void startUp(int level = 0) {
        Startup::Options options{{"scenes", kScenes}};
        if (level > 0) options["level"] = std::to_string(level);
        std::string why;
        ASSERT_TRUE(Startup::run(options, why)) << why;
    }

    // Loads the scene as the first one of a run and, once its behaviours have started (they fill some fields
    // from their children), checks that every reference its objects hold is set.
    // After a failed step the rest of a test plays nothing: one fault, one message.
    void load(const std::string& scene) {
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Engine::get().loadSceneNow(scene)) << logText();
        play("frames 1\n");
        NullReferences nulls;
        Engine::get().forEachObject([&](GameObject& o) {
            for (auto& c : o.components()) {
                // A level button on a page not shown starts, and takes its lock and stars, when its page shows.
                if (!o.activeInHierarchy() && c->typeName() == std::string_view("Buttonlogic")) continue;
                nulls.where = o.path() + ": " + c->typeName();
                c->reflect(nulls);
            }
        });
        std::erase_if(nulls.found, [&](const std::string& ref) { return kLeftEmpty.count({scene, ref}) > 0; });
        EXPECT_EQ(nulls.found, std::vector<std::string>{}) << scene << ": references to nothing";
    }

    // Plays a script as `minimart --input` would; the script must run to its end.
    void play(const std::string& script) {
        if (HasFatalFailure()) return;
        auto parsed = app::parseScript(script, {1200, 800});
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        app::LoopConfig config;
        config.scripted = true;
        config.scriptName = "script";
        app::Runner runner(Engine::get(), backend_, *log_, config);
        testing::internal::CaptureStderr();
        const int status = runner.run(parsed.script);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, app::kExitOk) << err << "\nscript:\n" << script << "\nlog:\n" << logText();
    }

    // Art is checked by the asset build; a unit test build has none beside it, so image lines are left out.
    void expectNoComplaints() {
        for (const auto& line : log_->lines)
            if (line.rfind("Image ", 0) != 0) {
                EXPECT_FALSE(std::regex_search(line, kComplaint)) << "log line: " << line;
            }
    }

    std::string text(const std::string& path) {
        GameObject* o = Engine::get().findPath(path);
        auto* label = o ? o->get<ui::Text>() : nullptr;
        return label ? label->text : "(no label at " + path + ")";
    }

    std::string logText() const {
        std::string all;
        for (const auto& l : log_->lines) all += l + "\n";
        return all;
    }

    app::HeadlessBackend backend_;
    MemorySettings store_;
    std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
};

TEST_F(RealScene, MainMenu) {
    startUp();
    load("mainmenu");
    // A fresh install: the privacy notice and a grown-up's consent, the grown-ups' corner through the check
    // with each of its settings and pages touched, the exit dialog and No, then Play.
    play(R"(wait 1
expect-log Not initialize
tap Canvas/start_Privacy/Panel/OK
grown-up
wait 1.5
tap privacybtn
wait 0.2
grown-up
wait 0.2
tap Canvas/Corner/Music/Down
tap Canvas/Corner/Effects/Up
tap Canvas/Corner/Relaxed/Switch
tap Canvas/Corner/Break/Switch
tap Canvas/Corner/Checkout/Switch
tap Canvas/Corner/Privacy
wait 0.2
tap Canvas/Corner/PrivacyPolicy/Panel/OK
tap Canvas/Corner/AdChoices
tap Canvas/Corner/ConsentPanel/Box/Decline
tap Canvas/Corner/StartAgain
grown-up
tap Canvas/Corner/Confirm/Box/No
tap Canvas/Corner/Close
wait 0.5
back
wait 0.5
tap ExitCanvas/ExitDialog/Box/No
wait 0.5
tap Play
wait 1
)");
    EXPECT_EQ(store_.getInt("ConsentSet", -1), 0);
    EXPECT_EQ(store_.getInt("MusicVolume", -1), 75);
    EXPECT_EQ(store_.getInt("Relaxed", -1), 1);
    EXPECT_EQ(Engine::get().sceneName(), "selection");
    expectNoComplaints();
}

TEST_F(RealScene, Selection) {
    startUp();
    store_.setInt("level", 2);
    store_.setInt("level1star", 3);
    backend_.headlessPlatform().orientation = ScreenOrientation::Portrait;  // the device held upright
    load("selection");
    EXPECT_EQ(backend_.headlessPlatform().orientation, ScreenOrientation::LandscapeLeft) << "turned to landscape";
    // Level 1 won with three stars and level 2 open: a tap on the locked level 3, then level 2 starts the bar.
    play(R"(wait 1
expect-log levelstars3
tap Canvas/Levels/Level3
wait 0.5
tap Canvas/Levels/Level2
expect-log time for level160
wait 1
)");
    expectNoComplaints();
}

TEST_F(RealScene, ShoppingFloor) {
    startUp(1);
    backend_.headlessPlatform().orientation = ScreenOrientation::Portrait;  // the device held upright
    load("shopping");
    EXPECT_EQ(backend_.headlessPlatform().orientation, ScreenOrientation::LandscapeLeft)
        << "turned to landscape before play starts";
    // Play, walk right and back, pause and resume.
    play(R"(wait 0.7
tap PlayButton
wait 2.2
hold RightButton 1
hold LeftButton 1
tap PauseButton
wait 0.5
tap ResumeButton
wait 0.5
)");
    GameObject* list = Engine::get().findPath("Main Camera/DemandPanel/Grid");
    ASSERT_TRUE(list && list->childCount() > 0) << "the customer's list";
    GameObject* customers = Engine::get().findPath("Characters");
    EXPECT_TRUE(customers && customers->childCount() == 1) << "one customer walked in";
    EXPECT_TRUE(std::regex_match(text("Canvas/TimerCount/TimeText"), std::regex("[0-9]+:[0-9]{2}")))
        << "the clock runs: " << text("Canvas/TimerCount/TimeText");
    // To the fruit aisle (x 5; 0.1 unit a frame), and the banana, listed or not, dragged to the trolley: it goes
    // in or back to its place.
    play(
        "hold RightButton 0.6\nwait 0.1\n"
        "down Shelves/Fruit/banana\nframes 1\nmove Trolley\nwait 0.2\nup\nwait 1.3\n");
    expectNoComplaints();
}

TEST_F(RealScene, CashRegister) {
    startUp(1);
    store_.setInt("level", 1);  // as the level selection leaves it
    // The hand-over a shop floor leaves: one customer who picked an apple.
    ShoppingScene::arrayOfCharacterNumberUsed = {0};
    ShoppingScene::arrayOfItemsOfCharacter = {{"apple"}};
    selectionmain::numberOfCharacterApears = 1;
    load("cashregister");
    play("wait 2.3\n");  // the customer walks in, the apple slides along the belt
    // The price as the language writes it in its money: "$12" in English.
    const std::string tag = text("CounterCanvas/Counter/ItemsParent/apple/Tag/Price");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(tag, m, std::regex("\\$([0-9]+)"))) << tag;
    const std::string price = m[1];

    // Its price keyed and confirmed, the apple into the bag; the drawer and the purse come forward and the
    // notes fly out.
    const std::string calculator = "CounterCanvas/Counter/Calculator/";
    std::string script;
    for (char digit : price) script += "tap " + calculator + "Button (" + digit + ")\n";
    play(script);
    EXPECT_EQ(text(calculator + "UserAreaText"), price);
    play("tap " + calculator + "Button (Equal)\n");
    EXPECT_EQ(text(calculator + "TotelAreaText"), "Total = " + tag);
    play("down CounterCanvas/Counter/ItemsParent/apple\nframes 1\nmove Bag\nwait 0.2\nup\nwait 2.8\n");
    GameObject* drawer = Engine::get().findPath("CashierMachine/CashDrawer");
    EXPECT_TRUE(drawer && drawer->activeInHierarchy()) << "the till's drawer is open";

    // Each note tapped where it lies, lowest first, then the receipt into the purse: the customer pays,
    // leaves, and with no one left the level is won.
    ASSERT_TRUE(CashRegisterScene::instance);
    const auto notes = CashRegisterScene::instance->arrayOfGeneratedNotes;
    ASSERT_FALSE(notes.empty()) << "the notes for " << price;
    script.clear();
    for (GameObject* note : notes) {
        const Vec2 at = Engine::get().screenPointOf(*note).value_or(Vec2{0, 0});
        script += "down " + std::to_string(int(at.x)) + " " + std::to_string(800 - int(at.y)) +
                  "\nframes 1\nup\nframes 1\n";  // script pixels count from the top
    }
    script +=
        "wait 2\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\nwait 6\n"
        "expect-log User Earned Coins Until Now50\nexpect-log Players Pref level value2\n";
    play(script);
    GameObject* tray = Engine::get().findPath("CashDrawerTray");
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->childCount() - 7, notes.size()) << "notes in the drawer, beside its seven slots";
    expectNoComplaints();
}

// Whatever a clumsy child keys on the way (wrong digits, the equal key too soon), each customer pays the sum of
// their goods' prices: the equal key takes only the right last price. (A clumsy finger may also pause and play
// the level again: every visit of the counter counts.)
TEST_F(RealScene, AClumsyChildAtTheCalculatorIsPaidTheGoodsSum) {
    startUp(1);
    store_.setInt("level", 1);
    ShoppingScene::arrayOfCharacterNumberUsed = {0, 1, 2};
    ShoppingScene::arrayOfItemsOfCharacter = {{"apple", "pear"}, {"milk", "bread"}, {"banana", "cheese", "eggs"}};
    selectionmain::numberOfCharacterApears = 3;
    load("cashregister");
    ASSERT_TRUE(CashRegisterScene::instance);
    autoplay::Options o;
    o.mistakes = 0.35;
    o.seed = 2;
    o.levels = 2;
    autoplay::Autoplayer player(Engine::get(), o);
    std::vector<int> paid, sums;
    std::set<const GameObject*> atTill;  // the goods of the customer being served, as they came to the till
    int sum = 0;
    const CashRegisterScene* visit = nullptr;
    std::string shown, served;
    app::LoopConfig config;
    config.frames = 60L * 900;
    config.beforeStep = [&](float dt) {
        const CashRegisterScene* c = CashRegisterScene::instance;
        // A new visit, or a customer sent home (patience ran out) before paying: a new list from here.
        const std::string count = c ? text("Canvas/CustomerCount/CountText") : "";
        if (c != visit || count != served) visit = c, served = count, atTill.clear(), sum = 0;
        if (c && c->currentItemToDrag && atTill.insert(c->currentItemToDrag).second)
            sum += std::stoi(CashRegisterScene::priceOf(c->currentItemToDrag));
        const std::string total = c ? text("CounterCanvas/Counter/Calculator/TotelAreaText") : "";
        if (total != shown && total.rfind("Total = ", 0) == 0) {
            paid.push_back(c->totalCash);
            sums.push_back(sum);
            atTill.clear();
            sum = 0;
        }
        shown = total;
        return player.beforeFrame(dt);
    };
    app::Runner runner(Engine::get(), backend_, *log_, config);
    runner.run({});
    EXPECT_FALSE(player.stuck()) << player.stuckLine();
    EXPECT_GT(player.tally().mistakes, 10) << "the child was clumsy";
    EXPECT_GE(paid.size(), 3u);
    EXPECT_EQ(paid, sums);
}

TEST_F(RealScene, ScannerCounter) {
    startUp(1);
    store_.setInt("level", 1);
    checkout::use(Checkout::Scanner);
    ShoppingScene::arrayOfCharacterNumberUsed = {0};
    ShoppingScene::arrayOfItemsOfCharacter = {{"apple"}};
    selectionmain::numberOfCharacterApears = 1;
    load("cashregister");
    ASSERT_TRUE(cashregister::instance) << "the scanner's counter";
    play("wait 3.4\n");  // the customer walks in, the apple slides along the belt, the scanner is armed

    // The scanner carried so that its light lands on the apple's tag; the scan, then the apple into the bag.
    Engine& e = Engine::get();
    auto screen = [&](const std::string& name) {
        GameObject* o = e.find(name);
        const Vec2 at = o ? e.screenPointOf(*o).value_or(Vec2{0, 0}) : Vec2{0, 0};
        return Vec2{at.x, 800 - at.y};  // script pixels count from the top
    };
    const Vec2 onto = screen("tag") + (screen("Scanner") - screen("lid"));
    play("down Scanner\nframes 1\nmove " + std::to_string(int(onto.x)) + " " + std::to_string(int(onto.y)) +
         "\nframes 1\nup\nwait 2.1\nexpect-log Trigger Enter in pack\n");
    EXPECT_NE(text("Canvas/TotalBoard/TotalSum"), "00") << "the scan's price";
    play("down ItemsParent/apple\nframes 1\nmove Bag\nwait 0.2\nup\nwait 2.8\n");

    const auto notes = cashregister::instance->arrayOfGeneratedNotes;
    ASSERT_FALSE(notes.empty()) << "the notes for " << text("Canvas/TotalBoard/TotalSum");
    std::string script;
    for (GameObject* note : notes) {
        const Vec2 at = e.screenPointOf(*note).value_or(Vec2{0, 0});
        script += "down " + std::to_string(int(at.x)) + " " + std::to_string(800 - int(at.y)) +
                  "\nframes 1\nup\nframes 1\n";
    }
    script +=
        "wait 2\ndown CashierMachine/receipt\nframes 1\nmove Purse\nwait 0.2\nup\nwait 7\n"
        "expect-log Players Pref level value2\n";
    play(script);
    EXPECT_FALSE(store_.hasKey("Coins")) << "no coins at the scanner";
    expectNoComplaints();
}

// The game's scenes folder, which both builds ship, holds only scenes a player can reach from the title screen
// (through each scene's "next", and the counter's variant): a test scene there would be one link away.
TEST(SceneFolder, HoldsOnlyScenesThePlayerCanReach) {
    std::set<std::string> reached, todo = {"mainmenu"};
    while (!todo.empty()) {
        const std::string scene = *todo.begin();
        todo.erase(todo.begin());
        if (!reached.insert(scene).second) continue;
        for (const std::string& next : scene_data::sceneImages(kScenes, scene).next) todo.insert(next);
    }
    for (const auto& e : std::filesystem::directory_iterator(kScenes)) {
        if (e.path().extension() != ".json" || e.path().stem() == "levels") continue;
        const std::string name = e.path().stem().string();
        const bool variant = std::any_of(reached.begin(), reached.end(),
                                         [&](const std::string& r) { return name.rfind(r + "_", 0) == 0; });
        EXPECT_TRUE(reached.count(name) || variant) << name << ".json is no scene of the game; tests keep theirs";
    }
}

}  // namespace
}  // namespace mm
