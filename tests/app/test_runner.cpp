// The frame loop under a script, on the headless backend: how many frames each command costs, what the
// game sees of the pointer, and how a run ends.
#include <gtest/gtest.h>

#include "app/HeadlessBackend.h"
#include "app/Runner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace mm::app {
namespace {

// Logs the touch steps it gets with the frame they came in, and quits the game on a chosen frame.
class Pad : public Behaviour {
    MM_BEHAVIOUR(Pad)
public:
    long quitOnFrame = -1;
    long loadOnFrame = -1;  // loads the scene "next"
    void OnTouchDown() override { log("down " + std::to_string(Time::frameCount())); }
    void OnTouchUp() override { log("up " + std::to_string(Time::frameCount())); }
    void Update() override {
        if (long(Time::frameCount()) == quitOnFrame) Engine::get().platform().quit();
        if (long(Time::frameCount()) == loadOnFrame) Engine::get().loadScene("next");
    }
};

class ScriptedRun : public ::testing::Test {
protected:
    ScriptedRun() : backend_({1200, 800}, false) {
        Engine::get().setPlatform(&backend_.platform());
        Engine::get().reset();
        Log::clearSinks();
        Log::addSink(log_);
        // Camera of half-height 5 on 1200x800: world (0, 0) is the screen centre, one unit is 80 pixels.
        Engine::get().createObject("Main Camera")->add<Camera>();
        pad_ = Engine::get().createObject("Pad");
        pad_->add<BoxCollider>()->size = {2, 2};
        behaviour_ = pad_->add<Pad>();
        auto* hidden = Engine::get().createObject("Hidden");
        hidden->setActive(false);
        hidden->add<BoxCollider>();
    }
    ~ScriptedRun() override {
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
        Log::clearSinks();
    }

    int play(const std::string& text, LoopConfig config = {}, bool scripted = true) {
        auto parsed = parseScript(text, {1200, 800});
        EXPECT_FALSE(parsed.error) << parsed.error->message;
        config.scripted = scripted;
        config.scriptName = "s.txt";
        Runner runner(Engine::get(), backend_, *log_, config);
        testing::internal::CaptureStderr();
        const int status = runner.run(parsed.script);
        stderr_ = testing::internal::GetCapturedStderr();
        frames_ = runner.framesRun();
        return status;
    }

    HeadlessBackend backend_;
    std::shared_ptr<CaptureSink> log_ = std::make_shared<CaptureSink>();
    GameObject* pad_ = nullptr;
    Pad* behaviour_ = nullptr;
    std::string stderr_;
    long frames_ = 0;
};

TEST_F(ScriptedRun, EachCommandTakesItsFrames) {
    const std::pair<const char*, long> cases[] = {
        {"wait 1", 60},    // sixty frames of 1/60, not 61 for float error
        {"wait 0.01", 1},  // part of a frame is a whole frame
        {"wait 0", 0},           {"frames 7", 7},
        {"tap Pad", 2},        // down, a frame, up, a frame
        {"hold Pad 0.5", 31},  // held for 30 frames, then the release frame
        {"hold Pad 0", 2},       {"expect-log nothing yet\n", 0},
        {"# only a comment", 0},  // an empty script ends the run at once
        {"down 600 400\nup", 2},  // queued at the end: a frame for the press, one for the release
        {"move 10 10\nback", 1},
    };
    for (const auto& [script, frames] : cases) {
        SCOPED_TRACE(script);
        log_->lines = {"nothing yet"};
        EXPECT_EQ(play(script), kExitOk) << stderr_;
        EXPECT_EQ(frames_, frames);
    }
}

TEST_F(ScriptedRun, TouchesReachTheObjectByNameAndByPixel) {
    // The pad's centre is the screen centre: 600, 400 from the top left too. Its top edge is 320 px from the top,
    // so 330 is on it and 300 above it; a move and a release queued together land in one frame.
    EXPECT_EQ(play("tap Pad\nhold Pad 0.25\ndown 600 330\nmove 600 100\nup\ndown 600 300\nup\n"), kExitOk) << stderr_;
    EXPECT_EQ(log_->lines, (std::vector<std::string>{"down 1", "up 2", "down 3", "up 18", "down 19", "up 20"}));
    EXPECT_EQ(frames_, 22);
}

TEST_F(ScriptedRun, QueuedInputReachesTheGameBeforeItIsLookedAt) {
    // The press off the pad and its release get their frames before the tap's own press.
    EXPECT_EQ(play("down 5 5\nup\ntap Pad\nexpect-log up 4"), kExitOk) << stderr_;
    log_->lines.clear();
    EXPECT_EQ(play("down Pad\nup\nexpect-log up"), kExitOk) << stderr_;
    EXPECT_EQ(frames_, 2);
}

TEST_F(ScriptedRun, ObjectsThatCantBeTouchedFailTheScriptOnTheirLine) {
    EXPECT_EQ(play("frames 1\ntap Nobody\nframes 5"), kExitScript);
    EXPECT_EQ(stderr_, "minimart: s.txt:2: tap Nobody: no object \"Nobody\" in scene \"\" (active objects only)\n");
    EXPECT_EQ(frames_, 1);
    // A path finds an inactive object; a plain name doesn't.
    EXPECT_EQ(play("tap Hidden"), kExitScript);
    EXPECT_EQ(play("tap Hidden/"), kExitScript) << "an empty child name is no object";
    EXPECT_EQ(play("down Hidden"), kExitScript);
}

TEST_F(ScriptedRun, ExpectLogLooksOnlyBackwards) {
    EXPECT_EQ(play("tap Pad\nexpect-log up 2\nexpect-log down"), kExitOk) << stderr_;
    log_->lines.clear();
    EXPECT_EQ(play("expect-log down\ntap Pad"), kExitScript);
    EXPECT_EQ(stderr_, "minimart: s.txt:1: expect-log down: no log line so far contains \"down\"\n");
    EXPECT_TRUE(log_->lines.empty()) << "the run stops at the failing line";
}

TEST_F(ScriptedRun, FramesOptionRunsOnAfterTheScriptButCutsALongOneShort) {
    LoopConfig config;
    config.frames = 10;
    EXPECT_EQ(play("tap Pad", config), kExitOk);
    EXPECT_EQ(frames_, 10);
    EXPECT_EQ(play("wait 1\ntap Pad", config), kExitScript);
    EXPECT_EQ(frames_, 10);
    EXPECT_EQ(stderr_, "minimart: s.txt:1: wait 1: the run reached --frames 10 before this line was done\n");
    EXPECT_EQ(play("", config), kExitOk);
    EXPECT_EQ(frames_, 10);
}

TEST_F(ScriptedRun, TheGameQuittingEndsTheRun) {
    behaviour_->quitOnFrame = 5;
    EXPECT_EQ(play("wait 10\ntap Pad"), kExitOk);
    EXPECT_EQ(frames_, 5);
    EXPECT_EQ(stderr_, "minimart: the game quit during s.txt:1; the rest of the script was not played\n");
    // Without a script or a frame count, only quitting ends it.
    Engine::get().reset();
    static_cast<HeadlessPlatform&>(backend_.platform()).quitAsked = false;
    auto* obj = Engine::get().createObject("Quitter");
    obj->add<Pad>()->quitOnFrame = 42;
    EXPECT_EQ(play("", {}, false), kExitOk);
    EXPECT_EQ(frames_, 42);
}

// The scenes that may follow are prepared from the frame after the want list, a call a frame until that says it
// is done, and again for each scene that comes.
TEST_F(ScriptedRun, TheNextScenesArePreparedAfterTheWantListUntilDone) {
    std::vector<std::string> calls;
    auto at = [&](const std::string& what, const std::string& scene) {
        calls.push_back(what + " " + scene + " " + std::to_string(Time::frameCount()));
    };
    int prepared = 0;
    scene_data::Prefetch::Steps steps;
    steps.want = [&](const std::string& scene) { at("want", scene); };
    steps.prepare = [&](const std::string& scene) {
        at("prepare", scene);
        return ++prepared % 2 == 0;
    };
    LoopConfig config;
    config.prefetch = std::make_shared<scene_data::Prefetch>(steps);
    Engine::get().setSceneSource([](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        roots = {std::make_shared<GameObject>("Main Camera")};
        roots[0]->add<Camera>();
        return true;
    });
    behaviour_->loadOnFrame = 8;
    EXPECT_EQ(play("frames 20", config), kExitOk) << stderr_;
    Engine::get().setSceneSource(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"want  3", "prepare  4", "prepare  5", "want next 10", "prepare next 11",
                                               "prepare next 12"}));
}

// Files still on their way hold the want list (and so the preparing) back until they are there.
TEST_F(ScriptedRun, TheWantListWaitsForTheFiles) {
    std::vector<long> wanted;
    scene_data::Prefetch::Steps steps;
    steps.want = [&](const std::string&) { wanted.push_back(long(Time::frameCount())); };
    LoopConfig config;
    config.prefetch = std::make_shared<scene_data::Prefetch>(steps);
    config.prefetch->waitFor([] { return Time::frameCount() >= 7; });
    EXPECT_EQ(play("frames 12", config), kExitOk) << stderr_;
    EXPECT_EQ(wanted, (std::vector<long>{7}));
}

TEST_F(ScriptedRun, AScreenshotNotYetDueWhenTheRunEndsFailsIt) {
    LoopConfig config;
    config.screenshots = {{10, "late.png"}};
    EXPECT_EQ(play("wait 1", config), kExitFailed);
    EXPECT_EQ(stderr_, "minimart: --screenshot 10 s:late.png: the run ended at 1 s of game time, before it was due\n");
}

TEST_F(ScriptedRun, WindowFramesUseRealTimeClamped) {
    // Real frame times come from the backend's clock; a stall is handed to the game as one short frame.
    struct SlowClock : HeadlessBackend {
        using HeadlessBackend::HeadlessBackend;
        double now = 0;
        double seconds() override { return now += 2.0; }
    } slow({1200, 800}, false);
    Engine::get().setPlatform(&slow.platform());
    LoopConfig config;
    config.fixedDt = false;
    config.scripted = true;
    Runner runner(Engine::get(), slow, *log_, config);
    EXPECT_EQ(runner.run(parseScript("frames 3", {1200, 800}).script), kExitOk);
    EXPECT_NEAR(runner.elapsed(), 1.0 / 60 + 2 * kMaxRealDt, 1e-6);
}

}  // namespace
}  // namespace mm::app
