// The tween table front: keys, values, durations and completions as the game's tables give them.
#include "TweenScene.h"

// ---------------------------------------------------------------- table front

TEST_F(TweenScene, TableKeysAndNamesMatchWithoutCase) {
    // Mixed-case keys and names must read like lower-case ones. 60 steps of 1/60 s make 1 s, of
    // which .5 s is delay, so the linear move from 0 to 2 is half way, at 1. A key or name that
    // failed to match would leave a line in the log.
    tw::moveTo(obj, {{"X", 2.f}, {"TIME", 1}, {"EaseType", "LINEAR"}, {"loopType", "NONE"}, {"DeLaY", .5f}});
    steps(60);
    EXPECT_NEAR(obj->position().x, 1.f, 1e-4);
    EXPECT_TRUE(log->lines.empty());
}

// The frame counts are distance over speed, from the origin and scale 1. The move by position
// covers 2 at 8 a second, .25 s or 15 frames, and its time of 10 s has no say. The turn from 5 to
// -10 degrees is 15 at 30 a second, 30 frames. Scale goes from (1, 1, 1) to (3, 3, 3), a distance
// of the square root of 12, so that speed takes 1 s.
TEST_F(TweenScene, TableSpeedOrTimeSetsTheDuration) {
    struct Case {
        const char* name;
        std::function<tw::Handle(GameObject*)> start;
        int frames;  // to the end, at 1/60 s
    };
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
             return tw::moveTo(o, {{"time", 10.f}, {"position", Vec3{0, 2, 0}}, {"speed", 8.f}});
         },
         15},
        {"rotation speed in degrees",
         [](GameObject* o) {
             o->setLocalRotation(5);
             return tw::rotateTo(o, {{"z", -10.f}, {"speed", 30}});
         },
         30},
        {"scale speed",
         [](GameObject* o) {
             return tw::scaleTo(o, {{"scale", 3.f}, {"speed", std::sqrt(12.f)}});
         },
         60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A reset engine and a new object for each case, so that a tween begins at the default
        // values and not where the case before it ended.
        Engine::get().reset();
        GameObject* o = make("Mover");
        auto h = c.start(o);
        // Alive one frame before the end and dead on the end frame pins the duration exactly; a
        // check after the end alone would also pass for shorter times.
        steps(c.frames - 1);
        EXPECT_TRUE(h.alive());
        steps(1);
        EXPECT_FALSE(h.alive());
    }
}

// The start values differ per axis, so a change to an axis the table leaves out is noticed:
// scaling x and y to 1.1 must keep z at 3. The By calls count from the start, so scaleBy (2, 2, 1)
// turns (1, 2, 3) into (2, 4, 3). The From calls jump to the given value and end at the start
// values.
TEST_F(TweenScene, TableValuesPerCall) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> start;
        std::function<Vec3(GameObject*)> read;
        Vec3 end;
    };
    auto pos = [](GameObject* o) { return o->position(); };
    auto scale = [](GameObject* o) { return o->localScale(); };
    // Rotation is a single angle; it travels in x with zeros beside it so that the three
    // comparisons below serve it too.
    auto rot = [](GameObject* o) { return Vec3{o->localRotation(), 0, 0}; };
    const Case cases[] = {
        {"moveTo position of an object",
         [this](GameObject* o) {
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
             // The angle is not wrapped: -1080 is three full turns back and must not be reduced to
             // 0.
             tw::rotateTo(o, {{"z", -1080}});
         },
         rot,
         {-1080, 0, 0}},
        {"rotateBy z in full turns",
         [](GameObject* o) {
             // Here the unit is turns, unlike rotateTo: .5 is 180 degrees, and with the starting
             // 10 the end is 190.
             tw::rotateBy(o, {{"amount", Vec3{0, 0, .5f}}});
         },
         rot,
         {190, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::get().reset();
        GameObject* o = make("Thing");
        o->setPosition({1, 2, 3});
        o->setLocalScale({1, 2, 3});
        o->setLocalRotation(10);
        c.start(o);
        // No case gives a time, so the default of 1 s or 60 frames applies. The extra step shows
        // that the end value holds once the tween is over.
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
    // The parent stands at x 10. With the flag, a ends at local 1, which is world 11; without it,
    // b ends at world 1, which is local -9.
    tw::moveTo(a, {{"x", 1.f}, {"islocal", true}});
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
    // Delay and time add up to 1.5 s or 90 frames, so after 89 nothing may have been called yet.
    steps(89);
    EXPECT_TRUE(first->calls.empty());
    steps(1);
    ASSERT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(first->calls[0], Arg(7));
    EXPECT_EQ(second->calls.size(), 1u) << "every behaviour of the target";
    EXPECT_TRUE(own->calls.empty());

    // Without a target, the tweened object itself; the argument may be a string or an object.
    tw::scaleTo(obj, {{"scale", 2.f}, {"time", .5f}, {"oncomplete", "Reached"}, {"oncompleteparams", "done"}});
    // Both tweens last .5 s and end on the same step. Their calls come in the order the tweens
    // were started, so "done" is expected before the object.
    tw::moveTo(obj, {{"y", 2.f}, {"time", .5f}, {"oncomplete", "Reached"}, {"oncompleteparams", lid}});
    steps(30);
    ASSERT_EQ(own->calls.size(), 2u);
    EXPECT_EQ(own->calls[0], Arg(std::string("done")));
    EXPECT_EQ(own->calls[1], Arg(lid));
    EXPECT_EQ(first->calls.size(), 1u);
}

TEST_F(TweenScene, TableCompletionTargetGoneOrDeaf) {
    GameObject* lid = make("lid");
    lid->add<Receiver>();
    // The target of this one is destroyed before the end. The call is then dropped without a log
    // line, so the one line expected below comes from the missing method.
    tw::moveTo(obj, {{"x", 1.f}, {"time", .5f}, {"oncomplete", "Reached"}, {"oncompletetarget", lid}});
    tw::scaleTo(obj, {{"scale", 2.f}, {"time", .5f}, {"oncomplete", "Missing"}});
    Engine::get().destroy(lid);
    steps(40);
    EXPECT_EQ(obj->position().x, 1.f) << "the tween itself ran to its end";
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "tween: no behaviour on \"Box\" has a method \"Missing\"");
}

// Steps of .375 s are exact in binary, so eight of them make 3 s with no rounding at the cycle
// ends. At 1.875 s the way back is .875 done and x is 1 - .875 = .125; by 3 s the cycles ending at
// 1, 2 and 3 s have each called.
TEST_F(TweenScene, TableLoopsCallTheirCompletionEveryCycle) {
    auto* own = obj->add<Receiver>();
    tw::moveTo(obj,
               {{"x", 1.f}, {"time", 1}, {"easetype", "linear"}, {"looptype", "pingPong"}, {"oncomplete", "Reached"}});
    steps(5, .375f);  // 1.875 s: one leg out, most of the way back
    EXPECT_NEAR(obj->position().x, .125f, 1e-6);
    EXPECT_EQ(own->calls.size(), 1u);
    steps(3, .375f);  // 3 s
    EXPECT_EQ(own->calls.size(), 3u);

    GameObject* spinner = make("Spinner");
    // 90 degrees at 45 a second gives the 2 s cycle. At 2.5 s the second cycle is a quarter done:
    // -22.5.
    tw::rotateTo(spinner, {{"z", -90}, {"speed", 45}, {"easetype", "linear"}, {"looptype", "loop"}});
    steps(5, .5f);  // 2.5 s of 2 s cycles: restarted from 0
    EXPECT_NEAR(spinner->localRotation(), -22.5f, 1e-4);
}

TEST_F(TweenScene, PauseTableTouchesOnlyTableTweens) {
    tw::moveTo(obj, {{"x", 1.f}, {"easetype", "linear"}});
    tw::scaleTo(obj, 2, 1).ease(Ease::Linear);
    steps(15);
    // From here x must stand at .25 while the fluent scale runs on to 1.5 at 30 of its 60 frames.
    // If play reached the table tween, it would start again and x would be .5 after the next
    // steps.
    tw::pauseTable(obj);
    tw::pause(obj);
    tw::play(obj);  // the fluent front's pause and play leave the table tween alone
    steps(15);
    EXPECT_NEAR(obj->position().x, .25f, 1e-4);
    EXPECT_NEAR(obj->localScale().x, 1.5f, 1e-4);
    tw::resumeTable(obj);
    steps(15);
    EXPECT_NEAR(obj->position().x, .5f, 1e-4);
    // The scale has run 45 of its 60 frames, so it is still there to show that stopTable leaves it
    // alone.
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
    // An equal table on the same object gives back the paused tween. A second pulse would take the
    // scale reached after 10 frames as its start and swing between the wrong ends.
    auto again = tw::scaleTo(obj, pulse);
    EXPECT_EQ(again.id(), first.id());
    EXPECT_EQ(tw::TweenEngine::get().activeCount(), 1u);
    // Other arguments replace it.
    auto other = tw::scaleTo(obj, {{"scale", 3.f}, {"time", .5f}});
    EXPECT_FALSE(first.alive());
    EXPECT_TRUE(other.alive());
    steps(30);
    EXPECT_EQ(obj->localScale().x, 3.f);
}

TEST_F(TweenScene, TableBadInputIsLoggedAndIgnored) {
    // A bad entry costs only itself, and x still moves. The log is compared whole, so the order of
    // the lines, here that of the table, counts too.
    auto h = tw::moveTo(obj, {{"x", 1.f}, {"easetype", "wobbly"}, {"time", "soon"}, {"colour", 3}, {"speed", -1}});
    ASSERT_TRUE(h.alive());
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "tween::moveTo: unknown easetype \"wobbly\", using easeOutQuad",
                              "tween::moveTo: \"time\" wants a number, got a string; ignored",
                              "tween::moveTo: unknown key \"colour\" ignored",
                              "tween::moveTo: speed must be above 0; using the time",
                          }));
    // Half way through, quad-out gives 1 - .5 * .5 = .75, where linear would give .5.
    steps(30);
    EXPECT_NEAR(obj->position().x, .75f, 1e-4) << "default time 1 s and default ease quad-out";

    log->lines.clear();
    EXPECT_FALSE(tw::moveTo(obj, {{"time", 1.f}}).alive());
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"tween::moveTo: no target value; give \"x\", \"y\" or \"z\" or \"position\""}));
    log->lines.clear();
    // The key is present but holds a null object. That gives a dead handle like the missing key
    // above, but no log line.
    EXPECT_FALSE(tw::moveTo(obj, {{"position", Engine::get().find("Nowhere")}}).alive());
    EXPECT_TRUE(log->lines.empty()) << "a lookup that found nothing is quiet, as everywhere";
}
