// The decorative effects and the props, on small objects built in code, stepped headless at 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/BgSoundController.h"
#include "effects/BlinkEffects.h"
#include "effects/Props.h"
#include "effects/ScrollEffects.h"
#include "effects/TweenEffects.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/tween/TweenTable.h"
#include "platform/ui/Canvas.h"
#include "support/World.h"

namespace mm {
namespace {

// Builds small scenes in code, steps them a counted number of frames, and compares positions,
// scales, angles, colours, sounds and log lines with values worked out by hand. The base fixture
// sets up a camera and a fixed random seed; the fixtures derived from it add colliders, a hammer
// and particle emitters. Most effects are created by their registered name, so one table can drive
// several types through the same steps. Finger tests turn world points into screen points, press,
// drag and release there, then read the object back. The last fixture loads the title scene from
// disk instead of building one.
constexpr float kDt = 1.f / 60;

// The engine is reached through a shared instance, so a test that loops over cases calls reset and
// then SetUp again to give the next case a scene of its own.
class Effects : public ::testing::Test {
protected:
    test::World w;
    Engine& e = Engine::get();

    // A camera showing 12 x 8 world units on the 1200 x 800 screen, centred on the origin.
    void SetUp() override {
        GameObject* cam = e.createObject("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        // The view is twice orthographicSize high, 2 x 4 = 8 units, and the 3:2 screen widens that
        // to 12, so one world unit covers 100 pixels.
        cam->add<Camera>()->orthographicSize = 4;
        // A fixed seed makes the random waits of the blink effects the same on each run.
        Random::seed(7);
    }
    // The position is set and the sprite added before the effect, so both are in place when the
    // effect first runs. No frame is stepped here, which leaves the caller free to change the
    // sprite or the effect's fields first.
    GameObject* withEffect(const std::string& type, Vec3 at = {0, 0, 0}) {
        GameObject* o = e.createObject(type + "Target");
        o->setPosition(at);
        o->add<Sprite>();
        o->addComponent(Registry::make(type));
        return o;
    }
    Vec2 screenOf(Vec2 world) { return Camera::main()->worldToScreen({world, 0}); }
    // Compares whole lines, so a longer line that merely contains the text is not counted.
    int logged(const std::string& line) { return int(std::count(w.log().lines.begin(), w.log().lines.end(), line)); }
};

// Compares to a thousandth of a unit, because positions summed over many frames carry rounding;
// the label tells which table row and moment failed.
void expectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// ---- tween effects: one row an effect, its object's state at two moments after the scene started

struct TweenCase {
    // The name the effect is registered under, also used in failure messages.
    const char* effect;
    float t1, t2;     // seconds since the scene started
    Vec3 pos1, pos2;  // positions then, from (2, 3, 0.7)
    Vec3 scale1, scale2;
    // Degrees, positive counter-clockwise, and compared without wrapping: -540 and 180 count as
    // different.
    float rot1, rot2;
    // Frame length for the row. It is changed where a moment would fall between two frames: 10 /
    // 45 s is 13.33 frames at 60 a second but exactly 20 at 90.
    float dt = kDt;
};

TEST_F(Effects, TweenEffectsReachTheirTargetsAndLoop) {
    const Vec3 p{2, 3, 0.7f}, one{1, 1, 1};
    // The arrow rows start at z 0.7, expect z 0 at the far end of the bob and 0.7 again after the
    // return, so they also check that depth is part of the movement. Rows for scale or rotation
    // expect the position untouched, and the other way round. The last row samples at 10 s, 5 - 20
    // x 10 = -195 degrees, and again at 800 s, after the turn has ended.
    const TweenCase cases[] = {
        {"UpArrowEffect", 0.5f, 1.f, {2, 3.2f, 0}, p, one, one, 0, 0},
        {"DownArrowEffect", 0.5f, 1.f, {2, 2.8f, 0}, p, one, one, 0, 0},
        {"RightArrowEffect", 0.5f, 1.f, {1.8f, 3, 0}, p, one, one, 0, 0},
        {"LeftArrowEffect", 0.5f, 1.f, {2.2f, 3, 0}, p, one, one, 0, 0},
        // 0.02 of scale at 0.1 a second: 0.2 s each way, x only
        {"ArrowEffect", 0.2f, 0.4f, p, p, {0.98f, 1, 1}, one, 0, 0},
        {"ScaleBtnEffect", 0.5f, 1.f, p, p, {1.1f, 1.1f, 1}, one, 0, 0},
        // +5 first, then 10 degrees at 45 a second each way
        {"ButtonEffect", 10.f / 45, 20.f / 45, p, p, one, one, -5, 5, 1.f / 90},
        // 1080 degrees at 45 a second is 24 s; then again from 0
        {"LoopRotate", 12.f, 36.f, p, p, one, one, -540, -540},
        {"Rotation", 10.f, 800.f, p, p, one, one, 5 - 200, -15000},
    };
    for (const TweenCase& c : cases) {
        // Without a reset, the objects and running tweens of the row before would still be in the
        // scene. SetUp then supplies the camera again.
        e.reset();
        SetUp();
        GameObject* o = withEffect(c.effect, {2, 3, 0.7f});
        w.seconds(c.t1, c.dt);
        expectNear(o->position(), c.pos1, std::string(c.effect) + " position at t1");
        expectNear(o->localScale(), c.scale1, std::string(c.effect) + " scale at t1");
        EXPECT_NEAR(o->rotation(), c.rot1, 1e-2f) << c.effect << " rotation at t1";
        // Both moments count from the start of the scene, so only the difference is stepped here.
        w.seconds(c.t2 - c.t1, c.dt);
        expectNear(o->position(), c.pos2, std::string(c.effect) + " position at t2");
        expectNear(o->localScale(), c.scale2, std::string(c.effect) + " scale at t2");
        EXPECT_NEAR(o->rotation(), c.rot2, 1e-2f) << c.effect << " rotation at t2";
    }
}

// The same effect has to cover the same visible distance on a canvas, where positions are in
// reference pixels; 100 pixels a unit turn the 0.2 unit bob into 100 + 20 = 120.
TEST_F(Effects, AnArrowOnTheScreenCanvasBobsAsFarAsOneInTheWorld) {
    // 12 x 8 world units over a 1200 x 800 reference canvas: 0.2 units are 20 reference pixels.
    GameObject* canvas = e.createObject("Canvas");
    canvas->add<ui::Canvas>();
    GameObject* button = e.createObject("WalkButton", canvas);
    button->setLocalPosition({-300, 100, 0});
    button->add<ui::UIRect>();
    button->add<UpArrowEffect>();
    // Half a second is one way of the bob, so the button is at its highest point.
    w.seconds(0.5f);
    expectNear(button->localPosition(), {-300, 120, 0}, "at the top of the bob");
}

TEST_F(Effects, ButtonEffectTiltsPlusFiveFromTheFirstFrame) {
    GameObject* o = withEffect("ButtonEffect");
    // One frame at 45 degrees a second is 0.75 degrees, so the angle read is 4.25 and not 5.
    w.frames(1);
    // Turned to +5 at Start, then the first frame's share of the rock towards -5.
    EXPECT_NEAR(o->rotation(), 5 - 45 * kDt, 1e-3f);
}

TEST_F(Effects, RotationStopsWhenItsOneTweenEnds) {
    GameObject* o = withEffect("Rotation");
    // Quarter-second steps cover the long turn in 3040 frames instead of 45600. The step may be
    // coarse because only the end state is checked, and 760 s leaves nearly 10 s after the end.
    w.seconds(760, 0.25f);  // 15005 degrees at 20 a second: 750.25 s
    EXPECT_FLOAT_EQ(o->rotation(), -15000);
    // The angle alone could be right while a tween still ran, so the table is asked as well.
    EXPECT_FALSE(tween::isTweeningTable(o));
}

// Removing the component must not stop the movement it started: the tween belongs to the object.
// Code that wants the object to stand still has to end the tween itself.
TEST_F(Effects, TheTweenIsTheObjectsAndOutlivesTheBehaviour) {
    GameObject* o = withEffect("UpArrowEffect", {2, 3, 0});
    w.frames(1);
    o->removeComponent(o->get<UpArrowEffect>());
    w.frames(1);
    // Makes sure the behaviour is really gone; otherwise the movement checked next would prove
    // nothing.
    ASSERT_EQ(o->get<UpArrowEffect>(), nullptr);
    // Two frames have already run, so this brings the total to 0.5 s, the top of the bob.
    w.seconds(0.5f - 2 * kDt);
    expectNear(o->position(), {2, 3.2f, 0}, "still bobbing");
}

// ---- blink effects

float alphaOf(GameObject* o) { return o->get<Sprite>()->color.a; }

// The samples lie halfway between flips, at 0.1, 0.3, 0.5 and 0.7 s, so a flip that comes a frame
// early or late does not change the result. The authored alpha of 0.5 is neither of the two
// flashing values, which shows that nothing is written before the first interval is over.
TEST_F(Effects, ReadyEffectFlashesEveryPointTwoSeconds) {
    GameObject* o = withEffect("ReadyEffect");
    o->get<Sprite>()->color.a = 0.5f;  // as authored until the first 0.2 s have passed
    w.seconds(0.1f);
    EXPECT_FLOAT_EQ(alphaOf(o), 0.5f);
    w.seconds(0.2f);  // 0.3 s
    EXPECT_FLOAT_EQ(alphaOf(o), 1);
    w.seconds(0.2f);  // 0.5 s
    EXPECT_FLOAT_EQ(alphaOf(o), 0);
    w.seconds(0.2f);  // 0.7 s
    EXPECT_FLOAT_EQ(alphaOf(o), 1);
}

// BlinkEffect hides by colour, Blink by switching the sprite off; both wait a fresh random 0..1 s between flips.
TEST_F(Effects, BlinksFlipAfterEachRandomWait) {
    struct Case {
        const char* effect;
        // Tells whether the object is visible, in the way the effect hides it: by alpha or by the
        // sprite's enabled flag.
        bool (*shown)(GameObject*);
        // Reads the effect's current random wait, which the effect replaces at each flip.
        float (*waited)(GameObject*);
    };
    const Case cases[] = {
        {"BlinkEffect", [](GameObject* o) { return alphaOf(o) == 1; },
         [](GameObject* o) { return o->get<BlinkEffect>()->time; }},
        {"Blink", [](GameObject* o) { return o->get<Sprite>()->enabled(); },
         [](GameObject* o) { return o->get<Blink>()->time; }},
    };
    for (const Case& c : cases) {
        GameObject* o = withEffect(c.effect);
        w.frames(1);
        EXPECT_FALSE(c.shown(o)) << c.effect << " hides first";
        // The loop mirrors the effect: the state it expects, the moment of the last flip and the
        // wait drawn then. All three must be taken over together at a flip, or the next interval
        // would be measured against an old wait.
        bool shown = false;
        double lastFlip = Time::time();
        float wait = c.waited(o);
        int flips = 0;
        // 600 frames are 10 s. Waits average about half a second, so around 20 flips are expected,
        // and the check for more than 10 leaves room for a slow run of numbers.
        for (int i = 0; i < 600; ++i) {
            w.frames(1);
            if (c.shown(o) == shown) continue;
            // A flip comes on the first frame at or after the wait.
            const double since = Time::time() - lastFlip;
            // A wait of 0.51 s is 30.6 frames, so the flip shows on frame 31, at 0.5167 s. The
            // small margin absorbs float rounding on both sides.
            EXPECT_GE(since, wait - 1e-4) << c.effect;
            EXPECT_LT(since, wait + kDt + 1e-4) << c.effect;
            shown = !shown;
            lastFlip = Time::time();
            wait = c.waited(o);
            EXPECT_GE(wait, 0.f);
            EXPECT_LE(wait, 1.f);
            ++flips;
        }
        EXPECT_GT(flips, 10) << c.effect;
        e.destroy(o);
        w.frames(1);
    }
}

// ---- scrolling

TEST_F(Effects, BgScrolllingMovesTheSharedTextureAndPutsItBack) {
    // An offset that is not zero on either axis, so that putting it back can be told apart from
    // clearing it.
    Materials::setTextureOffset("clouds", {0.25f, 0.1f});
    // The effect finds this object by its name; order 3 is there to be seen changing to 50.
    GameObject* burst = e.createObject("collision");
    burst->add<ParticleSystem>()->sortingOrder = 3;
    GameObject* sky = withEffect("bgScrollling");
    // Material and speed are set before the first frame, because the effect saves the material's
    // offset when it starts.
    sky->get<Sprite>()->material = "clouds";
    sky->get<bgScrollling>()->speed = 0.5f;
    w.frames(1);
    EXPECT_EQ(sky->get<bgScrollling>()->savedOffset, (Vec2{0.25f, 0.1f}));
    EXPECT_EQ(burst->get<ParticleSystem>()->sortingOrder, 50);
    EXPECT_TRUE(burst->get<ParticleSystem>()->isPlaying());

    // One frame has run, so this reaches 1 s: 0.5 a second gives u = 0.5. The y offset of 0.1 has
    // become 0, since scrolling writes both axes.
    w.seconds(1.f - kDt);
    EXPECT_NEAR(Materials::textureOffset("clouds").x, 0.5f, 1e-3f);
    EXPECT_EQ(Materials::textureOffset("clouds").y, 0);
    EXPECT_EQ(logged("X1 :0.5"), 1);
    w.seconds(1.f);
    const float u = Materials::textureOffset("clouds").x;
    // After 2 s the offset has gone round once. Rounding may leave it just above 0 or just below
    // 1, and taking the smaller distance accepts both.
    EXPECT_LT(std::min(u, 1 - u), 1e-3f) << "back at 0 after 2 s, got " << u;

    // Materials are shared by name, so switching the effect off has to restore the offset that it
    // saved at its start.
    sky->get<bgScrollling>()->setEnabled(false);
    EXPECT_EQ(Materials::textureOffset("clouds"), (Vec2{0.25f, 0.1f}));
}

// Drift follows the object's rotation but not its scale. From (5, 1) one second left gives x 5 - 3
// = 2; after the quarter turn the next second gives y 1 - 3 = -2. With the scale of 2 counted in,
// it would have been -5.
TEST_F(Effects, ScrollScriptDriftsInItsOwnAxes) {
    GameObject* cloud = withEffect("ScrollScript", {5, 1, 0});
    w.seconds(1.f);
    expectNear(cloud->position(), {2, 1, 0}, "left at 3 a second");
    cloud->setRotation(90);  // its left is now the world's down
    cloud->setLocalScale({2, 2, 1});
    w.seconds(1.f);
    expectNear(cloud->position(), {2, -2, 0}, "down at 3 a second, scale aside");
}

// ---- the music keeper

TEST_F(Effects, OneKeeperAndOneTrackAcrossSceneLoads) {
    // "menu" holds the keeper, "other" doesn't; the keeper comes before its source, as on the title screen.
    e.setSceneSource([](const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        auto cam = std::make_shared<GameObject>("Main Camera");
        cam->add<Camera>();
        roots.push_back(cam);
        // Scenes other than the menu hold just the camera, so a keeper found there has been
        // carried over from an earlier load.
        if (name != "menu") return true;
        auto music = std::make_shared<GameObject>("Music");
        music->add<BgSoundController>();
        auto* src = music->add<AudioSource>();
        src->clip = "music";
        src->loop = true;
        src->playOnAwake = true;
        roots.push_back(music);
        return true;
    });
    // Three of the five loads bring a keeper of their own. Going through the other scene shows
    // both that the first one survives and that the later ones give way.
    for (const char* scene : {"menu", "other", "menu", "other", "menu"}) {
        ASSERT_TRUE(e.loadSceneNow(scene));
        w.frames(2);
    }
    int keepers = 0;
    e.forEachObject([&](GameObject& o) { keepers += o.get<BgSoundController>() ? 1 : 0; });
    EXPECT_EQ(keepers, 1);
    ASSERT_NE(BgSoundController::instance, nullptr);
    const auto played = w.platform().playedClips();
    // A later copy that started its source before being removed would show up as a second entry
    // here.
    EXPECT_EQ(std::count(played.begin(), played.end(), "music"), 1);
    EXPECT_TRUE(BgSoundController::instance->gameObject()->get<AudioSource>()->isPlaying());
}

// ---- props

class Props : public Effects {
protected:
    // An empty type gives a bare collider, which serves as something to hit. The typed component
    // is added last, and the drag test relies on that order to find it.
    GameObject* prop(const std::string& name, const std::string& type, Vec3 at, Vec2 size = {2, 2}) {
        GameObject* o = e.createObject(name);
        o->setPosition(at);
        o->add<BoxCollider>()->size = size;
        if (!type.empty()) o->addComponent(Registry::make(type));
        return o;
    }
};

TEST_F(Props, DragPropsKeepTheGrabbedPointUnderTheFinger) {
    for (const char* type : {"Drag", "DragMixIngredients"}) {
        GameObject* box = prop(std::string(type) + "Box", type, {1, 1, 3});
        // The cast holds because prop adds the typed component last and both types in the list
        // derive from FollowFinger.
        auto* drag = static_cast<FollowFinger*>(box->components().back().get());
        int downs = 0, moves = 0, ups = 0;
        drag->ActionDownEvent.subscribe([&] { ++downs; });
        const int moveId = drag->ActionMoveEvent.subscribe([&] { ++moves; });
        drag->ActionUpEvent.subscribe([&] { ++ups; });
        w.frames(1);
        // Hidden beforehand, so that the cursor being visible after the release is the prop's
        // doing.
        e.input().setCursorVisible(false);

        // The grab lies (0.5, 0.25) from the middle, and that offset is kept: a finger at (3, -1)
        // puts the box at (2.5, -1.25), one at (-2, 0) at (-2.5, -0.25). The z of 3 becomes 0
        // during the drag.
        w.pressScreen(screenOf({1.5f, 1.25f}));  // off-centre: right of and above the middle
        w.dragScreen(screenOf({3, -1}));
        expectNear(box->position(), {2.5f, -1.25f, 0}, std::string(type) + " first drag frame, z 0");
        // The second drag still moves the box, but the counter must stay at 1.
        drag->ActionMoveEvent.unsubscribe(moveId);
        w.dragScreen(screenOf({-2, 0}));
        w.releaseScreen(screenOf({-2, 0}));
        expectNear(box->position(), {-2.5f, -0.25f, 0}, std::string(type) + " stays where let go");
        EXPECT_TRUE(e.input().cursorVisible()) << type;
        EXPECT_EQ(downs, 1) << type;
        EXPECT_EQ(moves, 1) << type << ": unsubscribed after the first move";
        EXPECT_EQ(ups, 1) << type;
        e.destroy(box);
        w.frames(1);
    }
}

// The knob turns by the change in the finger's angle, added to the rotation it had when grabbed:
// 30 + 90 = 120 in the second case. One knob serves all the cases, so its rotation is set anew
// before each press.
TEST_F(Props, KnobTurnsWithTheFingerKeepingItsGrabAngle) {
    struct Case {
        float startRotation;
        Vec2 grab, dragTo;  // world points around the knob at the origin
        float ends;
    };
    const Case cases[] = {
        {0, {0.9f, 0}, {0, 0.9f}, 90},     // right edge, a quarter turn counter-clockwise
        {30, {0.9f, 0}, {0, 0.9f}, 120},   // grabbed 30 degrees off its own axis: keeps that
        {0, {0, -0.9f}, {-0.9f, 0}, -90},  // from below to the left: a quarter turn clockwise
    };
    GameObject* knob = prop("Knob", "RotateAxix", {0, 0, 0});
    for (const Case& c : cases) {
        knob->setRotation(c.startRotation);
        w.pressScreen(screenOf(c.grab));
        w.dragScreen(screenOf(c.dragTo));
        w.releaseScreen(screenOf(c.dragTo));
        // Folds the difference into -180..180, since -90 and 270 are the same direction; the third
        // case crosses the left side, where an angle may jump by a full turn.
        const float r = std::remainder(knob->rotation() - c.ends, 360.f);
        EXPECT_NEAR(r, 0, 1e-2f) << "from " << c.startRotation << " got " << knob->rotation();
    }
    EXPECT_EQ(logged("123"), 3);
}

class Cracks : public Props {
protected:
    GameObject* hammer = nullptr;
    // The emitters stand at y 10, out of the hammer's way. A lifetime of 2 s keeps particles alive
    // until they are counted. The hammer waits at x -6, clear of the origin where the targets
    // appear.
    void SetUp() override {
        Props::SetUp();
        for (int i = 1; i <= 20; ++i) {
            GameObject* p = e.createObject("crackParticle" + std::to_string(i));
            p->setPosition({0, 10, 0});
            auto* ps = p->add<ParticleSystem>();
            ps->burst = 5;
            ps->lifetime = 2;
        }
        hammer = prop("Hammer", "CollisionScript", {-6, 0, 0}, {0.5f, 0.5f});
        hammer->get<BoxCollider>()->isTrigger = true;
        w.frames(1);
    }
    // The hammer passes over a fresh object of that name; the handle is empty once it has gone.
    std::weak_ptr<GameObject> hit(const std::string& name) {
        // Only a weak handle is kept, so the test itself does not hold the object alive and
        // expired() can show that the engine let go of it.
        std::weak_ptr<GameObject> crack = prop(name, "", {0, 0, 0}, {0.5f, 0.5f})->weak();
        // The hammer is first taken away for a frame, because after an earlier hit it still stands
        // at the origin and would not enter the new object afresh.
        hammer->setPosition({-6, 0, 0});
        w.frames(1);
        hammer->setPosition({0, 0, 0});
        w.frames(1);
        return crack;
    }
    // Goes by index, so the names come out in number order and the expected lists must be written
    // that way.
    std::vector<std::string> bursting() {
        std::vector<std::string> out;
        for (int i = 1; i <= 20; ++i) {
            const std::string n = "crackParticle" + std::to_string(i);
            if (!e.find(n)->get<ParticleSystem>()->particles().empty()) out.push_back(n);
        }
        return out;
    }
};

TEST_F(Cracks, EachCrackBurstsItsOwnParticles) {
    struct Case {
        const char* crack;
        std::vector<std::string> particles;
        const char* extraLine;
    };
    const Case cases[] = {
        {"crack1", {"crackParticle1", "crackParticle2"}, "crack1*******"},
        {"crack2", {"crackParticle3", "crackParticle4", "crackParticle5"}, "crack2"},
        {"crack6", {"crackParticle10", "crackParticle11", "crackParticle12"}, nullptr},
        {"crack10", {"crackParticle17", "crackParticle18"}, nullptr},  // whole names: not crack1's
        {"crack11", {"crackParticle19", "crackParticle20"}, nullptr},
    };
    for (const Case& c : cases) {
        // Bursts and log lines of the case before would spoil the exact counts, so the scene and
        // the log both start empty.
        e.reset();
        w.log().lines.clear();
        SetUp();
        const auto crack = hit(c.crack);
        // The whole list is compared, so an emitter of another crack going off fails too.
        EXPECT_EQ(bursting(), c.particles) << c.crack;
        EXPECT_TRUE(crack.expired()) << c.crack << " breaks";
        EXPECT_EQ(logged("Trigger Hammer"), 1) << c.crack;
        EXPECT_EQ(logged(std::string("Trigger ") + c.crack), 1) << c.crack;
        if (c.extraLine) {
            EXPECT_EQ(logged(c.extraLine), 1) << c.crack;
        }
    }
}

// The second hit comes 0.5 s later, well within the 2 s lifetime. A restarted or added burst would
// change the count of five or make it ten.
TEST_F(Cracks, ASecondCrackOfTheSameNameDoesNotRestartItsBurst) {
    hit("crack4");
    w.seconds(0.5f);
    hit("crack4");
    EXPECT_EQ(bursting(), (std::vector<std::string>{"crackParticle7", "crackParticle8"}));
    for (const char* n : {"crackParticle7", "crackParticle8"})
        EXPECT_EQ(e.find(n)->get<ParticleSystem>()->particles().size(), 5u) << n << " started once";
    EXPECT_EQ(logged("Trigger crack4"), 2);
}

TEST_F(Cracks, OtherThingsUnderTheHammerStay) {
    const auto button = hit("Play");
    // Counted before the second pass, because Play is still at the origin when the hammer returns
    // there.
    EXPECT_EQ(logged("Trigger Play"), 1);
    // The capital C makes this a different name: the match is case-sensitive.
    const auto nearMiss = hit("Crack1");
    EXPECT_TRUE(bursting().empty());
    EXPECT_FALSE(button.expired());
    EXPECT_FALSE(nearMiss.expired());
}

// ---- the title screen as shipped: its toys answer a finger

class TitleScreen : public ::testing::Test {
protected:
    test::World w;
    Engine& e = Engine::get();
    MemorySettings store;

    void SetUp() override {
        // Stored before the scene is loaded, so the menu finds it from its first frame.
        store.setInt("PRIVACY", 1);
        Settings::use(&store);
        e.setSceneSource(scene_data::fileSource(std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes"));
        ASSERT_TRUE(e.loadSceneNow("mainmenu"));
        w.seconds(4);  // the title and the play button have flown in
    }
    // The store is a member of this fixture, so Settings must drop its pointer before the store is
    // destroyed.
    void TearDown() override { Settings::use(nullptr); }
    Vec2 screenOf(GameObject* o) { return Camera::main()->worldToScreen(o->position()); }
    Vec2 screenOf(Vec3 world) { return Camera::main()->worldToScreen(world); }
    int played(const std::string& clip) {
        const auto clips = w.platform().playedClips();
        return int(std::count(clips.begin(), clips.end(), clip));
    }
};

TEST_F(TitleScreen, ToysFollowTurnAndCrack) {
    GameObject* apple = e.find("apple");
    GameObject* sign = e.find("TurnSign");
    GameObject* mallet = e.find("Mallet");
    ASSERT_TRUE(apple && sign && mallet);

    // Positions are read from the loaded scene and the drags are relative to them, so moving a toy
    // in the scene file need not break the test.
    const Vec3 a = apple->position();
    w.pressScreen(screenOf(a));
    w.dragScreen(screenOf(a + Vec3{1, 0.5f, 0}));
    w.releaseScreen(screenOf(a + Vec3{1, 0.5f, 0}));
    expectNear(apple->position(), a + Vec3{1, 0.5f, 0}, "the apple follows");
    EXPECT_EQ(played("prop_pick"), 1);

    const Vec3 s = sign->position();
    // From right of the middle to above it is a quarter turn counter-clockwise.
    w.pressScreen(screenOf(s + Vec3{0.4f, 0, 0}));
    w.dragScreen(screenOf(s + Vec3{0, 0.4f, 0}));
    w.releaseScreen(screenOf(s + Vec3{0, 0.4f, 0}));
    EXPECT_NEAR(sign->rotation(), 90, 0.5f);
    EXPECT_EQ(played("sign_turn"), 1);

    // The mallet dragged onto the first nut cracks it.
    GameObject* nut = e.find("crack1");
    ASSERT_NE(nut, nullptr);
    // Copied before the drag: once the nut has broken, its pointer must not be used, and the
    // checks below look things up by name.
    const Vec3 m = mallet->position(), n = nut->position();
    w.pressScreen(screenOf(m));
    w.dragScreen(screenOf(n));
    w.releaseScreen(screenOf(n));
    // Gives the collision and the removal of the nut a frame to take effect.
    w.frames(1);
    EXPECT_EQ(e.find("crack1"), nullptr);
    EXPECT_TRUE(e.find("crackParticle1")->get<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(w.log().contains("crack1*******"));
    EXPECT_EQ(played("nut_crack"), 1);
    EXPECT_NE(e.find("Play"), nullptr) << "only nuts break";
}

}  // namespace
}  // namespace mm
