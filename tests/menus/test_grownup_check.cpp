// The grown-up check of the real prefab, driven as children and grown-ups meet it: a child's fingers anywhere
// (taps, holds, shaky holds, slides, the keys aimed at) never pass it; a grown-up who reads the task always does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "autoplay/GrownUpTask.h"
#include "autoplay/Sight.h"
#include "menus/GrownUpCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene_data/SceneData.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texts.h"
#include "support/World.h"

namespace mm {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::seed(25);
        e.setSceneSource([](const std::string&, scene_data::Roots& roots, std::string& error) {
            return scene_data::loadString(R"({"scene": "check", "include": ["prefabs/grownups.json"], "objects": [
                {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1200, 800]}]},
                {"prefab": "grownUpCheck", "parent": "Canvas"}]})",
                                          roots, error, "check", kScenes);
        });
        ASSERT_TRUE(e.loadSceneNow("check"));
        w.frames(1);
        check = e.findPath("Canvas/GrownUpCheck")->get<GrownUpCheck>();
        ASSERT_NE(check, nullptr);
    }
    // One check asked; the outcome lands in `outcome`: 1 passed, 0 failed, -1 still open.
    void ask() {
        outcome = -1;
        check->ask([this] { outcome = 1; }, [this] { outcome = 0; });
        w.frames(1);
    }
    std::string task() { return e.findPath("Canvas/GrownUpCheck/Box/Task")->get<ui::Text>()->text; }

    test::World w;
    Engine& e = Engine::get();
    GrownUpCheck* check = nullptr;
    int outcome = -1;
};

TEST_F(CheckTest, GrownUpsWhoReadTheTaskPassEveryOneOfAHundred) {
    const autoplay::Sight sight(e);
    std::set<std::string> tasks, layouts;
    for (int i = 0; i < 100; ++i) {
        ask();
        const std::string t = task();
        EXPECT_EQ(t.find_first_of("0123456789"), std::string::npos) << "the answer shown as digits: " << t;
        tasks.insert(t);
        std::string layout;
        for (int k = 0; k < GrownUpCheck::kKeys; ++k)
            layout +=
                e.findPath("Canvas/GrownUpCheck/Box/Keys/Key" + std::to_string(k) + "/Label")->get<ui::Text>()->text;
        layouts.insert(layout);

        const auto taps = autoplay::answerTaps(sight, "Canvas/GrownUpCheck");
        ASSERT_TRUE(taps.has_value()) << "can't read " << t;
        ASSERT_EQ(taps->size(), 4u) << t;
        for (Vec2 p : *taps) w.tapScreen(p);
        ASSERT_EQ(outcome, 1) << "check " << i << " (" << t << ") did not pass";
        EXPECT_FALSE(check->gameObject()->activeSelf());
    }
    // New each time: the task and the keys' order.
    EXPECT_GE(tasks.size(), 95u);
    EXPECT_GE(layouts.size(), 95u);
}

TEST_F(CheckTest, AWrongKeyCancelOrAPressBesideTheKeysIsANo) {
    const autoplay::Sight sight(e);
    enum Slip { WrongKey, Cancel, OnTheBox, OnTheDim };
    for (Slip slip : {WrongKey, Cancel, OnTheBox, OnTheDim}) {
        ask();
        const auto taps = autoplay::answerTaps(sight, "Canvas/GrownUpCheck");
        ASSERT_TRUE(taps.has_value());
        w.tapScreen((*taps)[0]);
        w.tapScreen((*taps)[1]);
        EXPECT_EQ(outcome, -1);
        switch (slip) {
            case WrongKey: w.tapScreen((*taps)[3]); break;
            case Cancel: w.tapScreen(*e.screenPointOf(*e.findPath("Canvas/GrownUpCheck/Box/Cancel"))); break;
            case OnTheBox: w.tapScreen(*e.screenPointOf(*e.findPath("Canvas/GrownUpCheck/Box/Heading"))); break;
            case OnTheDim: w.tapScreen({20, 20}); break;
        }
        EXPECT_EQ(outcome, 0) << "slip " << slip;
        EXPECT_FALSE(check->gameObject()->activeSelf());
    }
}

// Children's fingers from a generator of their own: taps, holds of up to six seconds, shaky holds (a few pixels
// or a whole key's width), slides away and back; anywhere on the screen or aimed at a button of the check.
TEST_F(CheckTest, TenThousandChecksOfAChildsFingersNeverPass) {
    std::mt19937 rng(2025);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<Vec2> buttons;
    for (int k = 0; k < GrownUpCheck::kKeys; ++k)
        buttons.push_back(*e.screenPointOf(*e.findPath("Canvas/GrownUpCheck/Box/Keys/Key" + std::to_string(k))));
    buttons.push_back(*e.screenPointOf(*e.findPath("Canvas/GrownUpCheck/Box/Cancel")));
    const Vec2 screen = w.platform().screenSize();
    auto somewhere = [&]() -> Vec2 {
        if (pick(10) < 3) {
            const Vec2 b = buttons[std::size_t(pick(int(buttons.size())))];
            return {b.x + uniform(-25, 25), b.y + uniform(-25, 25)};
        }
        return {uniform(0, screen.x - 1), uniform(0, screen.y - 1)};
    };
    auto clamp = [&](Vec2 p) { return Vec2{std::clamp(p.x, 0.f, screen.x - 1), std::clamp(p.y, 0.f, screen.y - 1)}; };

    constexpr float kDt = 0.1f;  // holds in tenths of a second: the check counts presses, not time
    int passed = 0, failed = 0;
    for (int i = 0; i < 10000; ++i) {
        ask();
        const int gestures = 1 + pick(12);
        for (int g = 0; g < gestures && outcome == -1; ++g) {
            const Vec2 at = somewhere();
            e.input().pointerDown(at);
            w.frames(1, kDt);
            switch (pick(4)) {
                case 0:  // a tap
                    break;
                case 1: {  // a hold, shaky by a few pixels or by a key's width
                    const float shake = pick(2) ? 12.f : 70.f;
                    for (int f = pick(60); f > 0; --f) {
                        e.input().pointerMove(clamp({at.x + uniform(-shake, shake), at.y + uniform(-shake, shake)}));
                        w.frames(1, kDt);
                    }
                    break;
                }
                case 2: {  // a slide off and, often, back
                    e.input().pointerMove(clamp(somewhere()));
                    w.frames(1 + pick(20), kDt);
                    if (pick(2)) e.input().pointerMove(at);
                    w.frames(1 + pick(20), kDt);
                    break;
                }
                case 3:  // a long still hold
                    w.frames(1 + pick(60), kDt);
                    break;
            }
            e.input().pointerUp(e.input().pointerPosition());
            w.frames(1, kDt);
        }
        passed += outcome == 1;
        failed += outcome == 0;
    }
    EXPECT_EQ(passed, 0);
    EXPECT_GT(failed, 9000) << "most checks end at the child's first slip";
}

TEST(GrownUpTask, ReadsTheNumbersInWords) {
    test::World w;  // the English words
    const autoplay::Sight sight(w.engine());
    struct Case {
        const char* text;
        std::optional<std::vector<int>> numbers;
    };
    for (const Case& c : {Case{"Tap the numbers: seven, two, five", std::vector<int>{7, 2, 5}},
                          Case{"Tap the numbers: zero, nine, one, eight", std::vector<int>{0, 9, 1, 8}},
                          Case{"Tap the numbers: seven, 2, five", std::nullopt}, Case{"Tap the numbers:", std::nullopt},
                          Case{"Hold the green button", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(autoplay::numbersIn(sight, c.text), c.numbers) << c.text;
    // In another language the finger reads that language's task.
    std::string why;
    ASSERT_TRUE(texts::load(kScenes / "texts", "de", why)) << why;
    EXPECT_EQ(autoplay::numbersIn(sight, "Tippe die Zahlen: sieben, null, eins"), (std::vector<int>{7, 0, 1}));
    EXPECT_EQ(autoplay::numbersIn(sight, "Tap the numbers: seven, two"), std::nullopt);
}

}  // namespace
}  // namespace mm
