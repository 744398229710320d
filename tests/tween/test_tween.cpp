// The tween engine and its two fronts, on objects built in code and stepped with fixed frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTable.h"

using namespace mm;
namespace tw = mm::tween;
using tw::Ease;
using tw::LoopType;

namespace {

constexpr float kFrame = 1.f / 60;

// Fixed frame times make results repeatable: at the default length 60 steps are one second, and
// tests count frames instead of waiting on a clock.
void steps(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::get().step(dt);
}

// Records every completion called on it by name.
class Receiver : public Behaviour {
    MM_BEHAVIOUR(Receiver)
public:
    // Keeps the argument itself and not a text form of it, so a test can check both its type and
    // its value.
    std::vector<Arg> calls;
    void reflect(Reflect& r) override {
        r.method("Reached", [this](const Arg& a) { calls.push_back(a); });
    }
};

// Each test starts and ends with an engine reset, so objects and tweens can't leak from one test
// into the next. The fixture provides one object, "Box", and a log sink that tests read to check
// warnings, or their absence.
class TweenScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::get().reset();
        log = std::make_shared<CaptureSink>();
        Log::addSink(log);
        obj = Engine::get().createObject("Box");
    }
    void TearDown() override {
        // The sink is taken out again here; otherwise it would go on collecting the lines of later
        // tests.
        Log::removeSink(log);
        Engine::get().reset();
    }
    GameObject* make(const std::string& name, GameObject* parent = nullptr) {
        return Engine::get().createObject(name, parent);
    }
    std::shared_ptr<CaptureSink> log;
    GameObject* obj = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- pure curves

TEST(EaseCurve, EndsAreExact) {
    // Compared with EXPECT_EQ and no tolerance: a tween that reaches t = 1 must land on its target
    // exactly, and later tests compare end values the same way.
    for (Ease e : {Ease::Linear, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                   Ease::OutElastic}) {
        SCOPED_TRACE(tw::easeName(e));
        EXPECT_EQ(tw::ease(e, 0.f), 0.f);
        EXPECT_EQ(tw::ease(e, 1.f), 1.f);
        EXPECT_EQ(tw::ease(e, -0.5f), 0.f) << "clamped below";
        EXPECT_EQ(tw::ease(e, 1.5f), 1.f) << "clamped above";
    }
}

TEST(EaseCurve, FixedPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the usual formulas. InQuad is t squared, so .25 gives .0625; OutQuad
    // is 1 - (1 - t) squared, so .25 gives 1 - .5625 = .4375. InOutQuad uses 2 t squared for its
    // first half, which gives .125. OutElastic goes past 1 and swings back below it before it
    // settles.
    const Case cases[] = {
        {Ease::Linear, .25f, .25f},     {Ease::Linear, .5f, .5f},           {Ease::OutSine, .25f, .382683f},
        {Ease::OutSine, .5f, .707107f}, {Ease::InOutSine, .25f, .146447f},  {Ease::InOutSine, .5f, .5f},
        {Ease::InQuad, .25f, .0625f},   {Ease::InQuad, .5f, .25f},          {Ease::OutQuad, .25f, .4375f},
        {Ease::OutQuad, .5f, .75f},     {Ease::InOutQuad, .25f, .125f},     {Ease::InOutQuad, .5f, .5f},
        {Ease::InOutQuad, .75f, .875f}, {Ease::OutElastic, .25f, .911612f}, {Ease::OutElastic, .5f, 1.015625f},
        {Ease::OutElastic, .1f, 1.25f},  // the overshoot past the target
    };
    for (const auto& c : cases)
        EXPECT_NEAR(tw::ease(c.ease, c.t), c.expected, 1e-5) << tw::easeName(c.ease) << " at t = " << c.t;
}

TEST(EaseCurve, NamesMatchWithoutCase) {
    EXPECT_EQ(tw::easeByName("EASEOUTSINE"), Ease::OutSine);
    EXPECT_EQ(tw::easeByName("linear"), Ease::Linear);
    EXPECT_EQ(tw::easeByName("easeInOutSine"), Ease::InOutSine);
    // "spring" is accepted as another name for the elastic curve.
    EXPECT_EQ(tw::easeByName("spring"), Ease::OutElastic);
    // An unknown name gives an empty result, not a default curve, so the caller can report it and
    // choose its own fallback.
    EXPECT_EQ(tw::easeByName("easeOutBounce"), std::nullopt);
}

// After the two points, jumpPoint takes the height, the number of jumps and the fraction of the
// way. With two jumps, .25 of the way is half of the first arc, so 4 * .5 * .5 adds the full
// height to the straight line's y of .5.
TEST(JumpCurve, QuarterWayAndEnd) {
    const Vec3 from{0, 0, 0}, to{4, 2, 0};
    // One jump: a quarter through the only arc, 4 f (1 - f) = 0.75 of the height above the straight line.
    Vec3 p = tw::jumpPoint(from, to, 1.f, 1, .25f);
    EXPECT_NEAR(p.x, 1.f, 1e-6);
    EXPECT_NEAR(p.y, 0.5f + 0.75f, 1e-6);
    // Two jumps: a quarter through is the top of the first arc.
    p = tw::jumpPoint(from, to, 1.f, 2, .25f);
    EXPECT_NEAR(p.y, 0.5f + 1.f, 1e-6);
    // A negative height dips below the line; the end is the target exactly.
    EXPECT_NEAR(tw::jumpPoint(from, to, -.5f, 1, .5f).y, 1.f - .5f, 1e-6);
    EXPECT_EQ(tw::jumpPoint(from, to, 1.f, 2, 1.f), to);
}

// ---------------------------------------------------------------- fluent: values

TEST_F(TweenScene, EachPropertyMidWayAndExactlyAtTheEnd) {
    // Each case starts a one second tween and reads one property half-way and at the end.
    // World-space cases allow a tiny error at the end because the value is combined with the
    // parent's position; local values, scale, rotation and colour must match exactly.
    struct Case {
        const char* name;
        std::function<tw::Handle(GameObject& o)> start;  // o is a fresh child of a parent at (10, 0, 0)
        std::function<std::vector<float>(GameObject& o)> read;
        std::vector<float> mid, end;
        float endTolerance;  // 0: exact
    };
    auto pos = [](GameObject& o) {
        auto p = o.position();
        return std::vector<float>{p.x, p.y, p.z};
    };
    auto lpos = [](GameObject& o) {
        auto p = o.localPosition();
        return std::vector<float>{p.x, p.y, p.z};
    };
    auto scale = [](GameObject& o) {
        auto s = o.localScale();
        return std::vector<float>{s.x, s.y, s.z};
    };
    auto color = [](GameObject& o) {
        auto c = o.get<Sprite>()->color;
        return std::vector<float>{c.r, c.g, c.b, c.a};
    };
    // The object starts at local (0, 5, 0) under a parent at (10, 0, 0), so at world (10, 5, 0).
    // Half-way to (12, 2, 1) is therefore (11, 3.5, .5).
    const Case cases[] = {
        {"move in world space under a parent",
         [](GameObject& o) {
             return tw::move(&o, {12, 2, 1}, 1);
         },
         pos,
         {11, 3.5f, .5f},
         {12, 2, 1},
         1e-5f},
        {"moveX leaves y and z",
         [](GameObject& o) { return tw::moveX(&o, 14, 1); },
         pos,
         {12, 5, 0},
         {14, 5, 0},
         1e-5f},
        {"localMoveX in parent space",
         [](GameObject& o) { return tw::localMoveX(&o, -2, 1); },
         lpos,
         {-1, 5, 0},
         {-2, 5, 0},
         0},
        {"jumpTo local",
         [](GameObject& o) {
             // The jump is in world space until local() is called on the handle. The straight path
             // stays at y = 5, so the top of the single arc is at 5 + 1 = 6.
             return tw::jumpTo(&o, {2, 5, 0}, 1, 1, 1).local();
         },
         lpos,
         {1, 6, 0},
         {2, 5, 0},
         0},
        {"jumpTo world dips with a negative height",
         [](GameObject& o) {
             return tw::jumpTo(&o, {12, 5, 0}, -.5f, 1, 1);
         },
         pos,
         {11, 4.5f, 0},
         {12, 5, 0},
         1e-5f},
        {"scaleTo uniform",
         [](GameObject& o) {
             // Starting from unequal axes shows that each one moves from its own value: half-way,
             // 1 has become .75 and 2 has become 1.25, while all end at .5.
             o.setLocalScale({1, 2, 1});
             return tw::scaleTo(&o, .5f, 1);
         },
         scale,
         {.75f, 1.25f, .75f},
         {.5f, .5f, .5f},
         0},
        {"rotateBy adds to the rotation",
         [](GameObject& o) {
             // 30 + 270 = 300, with 165 half-way. The turn is over 180 degrees, so a tween that
             // took the shorter way round would fail at both points.
             o.setLocalRotation(30);
             return tw::rotateBy(&o, 270, 1);
         },
         [](GameObject& o) { return std::vector<float>{o.localRotation()}; },
         {165},
         {300},
         0},
        {"colorTo a sprite",
         [](GameObject& o) {
             // A new sprite is opaque white, so half-way to (.5, 0, 1, 0) is (.75, .5, 1, .5);
             // alpha is tweened along with the other channels.
             return tw::colorTo(*o.add<Sprite>(), {.5f, 0, 1, 0}, 1);
         },
         color,
         {.75f, .5f, 1, .5f},
         {.5f, 0, 1, 0},
         0},
        {"colorTo an object's sprite",
         [](GameObject& o) {
             // This form looks the sprite up on the object, so the sprite has to be added before
             // the call.
             o.add<Sprite>();
             return tw::colorTo(&o, {0, 0, 0, 1}, 1);
         },
         color,
         {.5f, .5f, .5f, 1},
         {0, 0, 0, 1},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets an empty engine, so a tween or object left by the case before can't
        // affect this one.
        Engine::get().reset();
        GameObject* parent = make("Parent");
        parent->setPosition({10, 0, 0});
        GameObject* o = make("Thing", parent);
        o->setLocalPosition({0, 5, 0});
        // Linear replaces the default ease so that the middle value is simply the average of start
        // and end. Options can be set on the handle after creation because no frame has been
        // stepped yet.
        auto h = c.start(*o).ease(Ease::Linear);
        steps(30);
        auto got = c.read(*o);
        ASSERT_EQ(got.size(), c.mid.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.mid[i], 1e-4) << "component " << i;
        steps(30);
        // The tween must be gone on the 60th frame, although adding the float 1/60 sixty times
        // need not give exactly 1.
        EXPECT_FALSE(h.alive());
        got = c.read(*o);
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (c.endTolerance == 0)
                EXPECT_EQ(got[i], c.end[i]) << "component " << i;
            else
                EXPECT_NEAR(got[i], c.end[i], c.endTolerance) << "component " << i;
        }
    }
}

TEST_F(TweenScene, DefaultEaseIsQuadOut) {
    tw::moveX(obj, 1, 1);
    steps(30);
    // Quad-out half-way is 1 - .5 * .5 = .75; a linear tween would be at .5.
    EXPECT_NEAR(obj->position().x, .75f, 1e-4);
}

TEST_F(TweenScene, NullTargetDoesNothing) {
    // A null target gives a dead handle and not an error, and the chained calls must accept it, so
    // callers need no check of their own.
    auto h = tw::moveX(nullptr, 1, 1).ease(Ease::Linear).onComplete([] { FAIL() << "no tween to complete"; });
    EXPECT_FALSE(h.alive());
    tw::pause(nullptr);
    tw::kill(nullptr, true);
    // 90 frames run past the one second the tween would have taken, so a completion that was
    // wrongly kept would fire here.
    steps(90);
    EXPECT_TRUE(log->lines.empty());
}

// ---------------------------------------------------------------- fluent: time

TEST_F(TweenScene, DelayWaitsOnceAndHandsOnItsLeftover) {
    tw::moveX(obj, 1, 1).ease(Ease::Linear).delay(.5f);
    // .375 is exact in binary, so the times add up without rounding and the comparison with 0 can
    // be exact.
    steps(1, .375f);
    EXPECT_EQ(obj->position().x, 0.f) << "still waiting";
    steps(1, .375f);  // .125 s of this frame finished the delay; .25 s went into the move
    EXPECT_NEAR(obj->position().x, .25f, 1e-6);
}

TEST_F(TweenScene, PlainDelayCompletesOnItsFrame) {
    int calls = 0;
    // A delay without a target is a timer: .5 s is 30 frames, so it must fire on the 30th, not the
    // 29th, and only once.
    tw::delay(.5f).onComplete([&] { ++calls; });
    steps(29);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1);
    steps(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenScene, LoopsHandLeftoverTimeOn) {
    // 1 s cycles ticked by .375 s frames: every cycle ends mid-frame.
    struct Case {
        LoopType type;
        int frames;
        float x;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, .125f},  {LoopType::PingPong, 3, .875f}, {LoopType::Restart, 5, .875f},
        {LoopType::PingPong, 5, .125f}, {LoopType::Restart, 6, .25f},   {LoopType::PingPong, 6, .25f},
    };
    // 3 frames are 1.125 s: a restart is .125 into its second cycle, while ping-pong is on its way
    // back at 1 - .125 = .875. 5 frames are 1.875 s, which gives .875 and .125. After 2.25 s both
    // run forward again and stand at .25.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Restart ? "restart" : "ping-pong") + " after " +
                     std::to_string(c.frames) + " frames");
        Engine::get().reset();
        GameObject* o = make("Looper");
        // A loop count of -1 means endless.
        tw::moveX(o, 1, 1).ease(Ease::Linear).loops(-1, c.type);
        steps(c.frames, .375f);
        EXPECT_NEAR(o->position().x, c.x, 1e-6);
    }
}

TEST_F(TweenScene, FiniteLoopsCompleteOnceOnTheLastCycle) {
    struct Case {
        LoopType type;
        int loops;
        int lastFrame;  // .375 s frames
        float endX;
    };
    // Ping-pong counts each leg as one loop, so three legs end at 1 and two end back at 0. Three
    // cycles take 3 s, exactly 8 frames; two take 2 s, which falls inside frame 6 (1.875 s to 2.25
    // s).
    const Case cases[] = {
        {LoopType::Restart, 3, 8, 1.f}, {LoopType::PingPong, 3, 8, 1.f}, {LoopType::PingPong, 2, 6, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Restart ? " restarts" : " legs"));
        Engine::get().reset();
        GameObject* o = make("Looper");
        int calls = 0;
        tw::moveX(o, 1, 1).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] { ++calls; });
        steps(c.lastFrame - 1, .375f);
        EXPECT_EQ(calls, 0);
        steps(1, .375f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(o->position().x, c.endX);
        // Ten more frames would show a second completion or a tween that had not been removed.
        steps(10, .375f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(tw::isTweening(o));
    }
}

TEST_F(TweenScene, EndlessLoopsNeverComplete) {
    int calls = 0;
    tw::scaleTo(obj, .9f, .5f).loops(-1).onComplete([&] { ++calls; });
    // The tween has no length, so handing leftover time from cycle to cycle would never use any of
    // it up; the step has to return all the same.
    tw::moveX(obj, 1, 0).loops(-1, LoopType::PingPong);  // zero length: must not spin the frame
    steps(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tw::isTweening(obj));
}

TEST_F(TweenScene, LoopsRestartFromTheValueAtCreation) {
    tw::scaleTo(obj, .9f, .5f).ease(Ease::Linear).loops(-1);
    steps(45);  // half-way through the second cycle, which starts again from 1, not from .9
    // 45 frames are .75 s, one and a half cycles of .5 s. Half-way from 1 to .9 is .95; starting
    // again from .9 would leave the scale at .9.
    EXPECT_NEAR(obj->localScale().x, .95f, 1e-4);
}

TEST_F(TweenScene, CompletesOnceOnTheFrameItEnds) {
    int calls = 0;
    tw::moveX(obj, 2, 1).onComplete([&] { ++calls; });
    steps(59);
    EXPECT_EQ(calls, 0);
    // Checks that the value does not reach its target early, before the completion is due.
    EXPECT_LT(obj->position().x, 2.f);
    steps(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(obj->position().x, 2.f);
    steps(60);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- fluent: completions that change tweens

TEST_F(TweenScene, CompletionStartsTheNextTweenOnTheSameObject) {
    // The completion runs after the first tween has landed, so the second reads x = 1 as its
    // start.
    tw::moveX(obj, 1, .5f).onComplete([this] { tw::moveX(obj, 3, .5f).ease(Ease::Linear); });
    steps(30);
    // x is still exactly 1, so the chained tween must not move in the frame that created it.
    EXPECT_EQ(obj->position().x, 1.f);
    EXPECT_TRUE(tw::isTweening(obj)) << "the chained tween is running";
    steps(15);
    // The second tween goes from 1 to 3 in .5 s, so after 15 of its 30 frames x is 2.
    EXPECT_NEAR(obj->position().x, 2.f, 1e-4) << "the chained tween started from where the first ended";
    steps(15);
    EXPECT_EQ(obj->position().x, 3.f);
}

TEST_F(TweenScene, CompletionThatKillsASiblingDueTheSameFrame) {
    int siblingCalls = 0;
    // Both tweens are due on frame 30, and the move, made first, completes first. Its kill removes
    // the scale tween while the engine is still working through that frame, so the sibling must
    // not be completed afterwards. The new scale tween is made after the kill and must not be
    // caught by it.
    tw::moveX(obj, 1, .5f).onComplete([this] {
        tw::kill(obj);
        tw::scaleTo(obj, 2, .5f);
    });
    tw::scaleTo(obj, 5, .5f).onComplete([&] { ++siblingCalls; });
    steps(30);
    EXPECT_EQ(siblingCalls, 0) << "killed before its own end in the same frame";
    steps(30);
    EXPECT_EQ(obj->localScale().x, 2.f) << "the tween made in the completion survived the kill";
}

TEST_F(TweenScene, KillFromInsideItsOwnCompletion) {
    int calls = 0;
    // Declared before it is assigned so that the completion can capture it by reference and use it
    // once the tween runs.
    tw::Handle h;
    h = tw::moveX(obj, 1, .5f).onComplete([&] {
        ++calls;
        // Killing with completion normally calls the completion. Here the tween is already
        // completing, so neither this call nor the one by object may run it again, or it would
        // call itself without end.
        h.kill(true);
        tw::kill(obj, true);
    });
    steps(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.alive());
}

TEST_F(TweenScene, KillWithCompleteLandsFiniteTweensOnly) {
    int finite = 0, endless = 0;
    tw::moveX(obj, 4, 1).onComplete([&] { ++finite; });
    tw::scaleTo(obj, 2, 1).loops(-1).onComplete([&] { ++endless; });
    steps(10);
    const float scaleWhenKilled = obj->localScale().x;
    // Passing true moves a finite tween to its end value and runs its completion inside this call,
    // with no step needed. An endless tween has no end to land on, so it is only removed and its
    // completion is not called.
    tw::kill(obj, true);
    EXPECT_EQ(obj->position().x, 4.f);
    EXPECT_EQ(finite, 1);
    EXPECT_EQ(endless, 0);
    EXPECT_EQ(obj->localScale().x, scaleWhenKilled) << "an endless tween stops where it is";
    EXPECT_FALSE(tw::isTweening(obj));
}

// ---------------------------------------------------------------- fluent: pause, play, restart

TEST_F(TweenScene, PauseFreezesEveryTweenOfTheObjectIncludingItsSprite) {
    // The colour tween is started on the sprite, not on the object, yet pausing the object must
    // reach it too.
    auto* sprite = obj->add<Sprite>();
    int calls = 0;
    tw::moveX(obj, 1, 1).ease(Ease::Linear).onComplete([&] { ++calls; });
    tw::colorTo(*sprite, {0, 0, 0, 1}, 1).ease(Ease::Linear);
    steps(15);
    tw::pause(obj);
    const float x = obj->position().x, r = sprite->color.r;
    steps(30);
    EXPECT_EQ(obj->position().x, x);
    EXPECT_EQ(sprite->color.r, r);
    EXPECT_TRUE(tw::isTweening(obj)) << "paused tweens are still there";
    tw::play(obj);
    // 15 frames before the pause and 44 after make 59, one short of a second; the 30 paused frames
    // must not count.
    steps(44);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1) << "resumed where it stopped: 15 + 45 running frames";
}

TEST_F(TweenScene, RestartGoesBackToStartValuesAndRunsTheDelayAgain) {
    auto* sprite = obj->add<Sprite>();
    tw::scaleTo(obj, .5f, 1).ease(Ease::Linear).delay(.25f).loops(-1);
    tw::colorTo(*sprite, {0, 0, 0, 1}, 1).ease(Ease::Linear);
    // After 45 frames the scale has waited out 15 frames of delay and run for 30, while the colour
    // has run for all 45, so both are well away from their start values.
    steps(45);
    tw::pause(obj);
    tw::restart(obj);
    // The start values are back as soon as restart returns, before any step.
    EXPECT_EQ(obj->localScale().x, 1.f);
    EXPECT_EQ(sprite->color, Color::white());
    steps(15);
    EXPECT_EQ(obj->localScale().x, 1.f) << "waiting out the delay again, and no longer paused";
    // The colour tween has no delay, so a quarter of a second takes red from 1 to .75 while the
    // scale is still waiting.
    EXPECT_NEAR(sprite->color.r, .75f, 1e-4);
    steps(30);
    // Half a second after the delay the scale is half-way from 1 to .5.
    EXPECT_NEAR(obj->localScale().x, .75f, 1e-4);
}

TEST_F(TweenScene, HandlesOnDeadTweensDoNothing) {
    auto h = tw::moveX(obj, 1, .1f);
    steps(10);
    ASSERT_FALSE(h.alive());
    // A new tween on the same object shows up a stale handle that reaches the wrong one: if the
    // old handle could act on it, the kill or the pause below would change its course.
    auto other = tw::scaleTo(obj, 2, 1);
    h.pause();
    h.kill(true);
    h.delay(5).ease(Ease::Linear).loops(-1).onComplete([] { FAIL(); });
    // A default-made handle refers to no tween and has to accept calls as well.
    tw::Handle().kill();
    EXPECT_TRUE(other.alive());
    steps(60);
    EXPECT_EQ(obj->localScale().x, 2.f);
}

// ---------------------------------------------------------------- destroyed targets

TEST_F(TweenScene, DestroyedTargetStopsQuietly) {
    GameObject* parent = make("Parent");
    GameObject* child = make("Child", parent);
    int calls = 0;
    tw::moveX(parent, 5, 1).onComplete([&] { ++calls; });
    // This tween's target is a sprite on the child, so it has to end when the parent above is
    // destroyed and takes the child with it.
    tw::colorTo(*child->add<Sprite>(), {0, 0, 0, 0}, 1).onComplete([&] { ++calls; });
    tw::scaleTo(obj, 2, 1);
    steps(10);
    Engine::get().destroy(parent);  // goes at the end of the next frame, children with it
    steps(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tw::TweenEngine::get().activeCount(), 0u) << "the survivor on Box finished normally";
}

TEST_F(TweenScene, TargetDestroyedByACompletionInTheSameFrame) {
    GameObject* victim = make("Victim");
    int calls = 0;
    tw::moveX(obj, 1, .5f).onComplete([victim] { Engine::get().destroy(victim); });
    tw::moveX(victim, 1, .5f).onComplete([&] { ++calls; });  // due the same frame, after the destroy was asked
    // This one lasts 2 s and is still running when the victim goes at the end of frame 30, so its
    // completion must not be counted.
    tw::scaleTo(victim, 3, 2).onComplete([&] { ++calls; });
    steps(120);
    EXPECT_EQ(calls, 1) << "a destroy asked this frame happens at its end, so the due tween still completes";
    EXPECT_EQ(tw::TweenEngine::get().activeCount(), 0u);
}

TEST_F(TweenScene, LinkedOwnerEndsTheTween) {
    GameObject* owner = make("Owner");
    int calls = 0;
    // A plain delay has no target that could end it, so link gives it an object to depend on. The
    // move does have a living target, and still has to end when the linked owner goes.
    tw::delay(1).link(owner).onComplete([&] { ++calls; });
    tw::moveX(obj, 1, 1).link(owner).onComplete([&] { ++calls; });
    Engine::get().destroy(owner);
    steps(90);
    EXPECT_EQ(calls, 0);
}

// Makes one tween on another object (so the target outlives it) whose completion touches `this`, from one of
// the places a behaviour's code runs.
enum class MadeIn { Start, Completion, Routine, NamedCall };
int boundCalls = 0;  // outside the behaviour, which may be freed

class Mover : public Behaviour {
    MM_BEHAVIOUR(Mover)
public:
    // Chooses where go() is called from: directly in Start, in the completion of another tween, in
    // a coroutine after a wait, or by name from outside.
    MadeIn where = MadeIn::Start;
    GameObject* box = nullptr;
    int mine = 0;
    void Start() override {
        if (where == MadeIn::Start) go();
        if (where == MadeIn::Completion) tw::delay(0.1f).onComplete([this] { go(); });
        if (where == MadeIn::Routine) startRoutine(later());
    }
    void reflect(Reflect& r) override { r.method("Go", [this](const Arg&) { go(); }); }
    void go() {
        // No link is given, so the tween system itself has to tie the tween to the behaviour whose
        // code made it. The target lives on another object and can't provide that tie.
        tw::moveX(box, 10, 1).onComplete([this] {
            ++mine;  // a freed behaviour here is what ASan catches
            ++boundCalls;
        });
    }
    Routine later() {
        // Resumes about six frames later, when Start has long returned, so the tween is made
        // outside any direct call from the behaviour's own start.
        co_await wait(0.1f);
        go();
    }
};

TEST_F(TweenScene, BehaviourGoneMidTweenIsNeverCalledBack) {
    enum class Gone { Never, Removed, ObjectDestroyed };
    // Runs all 12 pairs of where the tween was made and how its behaviour ends. The Never cases
    // prove that the completion does fire when nothing is removed, so a count of 0 in the others
    // means something.
    for (MadeIn where : {MadeIn::Start, MadeIn::Completion, MadeIn::Routine, MadeIn::NamedCall})
        for (Gone gone : {Gone::Never, Gone::Removed, Gone::ObjectDestroyed}) {
            Engine::get().reset();
            boundCalls = 0;
            GameObject* box = make("Box");
            auto* mover = make("Mover")->add<Mover>();
            mover->where = where;
            mover->box = box;
            // One step lets Start run before the call by name is made.
            steps(1);
            if (where == MadeIn::NamedCall) mover->callMethod("Go");
            steps(30);  // half-way: every variant's tween is running
            const std::string what = "made in case " + std::to_string(int(where)) + ", gone " +
                                     std::to_string(int(gone));
            ASSERT_TRUE(tw::isTweening(box)) << what;
            // Here only the component goes and its object lives on, so watching the object alone
            // would not be enough.
            if (gone == Gone::Removed) mover->gameObject()->removeComponent(mover);
            if (gone == Gone::ObjectDestroyed) Engine::get().destroy(mover->gameObject());
            // A destroy takes effect at the end of a frame, and the tween may still move the box
            // in that frame. The resting position is therefore read only after this step.
            steps(1);
            const float stoppedAt = box->position().x;
            steps(90);
            // The move takes 1 s and 90 more frames are run, enough for even the variants that
            // start .1 s late to finish.
            EXPECT_EQ(boundCalls, gone == Gone::Never ? 1 : 0) << what;
            if (gone != Gone::Never) {
                EXPECT_EQ(box->position().x, stoppedAt) << what << ": the tween ends with its behaviour";
                EXPECT_FALSE(tw::isTweening(box)) << what;
            }
        }
}

TEST_F(TweenScene, RemovedSpriteStopsItsColourTween) {
    auto* sprite = obj->add<Sprite>();
    int calls = 0;
    tw::colorTo(*sprite, {0, 0, 0, 0}, 1).onComplete([&] { ++calls; });
    steps(5);
    // The object itself stays alive; only the component that the tween writes to is gone, and that
    // has to be enough to end it.
    obj->removeComponent(sprite);
    steps(90);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw::isTweening(obj));
}

TEST_F(TweenScene, ColorToAnObjectWithoutASpriteSaysSo) {
    // Without a sprite no tween is made: the handle is dead and the log names the object.
    EXPECT_FALSE(tw::colorTo(obj, {0, 0, 0, 1}, 1).alive());
    EXPECT_TRUE(log->contains("tween::colorTo: \"Box\" has no Sprite"));
}

// ---------------------------------------------------------------- table front

TEST_F(TweenScene, TableKeysAndNamesMatchWithoutCase) {
    tw::moveTo(obj, {{"X", 2.f}, {"TIME", 1}, {"EaseType", "LINEAR"}, {"loopType", "NONE"}, {"DeLaY", .5f}});
    // The .5 s delay uses 30 of the 60 frames, which leaves x half-way to 2. The empty log also
    // shows that every key and name was recognised.
    steps(60);
    EXPECT_NEAR(obj->position().x, 1.f, 1e-4);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(TweenScene, TableSpeedOrTimeSetsTheDuration) {
    struct Case {
        const char* name;
        std::function<tw::Handle(GameObject*)> start;
        int frames;  // to the end, at 1/60 s
    };
    // With a speed the duration is distance divided by speed: 2 units at 4 a second take .5 s, or
    // 30 frames. A whole number such as 4 is accepted where a float is expected.
    const Case cases[] = {
        {"time",
         [](GameObject* o) {
             return tw::moveTo(o, {{"x", 2.f}, {"time", .25f}});
         },
         15},
        {"no time: one second",
         [](GameObject* o) {
             return tw::moveTo(o, {{"x", 2.f}});
         },
         60},
        {"speed: distance 2 at 4 a second",
         [](GameObject* o) {
             return tw::moveTo(o, {{"x", 2.f}, {"speed", 4}});
         },
         30},
        {"speed wins over time",
         [](GameObject* o) {
             // 2 units at 8 a second take .25 s, so 15 frames and not the 10 s given as time.
             return tw::moveTo(o, {{"time", 10.f}, {"position", Vec3{0, 2, 0}}, {"speed", 8.f}});
         },
         15},
        {"rotation speed in degrees",
         [](GameObject* o) {
             o->setLocalRotation(5);
             // From 5 to -10 is 15 degrees, which at 30 a second takes .5 s.
             return tw::rotateTo(o, {{"z", -10.f}, {"speed", 30}});
         },
         30},
        {"scale speed",
         [](GameObject* o) {
             // Scale distance is measured over all three axes: from 1 to 3 on each is the square
             // root of 12, so this speed takes exactly one second.
             return tw::scaleTo(o, {{"scale", 3.f}, {"speed", std::sqrt(12.f)}});
         },
         60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::get().reset();
        GameObject* o = make("Mover");
        auto h = c.start(o);
        steps(c.frames - 1);
        // Checking the frame before as well pins the length down from both sides.
        EXPECT_TRUE(h.alive());
        steps(1);
        EXPECT_FALSE(h.alive());
    }
}

TEST_F(TweenScene, TableValuesPerCall) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> start;
        std::function<Vec3(GameObject*)> read;
        Vec3 end;
    };
    auto pos = [](GameObject* o) { return o->position(); };
    auto scale = [](GameObject* o) { return o->localScale(); };
    auto rot = [](GameObject* o) { return Vec3{o->localRotation(), 0, 0}; };
    const Case cases[] = {
        {"moveTo position of an object",
         [this](GameObject* o) {
             // The marker is made inside the case because the reset before each case would have
             // removed it.
             make("Mark")->setPosition({3, 4, 0});
             tw::moveTo(o, {{"position", Engine::get().find("Mark")}});
         },
         pos,
         {3, 4, 0}},
        {"moveBy adds",
         [](GameObject* o) {
             tw::moveBy(o, {{"amount", Vec3{1, -1, 0}}});
         },
         pos,
         {2, 1, 3}},
        {"moveBy one axis",
         [](GameObject* o) {
             tw::moveBy(o, {{"y", 2.f}});
         },
         pos,
         {1, 4, 3}},
        {"moveFrom comes back",
         [](GameObject* o) {
             // The tween starts from the given x of 9 and ends at the value the object had when
             // the call was made.
             tw::moveFrom(o, {{"x", 9.f}});
         },
         pos,
         {1, 2, 3}},
        {"scaleTo x and y only",
         [](GameObject* o) {
             tw::scaleTo(o, {{"x", 1.1f}, {"y", 1.1f}});
         },
         scale,
         {1.1f, 1.1f, 3}},
        {"scaleTo a uniform scale",
         [](GameObject* o) {
             tw::scaleTo(o, {{"scale", .5f}});
         },
         scale,
         {.5f, .5f, .5f}},
        {"scaleBy multiplies",
         [](GameObject* o) {
             // Each axis is multiplied on its own: (1, 2, 3) by (2, 2, 1) gives (2, 4, 3).
             tw::scaleBy(o, {{"amount", Vec3{2, 2, 1}}});
         },
         scale,
         {2, 4, 3}},
        {"scaleFrom comes back",
         [](GameObject* o) {
             tw::scaleFrom(o, {{"scale", Vec3{0}}});
         },
         scale,
         {1, 2, 3}},
        {"rotateTo z in degrees",
         [](GameObject* o) {
             // Three full turns backwards are kept as -1080 and not reduced to an angle within one
             // turn.
             tw::rotateTo(o, {{"z", -1080}});
         },
         rot,
         {-1080, 0, 0}},
        {"rotateBy z in full turns",
         [](GameObject* o) {
             // The table's rotateBy counts in full turns, so .5 adds 180 degrees to the starting
             // 10. The fluent rotateBy takes degrees, so an amount can't be copied from one to the
             // other.
             tw::rotateBy(o, {{"amount", Vec3{0, 0, .5f}}});
         },
         rot,
         {190, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::get().reset();
        GameObject* o = make("Thing");
        // Different values on every axis show when a call changes an axis it was not given.
        o->setPosition({1, 2, 3});
        o->setLocalScale({1, 2, 3});
        o->setLocalRotation(10);
        c.start(o);
        // No case gives a time, so each runs for the default second; 61 frames are one more than
        // that needs.
        steps(61);
        const Vec3 got = c.read(o);
        EXPECT_NEAR(got.x, c.end.x, 1e-5);
        EXPECT_NEAR(got.y, c.end.y, 1e-5);
        EXPECT_NEAR(got.z, c.end.z, 1e-5);
    }
}

TEST_F(TweenScene, TableIsLocalMovesInParentSpace) {
    GameObject* parent = make("Parent");
    parent->setPosition({10, 0, 0});
    GameObject* a = make("A", parent);
    GameObject* b = make("B", parent);
    tw::moveTo(a, {{"x", 1.f}, {"islocal", true}});
    // Without islocal, x is a world position: B ends at world 1, which is -9 under its parent at
    // 10, while A ends at world 11.
    tw::moveTo(b, {{"x", 1.f}});
    steps(60);
    EXPECT_NEAR(a->localPosition().x, 1.f, 1e-5);
    EXPECT_NEAR(b->position().x, 1.f, 1e-5);
}

TEST_F(TweenScene, TableCompletionCallsByNameOnTheTarget) {
    GameObject* lid = make("lid");
    auto* first = lid->add<Receiver>();
    auto* second = lid->add<Receiver>();
    auto* own = obj->add<Receiver>();
    // The scanner's glide home: one line.
    tw::moveTo(obj, {{"x", .2379999},
                     {"y", -.916f},
                     {"isLocal", true},
                     {"time", 1.f},
                     {"delay", .5f},
                     {"easetype", "linear"},
                     {"oncomplete", "Reached"},
                     {"oncompletetarget", lid},
                     {"oncompleteparams", 7}});
    // The .5 s delay and 1 s move make 90 frames, so nothing may be called after 89.
    steps(89);
    EXPECT_TRUE(first->calls.empty());
    steps(1);
    ASSERT_EQ(first->calls.size(), 1u);
    // The parameter arrives as the integer it was given as, not as text or a float.
    EXPECT_EQ(first->calls[0], Arg(7));
    EXPECT_EQ(second->calls.size(), 1u) << "every behaviour of the target";
    EXPECT_TRUE(own->calls.empty());

    // Without a target, the tweened object itself; the argument may be a string or an object.
    tw::scaleTo(obj, {{"scale", 2.f}, {"time", .5f}, {"oncomplete", "Reached"}, {"oncompleteparams", "done"}});
    tw::moveTo(obj, {{"y", 2.f}, {"time", .5f}, {"oncomplete", "Reached"}, {"oncompleteparams", lid}});
    steps(30);
    ASSERT_EQ(own->calls.size(), 2u);
    // Both tweens end on the same frame, and their completions run in the order the tweens were
    // made.
    EXPECT_EQ(own->calls[0], Arg(std::string("done")));
    EXPECT_EQ(own->calls[1], Arg(lid));
    EXPECT_EQ(first->calls.size(), 1u);
}

TEST_F(TweenScene, TableCompletionTargetGoneOrDeaf) {
    GameObject* lid = make("lid");
    lid->add<Receiver>();
    tw::moveTo(obj, {{"x", 1.f}, {"time", .5f}, {"oncomplete", "Reached"}, {"oncompletetarget", lid}});
    tw::scaleTo(obj, {{"scale", 2.f}, {"time", .5f}, {"oncomplete", "Missing"}});
    // Losing the object that is to be told does not end the tween, as its own target is still
    // alive. The call is dropped without a message: the single log line below comes from the
    // method name that nobody has.
    Engine::get().destroy(lid);
    steps(40);
    EXPECT_EQ(obj->position().x, 1.f) << "the tween itself ran to its end";
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "tween: no behaviour on \"Box\" has a method \"Missing\"");
}

TEST_F(TweenScene, TableLoopsCallTheirCompletionEveryCycle) {
    auto* own = obj->add<Receiver>();
    tw::moveTo(obj,
               {{"x", 1.f}, {"time", 1}, {"easetype", "linear"}, {"looptype", "pingPong"}, {"oncomplete", "Reached"}});
    // Unlike fluent loops, which complete once after the last cycle or never, table loops call
    // their completion after each leg. At 1.875 s one leg is done and the way back is at 1 - .875
    // = .125.
    steps(5, .375f);  // 1.875 s: one leg out, most of the way back
    EXPECT_NEAR(obj->position().x, .125f, 1e-6);
    EXPECT_EQ(own->calls.size(), 1u);
    steps(3, .375f);  // 3 s
    // Eight frames of .375 s are exactly 3 s, so the third leg ends on this very frame and counts.
    EXPECT_EQ(own->calls.size(), 3u);

    GameObject* spinner = make("Spinner");
    // 90 degrees at 45 a second make a cycle of 2 s. After 2.5 s the second cycle is a quarter
    // done, which gives -22.5.
    tw::rotateTo(spinner, {{"z", -90}, {"speed", 45}, {"easetype", "linear"}, {"looptype", "loop"}});
    steps(5, .5f);  // 2.5 s of 2 s cycles: restarted from 0
    EXPECT_NEAR(spinner->localRotation(), -22.5f, 1e-4);
}

TEST_F(TweenScene, PauseTableTouchesOnlyTableTweens) {
    tw::moveTo(obj, {{"x", 1.f}, {"easetype", "linear"}});
    tw::scaleTo(obj, 2, 1).ease(Ease::Linear);
    steps(15);
    // Pauses the table tween at x = .25. The fluent pause and play that follow cancel each other
    // out, so only the scale tween moves in the next 15 frames and reaches 1.5.
    tw::pauseTable(obj);
    tw::pause(obj);
    tw::play(obj);  // the fluent front's pause and play leave the table tween alone
    steps(15);
    EXPECT_NEAR(obj->position().x, .25f, 1e-4);
    EXPECT_NEAR(obj->localScale().x, 1.5f, 1e-4);
    tw::resumeTable(obj);
    // The move picks up from .25 and gets to .5, so the time spent paused was not made up.
    steps(15);
    EXPECT_NEAR(obj->position().x, .5f, 1e-4);
    tw::stopTable(obj);
    EXPECT_FALSE(tw::isTweeningTable(obj));
    EXPECT_TRUE(tw::isTweening(obj)) << "the fluent tween is not the table's to stop";
    tw::kill(obj);
    EXPECT_FALSE(tw::isTweening(obj));
}

TEST_F(TweenScene, RepeatedTableCallKeepsTheRunningTween) {
    // An effect that starts its pulse again while the first one is paused: no second pulse.
    const tw::Table pulse{
        {"x", 1.1f}, {"y", 1.1f}, {"time", .5f}, {"easetype", "easeOutElastic"}, {"looptype", "pingPong"}};
    auto first = tw::scaleTo(obj, pulse);
    steps(10);
    tw::pauseTable(obj);
    // The same arguments on the same object return the tween that exists, so its id matches and
    // the count stays at 1. A second one would take the half-grown scale as its start and the
    // pulse would drift.
    auto again = tw::scaleTo(obj, pulse);
    EXPECT_EQ(again.id(), first.id());
    EXPECT_EQ(tw::TweenEngine::get().activeCount(), 1u);
    // Other arguments replace it.
    auto other = tw::scaleTo(obj, {{"scale", 3.f}, {"time", .5f}});
    // The call with other arguments ends the old tween although it was paused, and the new one is
    // not paused: it reaches 3 in its 30 frames.
    EXPECT_FALSE(first.alive());
    EXPECT_TRUE(other.alive());
    steps(30);
    EXPECT_EQ(obj->localScale().x, 3.f);
}

TEST_F(TweenScene, TableBadInputIsLoggedAndIgnored) {
    // One good key among four bad ones is enough to make the tween: each bad entry is reported and
    // replaced by a default or ignored. The log is compared as a whole list, so the order of the
    // messages matters too.
    auto h = tw::moveTo(obj, {{"x", 1.f}, {"easetype", "wobbly"}, {"time", "soon"}, {"colour", 3}, {"speed", -1}});
    ASSERT_TRUE(h.alive());
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "tween::moveTo: unknown easetype \"wobbly\", using easeOutQuad",
                              "tween::moveTo: \"time\" wants a number, got a string; ignored",
                              "tween::moveTo: unknown key \"colour\" ignored",
                              "tween::moveTo: speed must be above 0; using the time",
                          }));
    steps(30);
    EXPECT_NEAR(obj->position().x, .75f, 1e-4) << "default time 1 s and default ease quad-out";

    log->lines.clear();
    // Without a target value there is nothing to tween, so this call is refused with a dead
    // handle, unlike the bad options above.
    EXPECT_FALSE(tw::moveTo(obj, {{"time", 1.f}}).alive());
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"tween::moveTo: no target value; give \"x\", \"y\" or \"z\" or \"position\""}));
    log->lines.clear();
    // find gives null here, and a null position object is treated like a null target: no tween and
    // no message.
    EXPECT_FALSE(tw::moveTo(obj, {{"position", Engine::get().find("Nowhere")}}).alive());
    EXPECT_TRUE(log->lines.empty()) << "a lookup that found nothing is quiet, as everywhere";
}
