// Clipped sprites, flip-book animators and world-space buttons.
#include <gtest/gtest.h>

#include "platform/core/Components.h"
#include "platform/core/Registry.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/SpriteAnimator.h"
#include "platform/toolkit/ToolkitButton.h"
#include "support/CaseName.h"
#include "support/UiTestHelpers.h"
#include "support/World.h"

using namespace mm;

namespace {

// Compares the four edges one by one within 1e-5, so a failure shows which edge is off; `what`
// names the case in the message.
void expectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.min.x, want.min.x, 1e-5f) << what;
    EXPECT_NEAR(r.min.y, want.min.y, 1e-5f) << what;
    EXPECT_NEAR(r.max.x, want.max.x, 1e-5f) << what;
    EXPECT_NEAR(r.max.y, want.max.y, 1e-5f) << what;
}

TEST(ClipRect, KeepsThePartAskedFor) {
    struct Case {
        float w, h;
        bool right, top;
        Rect want;
    } cases[] = {{0.25f, 1, false, false, {{0, 0}, {0.25f, 1}}},
                 {0.25f, 1, true, false, {{0.75f, 0}, {1, 1}}},
                 {1, 0.5f, false, true, {{0, 0.5f}, {1, 1}}},
                 {1.5f, -1, false, false, {{0, 0}, {1, 0}}}};  // clamped
    // With `right` or `top` set, the kept part sits against the far edge: width 0.25 from the
    // right runs from 1 - 0.25 = 0.75 to 1. In the last case width 1.5 is cut to 1 and height -1
    // is raised to 0, which leaves an empty strip.
    for (auto& c : cases) expectRect(clipRect(c.w, c.h, c.right, c.top), c.want, std::to_string(c.w));
}

TEST(ClippedSprite, LoadingBarShowsItsLeftPartInPlace) {
    test::World world;
    auto* bar = Engine::get().createObject("Bar");
    bar->setLocalPosition({3, 1, 0});
    bar->setLocalScale({2, 2, 1});
    auto* sprite = bar->add<Sprite>();
    sprite->size = {2, 1};
    auto* clipped = bar->add<ClippedSprite>();
    clipped->setClipWidth(0.5f);
    // The clip is a fraction of the sprite, and the two rectangles below follow from it. The 2 x 1
    // sprite is centred on its object, so its left half is x -1 to 0 locally. Scale 2 and position
    // (3, 1) turn that into x 3 - 2 = 1 to 3 + 0 = 3, and y 1 - 1 = 0 to 1 + 1 = 2.
    expectRect(sprite->clip, {{0, 0}, {0.5f, 1}}, "clip");
    expectRect(clippedLocalRect(*sprite), {{-1, -0.5f}, {0, 0.5f}}, "local");
    expectRect(clippedBounds(*sprite), {{1, 0}, {3, 2}}, "world");
    sprite->flipX = true;  // the shown part mirrors with the sprite
    expectRect(clippedLocalRect(*sprite), {{0, -0.5f}, {1, 0.5f}}, "flipped");
    clipped->setClipWidth(2);
    // The setter stores the clamped width, so reading the field back gives 1 and not the 2 that
    // was passed.
    EXPECT_EQ(clipped->clipWidth, 1.f);
}

// fps 10 at dt 1/60: each frame of the clip lasts 6 engine frames.
struct FrameCase {
    bool loop;
    int steps;
    int frame;
    bool playing;
};

class AnimatorFrames : public ::testing::TestWithParam<FrameCase> {};

// The expected frame is steps / 6 rounded down. A looping clip of four frames wraps: 30 / 6 = 5
// shows frame 1, and 600 / 6 = 100 shows frame 0. A clip that plays once holds frame 3 and stops
// playing at step 24, when its last frame has had its full time.
TEST_P(AnimatorFrames, ShowsTheFrameForTheTime) {
    const FrameCase& c = GetParam();
    test::World world;
    auto* o = Engine::get().createObject("Kid");
    auto* sprite = o->add<Sprite>();
    auto* anim = o->add<SpriteAnimator>();
    anim->addClip("wave", {"f0", "f1", "f2", "f3"}, 10, c.loop);
    // Playing shows the first frame at once; the case with 0 steps checks the sprite before the
    // engine has run at all.
    anim->play("wave");
    world.frames(c.steps);
    EXPECT_EQ(anim->frameIndex(), c.frame) << "after " << c.steps << " frames";
    EXPECT_EQ(anim->isPlaying(), c.playing);
    EXPECT_EQ(sprite->sprite, "f" + std::to_string(c.frame));
}

INSTANTIATE_TEST_SUITE_P(Times, AnimatorFrames,
                         ::testing::Values(FrameCase{true, 0, 0, true}, FrameCase{true, 5, 0, true},
                                           FrameCase{true, 6, 1, true}, FrameCase{true, 23, 3, true},
                                           FrameCase{true, 24, 0, true}, FrameCase{true, 30, 1, true},
                                           FrameCase{true, 600, 0, true}, FrameCase{false, 23, 3, true},
                                           FrameCase{false, 24, 3, false}, FrameCase{false, 60, 3, false}),
                         [](const auto& i) {
                             const FrameCase& c = i.param;
                             // Test names must differ within the suite, so the loop flag is part
                             // of them: 23 steps give frame 3 both looping and once.
                             return test::caseName(c.loop ? "Looping" : "Once", "After", c.steps, "StepsFrame",
                                                   c.frame);
                         });

class AnimatorFlag : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared. The world must come first, because
    // its constructor resets the engine in which the objects below are created.
    test::World world;
    GameObject* kid = Engine::get().createObject("Kid");
    Animator* flags = kid->add<Animator>();
    Sprite* sprite = kid->add<Sprite>();
    SpriteAnimator* anim = nullptr;

    void SetUp() override {
        auto* a = kid->add<SpriteAnimator>();
        // As scene data writes it: clip names first, then each clip's fields under its name.
        test::Setter set({{"clips", std::vector<std::string>{"idle", "walk"}},
                          {"idle.frames", std::vector<std::string>{"kid_idle"}},
                          {"walk.frames", std::vector<std::string>{"kid_walk0", "kid_walk1"}},
                          {"walk.fps", 10.f},
                          {"defaultClip", std::string("idle")},
                          {"whileFlag", std::string("Walking")},
                          {"whileFlagClip", std::string("walk")}});
        // Setter leaves a field unchanged, with no message, when the value held is of another
        // type. The types above therefore have to match the fields: an int 10 would not reach a
        // float field.
        a->reflect(set);
        anim = a;
    }
};

TEST_F(AnimatorFlag, WalksWhileTheFlagIsOn) {
    world.frames(1);  // clips set after it woke: the default clip starts on the first frame
    EXPECT_EQ(anim->currentClip(), "idle");
    EXPECT_EQ(sprite->sprite, "kid_idle");
    ASSERT_EQ(anim->clips.size(), 2u);
    EXPECT_EQ(anim->findClip("walk")->frames.size(), 2u);

    flags->setBool("Walking", true);
    world.frames(1);
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_EQ(sprite->sprite, "kid_walk0");
    // At 10 clip frames a second each picture lasts 6 engine frames, so six more after the one
    // that started the clip bring up the second picture.
    world.frames(6);
    EXPECT_EQ(sprite->sprite, "kid_walk1");

    anim->stop();  // code's own stop holds until the flag changes
    world.frames(12);
    EXPECT_EQ(sprite->sprite, "kid_walk1");
    flags->setBool("Walking", false);
    world.frames(1);
    EXPECT_EQ(anim->currentClip(), "idle");
    EXPECT_EQ(sprite->sprite, "kid_idle");
}

TEST_F(AnimatorFlag, FollowsAnAnimatorAboveAndLogsUnknownClips) {
    auto* body = Engine::get().createObject("Body", kid);
    auto* bodySprite = body->add<Sprite>();
    // The copy takes its clips and flag names from `anim`, but Body has no Animator of its own. It
    // has to find the Walking flag on its parent, Kid.
    auto* copy = body->add<SpriteAnimator>(*anim);
    flags->setBool("Walking", true);
    world.frames(1);
    EXPECT_EQ(bodySprite->sprite, "kid_walk0");
    EXPECT_EQ(copy->currentClip(), "walk");

    // An unknown name is logged with the object's full path and leaves the current clip in place.
    copy->play("run");
    EXPECT_TRUE(world.log().contains("SpriteAnimator on \"Kid/Body\" has no clip \"run\""));
    EXPECT_EQ(copy->currentClip(), "walk");
}

class WorldButton : public ::testing::Test {
protected:
    test::World world{{1200, 800}};  // camera: 15 x 10 units, 80 px a unit, centre (600, 400)
    GameObject* cam = Engine::get().createObject("Camera");
    GameObject* obj = nullptr;
    ToolkitButton* button = nullptr;
    test::Recorder* target = nullptr;
    Sprite* sprite = nullptr;
    int clicks = 0;

    void SetUp() override {
        // This size is half the height of the view: 10 units over 800 px give 80 px a unit, and
        // 1200 / 80 = 15 units across.
        cam->add<Camera>()->orthographicSize = 5;
        auto* manager = Engine::get().createObject("Manager");
        target = manager->add<test::Recorder>();
        obj = Engine::get().createObject("Trolley");
        sprite = obj->add<Sprite>();
        sprite->color = {1, 0.8f, 0.6f, 1};
        obj->add<BoxCollider>()->size = {2, 1};  // 160 x 80 px at the centre
        button = obj->add<ToolkitButton>();
        // A click reaches the test by two routes: this entry calls "Hit" by name with 7, which the
        // recorder notes as "Hit:7", and the listener below counts it.
        button->onClick = {{manager, "Hit", 7}};
        button->addClickListener([this] { ++clicks; });
    }
};

TEST_F(WorldButton, ClicksWhenReleasedOverItself) {
    world.tapScreen({600, 400});
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Hit:7"}));
    EXPECT_EQ(clicks, 1);

    world.pressScreen({600, 400});
    // The collider reaches 80 px to each side of the centre, x 520 to 680, so 900 is well clear of
    // it when the pointer comes up.
    world.dragScreen({900, 400});
    world.releaseScreen({900, 400});
    EXPECT_EQ(clicks, 1) << "released off the button";
}

TEST_F(WorldButton, DisabledIsGreyAndTakesNoTouch) {
    button->setEnabled(false);
    EXPECT_TRUE(button->greyed());
    // Grey is half of each colour channel with alpha kept: (1, 0.8, 0.6) becomes (0.5, 0.4, 0.3).
    // No frame is stepped first, so the change has to happen inside setEnabled.
    EXPECT_EQ(sprite->color, (Color{0.5f, 0.4f, 0.3f, 1}));
    world.tapScreen({600, 400});
    EXPECT_EQ(clicks, 0);

    button->setEnabled(true);
    // The original colour must come back exactly.
    EXPECT_EQ(sprite->color, (Color{1, 0.8f, 0.6f, 1}));
    world.tapScreen({600, 400});
    EXPECT_EQ(clicks, 1);
}

TEST(WorldButtonStart, StartingDisabledIsGreyFromTheFirstFrame) {
    test::World world;
    auto* o = Engine::get().createObject("Locked");
    auto* sprite = o->add<Sprite>();
    o->add<BoxCollider>();
    auto made = Registry::make("ToolkitButton");  // as scene data makes it: disabled before it is added
    ASSERT_TRUE(made);
    made->setEnabled(false);
    // The button was disabled while it had no object and so no sprite to tint. The grey has to be
    // applied once it is on the object, by the end of the first frame.
    o->addComponent(std::move(made));
    world.frames(1);
    EXPECT_EQ(sprite->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    auto* bare = Engine::get().createObject("Bare");
    bare->add<ToolkitButton>();
    // The missing collider is reported without stepping a frame.
    EXPECT_TRUE(world.log().contains("ToolkitButton on \"Bare\" has no collider, so it can't be touched"));
}

}  // namespace
