// Timed routines: when they resume, and that they end with their behaviour.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "support/CaseName.h"
#include "support/World.h"

namespace mm {
namespace {

class Waiter : public Behaviour {
    MM_BEHAVIOUR(Waiter)
public:
    std::vector<std::uint64_t> resumedAt;  // frame numbers
    Routine waits(std::vector<float> seconds) {
        resumedAt.push_back(Time::frameCount());
        for (float s : seconds) {
            co_await wait(s);
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine untilFlag() {
        co_await waitUntil([this] { return flag; });
        resumedAt.push_back(Time::frameCount());
    }
    Routine stopsItself() {
        co_await nextFrame();
        stopAllRoutines();
        resumedAt.push_back(Time::frameCount());
        co_await nextFrame();
        resumedAt.push_back(999);
    }
    bool flag = false;
};

class RoutineTest : public ::testing::Test {
protected:
    test::World world;
    Waiter* w = Engine::get().createObject("w")->add<Waiter>();
};

struct WaitCase {
    float seconds;
    float dt;
    std::uint64_t frames;  // frames after the start frame
};

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheFirstFrameWhoseTimeHasCome) {
    const WaitCase c = GetParam();
    world.frames(1, c.dt);  // started inside frame 1, as an Update would
    w->startRoutine(w->waits({c.seconds}));
    ASSERT_EQ(w->resumedAt.size(), 1u) << "runs at once up to its first wait";
    world.frames(int(c.frames) + 3, c.dt);
    ASSERT_EQ(w->resumedAt.size(), 2u);
    EXPECT_EQ(w->resumedAt[1] - w->resumedAt[0], c.frames);
}

INSTANTIATE_TEST_SUITE_P(FrameBoundaries, RoutineWaits,
                         ::testing::Values(WaitCase{0.f, 1.f / 60, 1},   // next frame
                                           WaitCase{0.1f, 1.f / 60, 6},  // 6 frames of 1/60 s exactly
                                           WaitCase{1.f, 1.f / 60, 60},
                                           WaitCase{0.1f, 0.03f, 4},  // not a whole number of frames
                                           WaitCase{0.5f, 1.f, 1}),   // a long frame covers it
                         [](const auto& i) {
                             const WaitCase& c = i.param;
                             return test::caseName(c.seconds, "sIs", c.frames, "FramesOf", c.dt * 1000, "ms");
                         });

TEST_F(RoutineTest, ConsecutiveWaitsAddUp) {
    world.frames(1);
    w->startRoutine(w->waits({0.f, 0.5f, 0.f}));
    world.frames(40);
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{1, 2, 32, 33}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    world.frames(1);
    w->flag = true;
    w->startRoutine(w->untilFlag());
    EXPECT_TRUE(w->resumedAt.empty());
    world.frames(1);
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{2}));
}

// Starts a routine for each wait that is due at once, and a delayed call of 0 s, from its own Update on
// frame 1, as game code does. Routines run after the Updates of the same frame, so only the next-frame rule
// keeps them from resuming in the frame that started them.
class StartsInUpdate : public Behaviour {
    MM_BEHAVIOUR(StartsInUpdate)
public:
    std::vector<std::pair<std::string, std::uint64_t>> ran;  // what, and the frame it ran in
    Routine afterWait() {
        co_await nextFrame();
        ran.push_back({"wait(0)", Time::frameCount()});
    }
    Routine afterCondition() {
        co_await waitUntil([] { return true; });
        ran.push_back({"waitUntil(true)", Time::frameCount()});
    }
    void Update() override {
        if (Time::frameCount() != 1) return;
        startRoutine(afterWait());
        startRoutine(afterCondition());
        invoke("Mark", 0.f);
    }
    void reflect(Reflect& r) override {
        r.method("Mark", [this](const Arg&) { ran.push_back({"invoke 0 s", Time::frameCount()}); });
    }
};

TEST_F(RoutineTest, StartedFromUpdateResumeOnTheNextFrame) {
    auto* s = Engine::get().createObject("s")->add<StartsInUpdate>();
    world.frames(1);
    EXPECT_EQ(s->ran.size(), 0u) << "nothing resumes in the frame that started it";
    world.frames(2);
    using Ran = std::vector<std::pair<std::string, std::uint64_t>>;
    EXPECT_EQ(s->ran, (Ran{{"wait(0)", 2}, {"waitUntil(true)", 2}, {"invoke 0 s", 2}}));
}

TEST_F(RoutineTest, EndedWithTheirBehaviourOrWhenStopped) {
    world.frames(1);
    w->startRoutine(w->waits({0.5f}));
    w->startRoutine(w->stopsItself());
    world.frames(1);
    EXPECT_EQ(w->resumedAt, (std::vector<std::uint64_t>{1, 2})) << "the stopping routine finished its step";
    world.frames(60);
    EXPECT_EQ(w->resumedAt.size(), 2u) << "both stopped";

    w->startRoutine(w->waits({0.5f}));
    EXPECT_EQ(Engine::get().routines().routineCount(), 1u);
    Engine::get().destroy(w->gameObject());
    world.frames(1);
    EXPECT_EQ(Engine::get().routines().routineCount(), 0u);
}

}  // namespace
}  // namespace mm
