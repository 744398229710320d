// The tween engine and its fluent front, on objects built in code and stepped with fixed frame times.
#include "TweenScene.h"

// ---------------------------------------------------------------- pure curves

TEST(EaseCurve, EndsAreExact) {
    for (Ease e : {Ease::Linear, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                   Ease::OutElastic}) {
        SCOPED_TRACE(tw::easeName(e));
        // Compared with EXPECT_EQ because tweens are expected to land exactly on their targets,
        // which a curve ending slightly off 1 would spoil. Times outside 0 to 1 are held at the
        // nearer end.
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
    // The values follow from the usual formulas. OutQuad at .25 is 1 - .75 * .75 = .4375, and
    // InOutQuad at .25 is 2 * .25 * .25 = .125. OutElastic adds 2^(-10t) * sin((10t - .75) * 2pi /
    // 3) to 1: at .5 that is 1/32 * .5, giving 1.015625.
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
    // "spring" is a second name for the elastic curve. An unknown name gives an empty optional,
    // not a default curve, so the caller has to decide what to do.
    EXPECT_EQ(tw::easeByName("spring"), Ease::OutElastic);
    EXPECT_EQ(tw::easeByName("easeOutBounce"), std::nullopt);
}

TEST(JumpCurve, QuarterWayAndEnd) {
    const Vec3 from{0, 0, 0}, to{4, 2, 0};
    // One jump: a quarter through the only arc, 4 f (1 - f) = 0.75 of the height above the straight line.
    Vec3 p = tw::jumpPoint(from, to, 1.f, 1, .25f);
    EXPECT_NEAR(p.x, 1.f, 1e-6);
    // The straight line is at y = 2 * .25 = .5 here, and the arc adds .75 to it. Below, two jumps
    // put t = .25 at f = .5 of the first arc, where 4 * .5 * .5 adds the full height of 1.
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
    // One row for each kind of tween: `start` makes a 1 s tween on a fresh object, and `read`
    // turns the animated value into floats that are compared at frame 30 with `mid` and at frame
    // 60 with `end`.
    struct Case {
        const char* name;
        std::function<tw::Handle(GameObject& o)> start;  // o is a fresh child of a parent at (10, 0, 0)
        std::function<std::vector<float>(GameObject& o)> read;
        std::vector<float> mid, end;
        // The rows read in world space, through the parent at x = 10, allow 1e-5; the rows that
        // read the object's own values must match exactly.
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
    const Case cases[] = {
        {"move in world space under a parent",
         [](GameObject& o) {
             // The object starts at (10, 5, 0) in the world, so half-way to (12, 2, 1) is (11,
             // 3.5, .5).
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
             // With local() the target is in the parent's space. Half-way along the jump from (0,
             // 5, 0) the arc is at its top, which adds the height of 1 to y.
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
             // A start that differs by axis shows that each axis runs from its own value: y goes
             // from 2 to .5, so it is 1.25 half-way.
             o.setLocalScale({1, 2, 1});
             return tw::scaleTo(&o, .5f, 1);
         },
         scale,
         {.75f, 1.25f, .75f},
         {.5f, .5f, .5f},
         0},
        {"rotateBy adds to the rotation",
         [](GameObject& o) {
             // The 270 is added to the 30 already there, and the turn goes the whole way round: 30
             // + 135 = 165 half-way, then 300. Taking the shorter way to the same angle would fail
             // the middle check.
             o.setLocalRotation(30);
             return tw::rotateBy(&o, 270, 1);
         },
         [](GameObject& o) { return std::vector<float>{o.localRotation()}; },
         {165},
         {300},
         0},
        {"colorTo a sprite",
         [](GameObject& o) {
             // A new sprite is white and opaque, so half-way each channel is the mean of 1 and its
             // target: red (1 + .5) / 2 = .75.
             return tw::colorTo(*o.add<Sprite>(), {.5f, 0, 1, 0}, 1);
         },
         color,
         {.75f, .5f, 1, .5f},
         {.5f, 0, 1, 0},
         0},
        {"colorTo an object's sprite",
         [](GameObject& o) {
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
        // Every row starts from an empty engine. This also ends the fixture's Box, so the loop
        // works with the objects made below.
        Engine::get().reset();
        GameObject* parent = make("Parent");
        parent->setPosition({10, 0, 0});
        GameObject* o = make("Thing", parent);
        o->setLocalPosition({0, 5, 0});
        // The linear ease replaces the default curve, so the middle value is a plain average of
        // start and end.
        auto h = c.start(*o).ease(Ease::Linear);
        steps(30);
        auto got = c.read(*o);
        ASSERT_EQ(got.size(), c.mid.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.mid[i], 1e-4) << "component " << i;
        steps(30);
        // Sixty steps of 1/60 s have to finish a 1 s tween even though their float sum may not be
        // exactly 1.
        EXPECT_FALSE(h.alive());
        got = c.read(*o);
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (c.endTolerance == 0) EXPECT_EQ(got[i], c.end[i]) << "component " << i;
            else EXPECT_NEAR(got[i], c.end[i], c.endTolerance) << "component " << i;
        }
    }
}

TEST_F(TweenScene, DefaultEaseIsQuadOut) {
    tw::moveX(obj, 1, 1);
    steps(30);
    // OutQuad half-way is 1 - .5 * .5 = .75; a linear tween would be at .5.
    EXPECT_NEAR(obj->position().x, .75f, 1e-4);
}

TEST_F(TweenScene, NullTargetDoesNothing) {
    // A null target gives a dead handle, and the rest of the chain still has to be callable on it
    // without effect. The empty log checked at the end shows that this case is silent.
    auto h = tw::moveX(nullptr, 1, 1).ease(Ease::Linear).onComplete([] { FAIL() << "no tween to complete"; });
    EXPECT_FALSE(h.alive());
    tw::pause(nullptr);
    tw::kill(nullptr, true);
    steps(90);
    EXPECT_TRUE(log->lines.empty());
}

// ---------------------------------------------------------------- fluent: time

TEST_F(TweenScene, DelayWaitsOnceAndHandsOnItsLeftover) {
    tw::moveX(obj, 1, 1).ease(Ease::Linear).delay(.5f);
    // Times such as .375 and .5 are exact in binary, so the split of a frame between delay and
    // move has no rounding noise: .75 - .5 leaves .25 s of movement.
    steps(1, .375f);
    EXPECT_EQ(obj->position().x, 0.f) << "still waiting";
    steps(1, .375f);  // .125 s of this frame finished the delay; .25 s went into the move
    EXPECT_NEAR(obj->position().x, .25f, 1e-6);
}

TEST_F(TweenScene, PlainDelayCompletesOnItsFrame) {
    int calls = 0;
    tw::delay(.5f).onComplete([&] { ++calls; });
    // 29 frames are about .483 s, just short of the delay; the 30th completes it.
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
    // Three frames are 1.125 s, .125 s into the second cycle: a restart is at .125, while
    // ping-pong is on its way back at 1 - .125 = .875. Six frames are 2.25 s, in the third cycle,
    // where both run forwards and stand at .25.
    const Case cases[] = {
        {LoopType::Restart, 3, .125f},  {LoopType::PingPong, 3, .875f}, {LoopType::Restart, 5, .875f},
        {LoopType::PingPong, 5, .125f}, {LoopType::Restart, 6, .25f},   {LoopType::PingPong, 6, .25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Restart ? "restart" : "ping-pong") + " after " +
                     std::to_string(c.frames) + " frames");
        Engine::get().reset();
        GameObject* o = make("Looper");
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
    // The loop count is in single legs, not round trips. Three legs take 3 s, exactly 8 frames of
    // .375 s, and end at 1. Two legs take 2 s: 5 frames make 1.875 s, so the 6th ends them, back
    // at 0.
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
        // The last frame may run past the end, as 2.25 s does for two legs; the surplus is dropped
        // and the value is exactly that of the end.
        EXPECT_EQ(o->position().x, c.endX);
        steps(10, .375f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(tw::isTweening(o));
    }
}

TEST_F(TweenScene, EndlessLoopsNeverComplete) {
    int calls = 0;
    tw::scaleTo(obj, .9f, .5f).loops(-1).onComplete([&] { ++calls; });
    tw::moveX(obj, 1, 0).loops(-1, LoopType::PingPong);  // zero length: must not spin the frame
    steps(1000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tw::isTweening(obj));
}

TEST_F(TweenScene, LoopsRestartFromTheValueAtCreation) {
    tw::scaleTo(obj, .9f, .5f).ease(Ease::Linear).loops(-1);
    steps(45);  // half-way through the second cycle, which starts again from 1, not from .9
    EXPECT_NEAR(obj->localScale().x, .95f, 1e-4);
}

TEST_F(TweenScene, CompletesOnceOnTheFrameItEnds) {
    int calls = 0;
    tw::moveX(obj, 2, 1).onComplete([&] { ++calls; });
    steps(59);
    EXPECT_EQ(calls, 0);
    // After 59 frames the OutQuad curve is already at about 1.9994, so the position shows that the
    // tween hasn't landed a frame early.
    EXPECT_LT(obj->position().x, 2.f);
    steps(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(obj->position().x, 2.f);
    steps(60);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- fluent: completions that change tweens

TEST_F(TweenScene, CompletionStartsTheNextTweenOnTheSameObject) {
    // The second tween is made while the engine is still stepping the first. It takes 1 as its
    // start value and doesn't move in that same frame, which is why x is exactly 1 after 30 steps.
    // Fifteen steps later it is half-way from 1 to 3.
    tw::moveX(obj, 1, .5f).onComplete([this] { tw::moveX(obj, 3, .5f).ease(Ease::Linear); });
    steps(30);
    EXPECT_EQ(obj->position().x, 1.f);
    EXPECT_TRUE(tw::isTweening(obj)) << "the chained tween is running";
    steps(15);
    EXPECT_NEAR(obj->position().x, 2.f, 1e-4) << "the chained tween started from where the first ended";
    steps(15);
    EXPECT_EQ(obj->position().x, 3.f);
}

TEST_F(TweenScene, CompletionThatKillsASiblingDueTheSameFrame) {
    int siblingCalls = 0;
    tw::moveX(obj, 1, .5f).onComplete([this] {
        // The kill has to come before the new scale tween, as it ends whatever the object has at
        // that moment. The sibling below was made later and is due in this same frame, but must
        // not complete once killed.
        tw::kill(obj);
        tw::scaleTo(obj, 2, .5f);
    });
    tw::scaleTo(obj, 5, .5f).onComplete([&] { ++siblingCalls; });
    steps(30);
    EXPECT_EQ(siblingCalls, 0) << "killed before its own end in the same frame";
    steps(30);
    // A sibling that had run to its end would have left the scale at 5.
    EXPECT_EQ(obj->localScale().x, 2.f) << "the tween made in the completion survived the kill";
}

TEST_F(TweenScene, KillFromInsideItsOwnCompletion) {
    int calls = 0;
    // Declared before it is assigned because the completion captures it by reference and uses it
    // on a later frame, when it holds the finished tween's handle.
    tw::Handle h;
    h = tw::moveX(obj, 1, .5f).onComplete([&] {
        ++calls;
        // Asking for completion from within the completion must not run the callback again, or it
        // would call itself without end. The kill by object below has to hold to the same rule.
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
    // With `true`, a finite tween jumps to its end value and runs its completion inside this call;
    // the checks below come before any further step. An endless tween has no end to land on, so it
    // stops without completing.
    tw::kill(obj, true);
    EXPECT_EQ(obj->position().x, 4.f);
    EXPECT_EQ(finite, 1);
    EXPECT_EQ(endless, 0);
    EXPECT_EQ(obj->localScale().x, scaleWhenKilled) << "an endless tween stops where it is";
    EXPECT_FALSE(tw::isTweening(obj));
}

// ---------------------------------------------------------------- fluent: pause, play, restart

TEST_F(TweenScene, PauseFreezesEveryTweenOfTheObjectIncludingItsSprite) {
    auto* sprite = obj->add<Sprite>();
    int calls = 0;
    tw::moveX(obj, 1, 1).ease(Ease::Linear).onComplete([&] { ++calls; });
    // This tween's target is the sprite and not the object, yet pausing or playing the object has
    // to reach it too.
    tw::colorTo(*sprite, {0, 0, 0, 1}, 1).ease(Ease::Linear);
    steps(15);
    tw::pause(obj);
    const float x = obj->position().x, r = sprite->color.r;
    steps(30);
    EXPECT_EQ(obj->position().x, x);
    EXPECT_EQ(sprite->color.r, r);
    EXPECT_TRUE(tw::isTweening(obj)) << "paused tweens are still there";
    tw::play(obj);
    // 15 frames before the pause and 44 after make 59, one short of the second; the 30 paused
    // frames must not count.
    steps(44);
    EXPECT_EQ(calls, 0);
    steps(1);
    EXPECT_EQ(calls, 1) << "resumed where it stopped: 15 + 45 running frames";
}

TEST_F(TweenScene, RestartGoesBackToStartValuesAndRunsTheDelayAgain) {
    auto* sprite = obj->add<Sprite>();
    tw::scaleTo(obj, .5f, 1).ease(Ease::Linear).delay(.25f).loops(-1);
    tw::colorTo(*sprite, {0, 0, 0, 1}, 1).ease(Ease::Linear);
    // After .75 s the scale tween has waited .25 s and run for .5 s, so it is well away from its
    // start value when restarted.
    steps(45);
    tw::pause(obj);
    tw::restart(obj);
    // Restart writes the start values at once: both are checked before the engine steps again.
    EXPECT_EQ(obj->localScale().x, 1.f);
    EXPECT_EQ(sprite->color, Color::white());
    steps(15);
    EXPECT_EQ(obj->localScale().x, 1.f) << "waiting out the delay again, and no longer paused";
    // The colour tween has no delay, so these 15 frames take it a quarter of the way from 1 to 0,
    // while the scale spends them waiting. The 30 frames after that bring the scale half-way from
    // 1 to .5.
    EXPECT_NEAR(sprite->color.r, .75f, 1e-4);
    steps(30);
    EXPECT_NEAR(obj->localScale().x, .75f, 1e-4);
}

TEST_F(TweenScene, HandlesOnDeadTweensDoNothing) {
    auto h = tw::moveX(obj, 1, .1f);
    steps(10);
    ASSERT_FALSE(h.alive());
    // A live tween on the same object shows whether the calls on the dead handle leak to it: a
    // pause, a kill or endless loops would keep it from ending at exactly 2.
    auto other = tw::scaleTo(obj, 2, 1);
    h.pause();
    h.kill(true);
    h.delay(5).ease(Ease::Linear).loops(-1).onComplete([] { FAIL(); });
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
    // The target here is a component on the child, so it goes when the parent is destroyed, two
    // steps removed from the object named in the call.
    tw::colorTo(*child->add<Sprite>(), {0, 0, 0, 0}, 1).onComplete([&] { ++calls; });
    tw::scaleTo(obj, 2, 1);
    steps(10);
    Engine::get().destroy(parent);  // goes at the end of the next frame, children with it
    steps(120);
    EXPECT_EQ(calls, 0);
    // Box's 1 s tween ends well within the 130 frames. Anything still counted would be a tween
    // left over from a destroyed target.
    EXPECT_EQ(tw::TweenEngine::get().activeCount(), 0u) << "the survivor on Box finished normally";
}

TEST_F(TweenScene, TargetDestroyedByACompletionInTheSameFrame) {
    GameObject* victim = make("Victim");
    int calls = 0;
    tw::moveX(obj, 1, .5f).onComplete([victim] { Engine::get().destroy(victim); });
    tw::moveX(victim, 1, .5f).onComplete([&] { ++calls; });  // due the same frame, after the destroy was asked
    // Two seconds are exactly the 120 frames stepped below, so this would add a second call if it
    // outlived its target.
    tw::scaleTo(victim, 3, 2).onComplete([&] { ++calls; });
    steps(120);
    EXPECT_EQ(calls, 1) << "a destroy asked this frame happens at its end, so the due tween still completes";
    EXPECT_EQ(tw::TweenEngine::get().activeCount(), 0u);
}

TEST_F(TweenScene, LinkedOwnerEndsTheTween) {
    GameObject* owner = make("Owner");
    int calls = 0;
    // A plain delay has no target to end with, so the link is what ties it to an object. The
    // second tween's target, Box, stays alive, and there too it is the owner's end that must stop
    // it.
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
    MadeIn where = MadeIn::Start;
    GameObject* box = nullptr;
    int mine = 0;
    // Picks where go() runs from: directly here, in a delay's completion, or in a routine. For
    // NamedCall nothing happens here, and the test calls "Go" by name later.
    void Start() override {
        if (where == MadeIn::Start) go();
        if (where == MadeIn::Completion) tw::delay(0.1f).onComplete([this] { go(); });
        if (where == MadeIn::Routine) startRoutine(later());
    }
    void reflect(Reflect& r) override {
        r.method("Go", [this](const Arg&) { go(); });
    }
    void go() {
        // There is no link() here, although the callback uses `this` and the target is another
        // object. The test expects the tween to end with this behaviour all the same, so the tie
        // has to come from whose code is running when the tween is made.
        tw::moveX(box, 10, 1).onComplete([this] {
            ++mine;  // a freed behaviour here is what ASan catches
            ++boundCalls;
        });
    }
    Routine later() {
        // After the wait the routine resumes on a later frame, outside Start, and the tween made
        // then must still belong to this behaviour.
        co_await wait(0.1f);
        go();
    }
};

TEST_F(TweenScene, BehaviourGoneMidTweenIsNeverCalledBack) {
    enum class Gone { Never, Removed, ObjectDestroyed };
    for (MadeIn where : {MadeIn::Start, MadeIn::Completion, MadeIn::Routine, MadeIn::NamedCall})
        for (Gone gone : {Gone::Never, Gone::Removed, Gone::ObjectDestroyed}) {
            Engine::get().reset();
            boundCalls = 0;
            GameObject* box = make("Box");
            auto* mover = make("Mover")->add<Mover>();
            mover->where = where;
            mover->box = box;
            // One frame lets Start run before the method is called by name.
            steps(1);
            if (where == MadeIn::NamedCall) mover->callMethod("Go");
            // The delayed variants make their tween about 6 frames in, and the others at the
            // start. After 31 frames each 1 s tween has begun and none has ended.
            steps(30);  // half-way: every variant's tween is running
            const std::string what = "made in case " + std::to_string(int(where)) + ", gone " +
                                     std::to_string(int(gone));
            ASSERT_TRUE(tw::isTweening(box)) << what;
            if (gone == Gone::Removed) mover->gameObject()->removeComponent(mover);
            if (gone == Gone::ObjectDestroyed) Engine::get().destroy(mover->gameObject());
            // A destroy takes effect at the end of the next frame, and the box may still move
            // during it. The resting position is therefore read after this step.
            steps(1);
            const float stoppedAt = box->position().x;
            steps(90);
            // Uses the global count because the mover and its own `mine` may be gone. The 90
            // frames above are more than the rest of a 1 s tween, so a surviving one has completed
            // exactly once.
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
    // Only the component goes; Box itself stays alive. The colour tween therefore has to watch the
    // sprite and not just the object that carries it.
    obj->removeComponent(sprite);
    steps(90);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tw::isTweening(obj));
}

TEST_F(TweenScene, ColorToAnObjectWithoutASpriteSaysSo) {
    // Without a sprite no tween is made: the caller gets a dead handle, and the log names the
    // object.
    EXPECT_FALSE(tw::colorTo(obj, {0, 0, 0, 1}, 1).alive());
    EXPECT_TRUE(log->contains("tween::colorTo: \"Box\" has no Sprite"));
}
