// The frame loop of a run: events, step, present, screenshots, pacing, and the input script woven in.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "app/Stats.h"
#include "platform/scene_data/Prefetch.h"

namespace mm {
class Backend;
class CaptureSink;
class Engine;
class GameObject;
}  // namespace mm

namespace mm::app {

// Exit statuses of the binary.
enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitScript = 3 };

struct LoopConfig {
    float dt = 1.f / 60;
    bool fixedDt = true;  // false: real frame time, clamped
    bool paced = false;   // a window: frames keep to real time
    std::optional<long> frames;
    std::vector<TimedScreenshot> screenshots;  // sorted by time
    bool scripted = false;                     // an input script was given (even an empty one): the run ends with it
    std::string scriptName;                    // for messages
    // A player in the script's place (the autoplayer): called before each frame's step with that frame's time,
    // after the backend's events; false ends the run.
    std::function<bool(float dt)> beforeStep;
    RunStats* stats = nullptr;  // each frame's figures go here when given
    // The scenes that may follow the one shown, made ready from its frames (shared: a browser's loop outlives
    // the stack that made it).
    std::shared_ptr<scene_data::Prefetch> prefetch;
};

// The object a script line names: a path finds inactive objects too, a plain name only active ones, as the
// game's own lookups do. nullptr when there is none.
GameObject* findTarget(Engine& engine, const std::string& target);

// Longest frame a window run hands the game, so a stall (a dragged window, a breakpoint) is one slow frame.
inline constexpr float kMaxRealDt = 0.1f;

class Runner {
public:
    // `log` must have been receiving the debug log since start-up: expect-log looks back over all of it.
    Runner(Engine& engine, Backend& backend, const CaptureSink& log, LoopConfig config);

    // Plays the script, then runs on while --frames asks for more, or until quit when there is neither a
    // script nor a frame count. Returns the exit status; messages go to stderr.
    int run(const Script& script);

    // One frame: events, step, present, screenshots, pacing. False when the run is over. Where the
    // platform owns the loop (a browser), it calls this once a frame instead of run().
    bool frame();

    long framesRun() const { return framesRun_; }
    double elapsed() const { return elapsed_; }

private:
    enum class Stop { None, Quit, FrameLimit, Failed, Player };
    bool frames(long n);
    bool seconds(double s);
    bool deliverQueued();
    bool command(const ScriptCommand& c);
    // Down and up where it is, a frame each.
    bool tap(Vec2 at);
    bool grownUp(const ScriptCommand& c);
    bool dump(const ScriptCommand& c);
    bool labels(const ScriptCommand& c);
    bool targets(const ScriptCommand& c);
    bool locate(const ScriptCommand& c, Vec2& at);
    bool scriptFailed(const ScriptCommand& c, const std::string& why);

    Engine& engine_;
    Backend& backend_;
    const CaptureSink& log_;
    LoopConfig config_;
    long framesRun_ = 0;
    double elapsed_ = 0;
    double lastFrameAt_ = -1;
    std::size_t nextShot_ = 0;
    std::optional<Vec2> pointer_;
    // Frames the script's queued input still needs to reach the game: Input settles one press or release,
    // and one back key, per frame.
    int pointerOwed_ = 0;
    int backOwed_ = 0;
    Stop stop_ = Stop::None;
    int failStatus_ = kExitOk;
};

}  // namespace mm::app
