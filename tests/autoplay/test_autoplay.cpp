// The autoplayer's eyes and finger: what counts as a visible change, what the finger hands to Input frame by
// frame, and when a run counts as stuck.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "autoplay/Finger.h"
#include "autoplay/Sight.h"
#include "platform/core/Components.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/World.h"

namespace mm::autoplay {
namespace {

// A camera, a decoration that bobs, and a label on a canvas: the least a screen shows.
struct Screen {
    test::World world;
    GameObject* camera;
    GameObject* decoration;
    GameObject* label;
    Screen() {
        Engine& e = world.engine();
        camera = e.createObject("Main Camera");
        camera->add<Camera>()->orthographicSize = 4;
        decoration = e.createObject("Lamp");
        decoration->add<Sprite>()->size = {1, 1};
        GameObject* canvas = e.createObject("Canvas");
        canvas->add<ui::Canvas>();
        label = e.createObject("Count", canvas);
        label->add<ui::UIRect>()->size = {200, 50};
        label->add<ui::Text>()->text = "0 / 3";
    }
};

TEST(AutoplaySight, OnlyWhatThePlayerFollowsCountsAsAChange) {
    Screen s;
    Sight sight(s.world.engine());
    const auto before = sight.fingerprint();
    s.decoration->setPosition({0.3f, 0.2f, 0});  // bobbing, spinning, blinking: not progress
    s.decoration->setLocalRotation(12);
    EXPECT_EQ(sight.fingerprint(), before);

    struct Change {
        const char* what;
        std::function<void()> make, undo;
    };
    const Change changes[] = {
        {"a label's text", [&] { s.label->get<ui::Text>()->text = "1 / 3"; },
         [&] { s.label->get<ui::Text>()->text = "0 / 3"; }},
        {"an object shown or hidden", [&] { s.decoration->setActive(false); }, [&] { s.decoration->setActive(true); }},
        {"the view walking on",
         [&] {
             s.camera->setPosition({1, 0, -10});
         },
         [&] {
             s.camera->setPosition({0, 0, 0});
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_NE(sight.fingerprint(), before);
        c.undo();
        EXPECT_EQ(sight.fingerprint(), before);
    }
}

TEST(AutoplaySight, ButtonsAndBoxesAreWhereTheyAreDrawn) {
    Screen s;
    Sight sight(s.world.engine());
    // The world camera shows 8 units of height on 800 pixels: a unit sprite at the origin is 100 px square in
    // the middle of the screen.
    auto lamp = sight.shown("Lamp");
    ASSERT_TRUE(lamp && lamp->box);
    auto box = lamp->box;
    EXPECT_NEAR(box->min.x, 550, 0.5f);
    EXPECT_NEAR(box->max.y, 450, 0.5f);
    EXPECT_NEAR(sight.shown("Canvas/Count")->at()->x, 600, 0.5f);
    EXPECT_EQ(sight.label("Canvas/Count"), "0 / 3");
    s.label->setActive(false);
    EXPECT_EQ(sight.label("Canvas/Count"), "");  // a hidden label says nothing
    EXPECT_FALSE(sight.button("Canvas/Count"));  // and a label is no button
}

TEST(AutoplayFinger, ADragReachesTheGameOneStepAFrame) {
    test::World world;
    Input& input = world.engine().input();
    Finger finger;
    finger.drag({100, 100}, {300, 100}, 4.f / 60);
    std::vector<PointerPhase> phases;
    std::vector<float> xs;
    for (int i = 0; i < 20 && !(finger.idle() && input.phase() == PointerPhase::None && i > 0); ++i) {
        finger.beforeFrame(input, 1.f / 60);
        world.frames(1);
        phases.push_back(input.phase());
        xs.push_back(input.pointerPosition().x);
    }
    // Down, four moves along the way while held, a rest at the end, then up where it stopped.
    ASSERT_GE(phases.size(), 7u);
    EXPECT_EQ(phases.front(), PointerPhase::Down);
    EXPECT_EQ(xs.front(), 100);
    const std::vector<float> along(xs.begin() + 1, xs.begin() + 5);
    EXPECT_EQ(along, (std::vector<float>{150, 200, 250, 300}));
    for (std::size_t i = 1; i + 2 < phases.size(); ++i) EXPECT_EQ(phases[i], PointerPhase::Held) << i;
    EXPECT_EQ(phases[phases.size() - 2], PointerPhase::Up);
    EXPECT_EQ(xs.back(), 300);
}

TEST(AutoplayStuck, AMinuteWithNothingChangingStopsTheRunWithItsReasons) {
    Screen s;
    Options o;
    o.stuckDump = std::filesystem::path(::testing::TempDir()) / ("autoplay-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(o.stuckDump);
    Autoplayer player(s.world.engine(), o);
    auto play = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (!player.beforeFrame(1.f / 60)) return false;
            s.world.frames(1);
        }
        return true;
    };
    // A label that changes every 50 s keeps the run going well past a minute.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(play(50)) << player.stuckLine();
        s.label->get<ui::Text>()->text = std::to_string(n) + " / 3";
    }
    EXPECT_FALSE(player.stuck());
    // Then nothing, ever: stuck after 60 s, not before.
    EXPECT_TRUE(play(59));
    EXPECT_FALSE(play(2));
    EXPECT_TRUE(player.stuck());
    EXPECT_EQ(player.tally().stuck, 1);
    EXPECT_NE(player.stuckLine().find("nothing changed for 60 s in scene \"\"; state: "), std::string::npos)
        << player.stuckLine();
    EXPECT_NE(player.stuckLine().find("last action: "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(o.stuckDump));
    std::filesystem::remove(o.stuckDump);
}

}  // namespace
}  // namespace mm::autoplay
