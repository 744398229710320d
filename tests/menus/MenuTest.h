// The menus' tests' fixture: the menus' own scene files, the rest recorded and left empty.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/GrownUpTask.h"
#include "autoplay/Sight.h"
#include "flow/BuildSettings.h"
#include "flow/GameManager.h"
#include "flow/LevelTable.h"
#include "menus/Buttonlogic.h"
#include "menus/ExitDialog.h"
#include "menus/selectionmain.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/toolkit/ToolkitButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"
#include "support/World.h"

namespace mm {
namespace menu_tests {

const std::filesystem::path kScenes = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";
constexpr float kDt = 1.f / 60;

// The menus' own scenes from the scenes folder; any other scene asked for is only recorded and comes up empty,
// so a test sees where the menu leads without running the play scenes.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::use(&store);
        std::string error;
        ASSERT_TRUE(LevelTable::load(LevelTable::fileIn(kScenes), error)) << error;
        auto files = scene_data::fileSource(kScenes);
        e.setSceneSource([this, files](const std::string& name, scene_data::Roots& roots, std::string& err) {
            requested.push_back(name);
            if (name == "mainmenu" || name == "selection" || (name == "shopping" && realShopFloor))
                return files(name, roots, err);
            return true;
        });
    }
    void TearDown() override { Settings::use(nullptr); }

    void load(const std::string& scene) {
        ASSERT_TRUE(e.loadSceneNow(scene));
        requested.clear();
        w.frames(1);  // Start steps
    }
    GameObject* at(const std::string& path) {
        GameObject* o = e.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void tap(GameObject* o) {
        auto p = e.screenPointOf(*o);
        ASSERT_TRUE(p.has_value()) << o->path();
        w.tapScreen(*p);
    }
    // The grown-up check as a grown-up passes it: the task read off the screen, its numbers tapped in order.
    void passCheck(const std::string& check = "Canvas/GrownUpCheck") {
        const auto taps = autoplay::answerTaps(autoplay::Sight(e), check);
        ASSERT_TRUE(taps.has_value()) << "no task to read at " << check;
        for (Vec2 p : *taps) w.tapScreen(p);
    }
    // As a child meets it: a key, but not the one asked for first.
    void failCheck(const std::string& check = "Canvas/GrownUpCheck") {
        const auto taps = autoplay::answerTaps(autoplay::Sight(e), check);
        ASSERT_TRUE(taps.has_value()) << "no task to read at " << check;
        w.tapScreen(taps->back());
    }
    void back() {
        e.input().backKey();
        w.frames(1);
    }
    int count(const std::string& line) {
        const auto& l = w.log().lines;
        return int(std::count(l.begin(), l.end(), line));
    }
    bool asked(const std::string& scene) const {
        return std::find(requested.begin(), requested.end(), scene) != requested.end();
    }

    test::World w;
    MemorySettings store;
    Engine& e = Engine::get();
    std::vector<std::string> requested;
    bool realShopFloor = false;
};

inline GameObject* levelButton(Engine& e, int n) { return e.findPath("Canvas/Levels/Level" + std::to_string(n)); }

inline int litStars(GameObject* button) {
    int lit = 0;
    for (auto* star : button->get<Buttonlogic>()->arrayOfYellowStars)
        if (star && star->get<ui::Image>()->color == Color::white()) ++lit;
    return lit;
}

}  // namespace menu_tests
using namespace menu_tests;
}  // namespace mm
