#include "app/Runner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "autoplay/GrownUpTask.h"
#include "autoplay/Sight.h"
#include "platform/backend/headless/HeadlessPlatform.h"
#include "platform/core/Backend.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene_data/SceneData.h"
#include "platform/ui/Text.h"

namespace mm::app {

namespace {
// Frame times are floats: sixty frames of 1/60 add up to a hair over or under a second.
constexpr double kTimeSlack = 1e-6;

std::string secondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

// What `targets FILE` writes: every target a finger can hit now, the screen, the game area and the insets.
nlohmann::json targetsReport(Engine& engine) {
    const Platform& device = engine.platform();
    const Vec2 screen = device.screenSize();
    // Boxes as the script counts pixels: from the top left, y down.
    auto box = [&](const Rect& r) { return std::array<float, 4>{r.min.x, screen.y - r.max.y, r.size().x, r.size().y}; };
    const Camera* cam = Camera::main();
    const Insets& in = device.safeInsets();
    nlohmann::json targets = nlohmann::json::array();
    for (const TouchTarget& t : engine.touchTargets()) {
        const auto b = box(t.box);
        targets.push_back({{"name", t.object->name()},
                           {"path", t.object->path()},
                           {"kind", t.drag ? "drag" : "button"},
                           {"x", b[0]},
                           {"y", b[1]},
                           {"w", b[2]},
                           {"h", b[3]},
                           {"does", t.does}});
    }
    return {{"scene", engine.sceneName()},
            {"screen", {screen.x, screen.y}},
            {"view", box(cam ? cam->viewport() : Rect{{0, 0}, screen})},
            {"insets", {in.left, in.top, in.right, in.bottom}},
            {"targets", std::move(targets)}};
}
}  // namespace

GameObject* findTarget(Engine& engine, const std::string& target) {
    return target.find('/') != std::string::npos ? engine.findPath(target) : engine.find(target);
}

Runner::Runner(Engine& engine, Backend& backend, const CaptureSink& log, LoopConfig config)
    : engine_(engine), backend_(backend), log_(log), config_(std::move(config)) {}

bool Runner::frame() {
    if (stop_ != Stop::None) return false;
    if (config_.frames && framesRun_ >= *config_.frames) {
        stop_ = Stop::FrameLimit;
        return false;
    }
    backend_.pollEvents(engine_.input());
    if (engine_.platform().quitRequested()) {  // the window was closed: no frame after that
        stop_ = Stop::Quit;
        return false;
    }
    float dt = config_.dt;
    const double start = backend_.seconds();
    if (!config_.fixedDt) {
        // The first frame has no previous one to measure from: it gets the nominal frame time.
        dt = lastFrameAt_ < 0 ? config_.dt : float(std::clamp(start - lastFrameAt_, 0.0, double(kMaxRealDt)));
    }
    lastFrameAt_ = start;
    if (config_.beforeStep && !config_.beforeStep(dt)) {
        stop_ = Stop::Player;
        return false;
    }
    engine_.step(dt);
    if (config_.prefetch) config_.prefetch->afterStep(engine_, framesRun_);
    const double stepped = backend_.seconds();  // the want list counts as the step of its frame
    // A few times a second: each new line of figures is a new text texture.
    if (config_.stats && backend_.overlayShown() && framesRun_ % 15 == 0)
        backend_.setOverlay(config_.stats->overlayLines());
    backend_.present(engine_);
    ++framesRun_;
    if (RunStats* stats = config_.stats) {
        if (framesRun_ == 1) stats->startup.firstFrameMs = secondsSinceProcessStart() * 1e3;
        stats->startup.audioMs = backend_.audioOpenMs();
        const Backend::PresentTimes shown = backend_.lastPresentTimes();
        stats->addFrame({framesRun_, engine_.sceneName(), (stepped - start) * 1e3, shown.drawMs, shown.presentMs,
                         shown.fill, shown.presented});
    }
    elapsed_ += dt;
    if (pointerOwed_ > 0) --pointerOwed_;
    if (backOwed_ > 0) --backOwed_;

    while (nextShot_ < config_.screenshots.size() && config_.screenshots[nextShot_].seconds <= elapsed_ + kTimeSlack) {
        const auto& shot = config_.screenshots[nextShot_++];
        std::string error;
        if (!backend_.screenshot(shot.file, error)) {
            std::cerr << "minimart: --screenshot " << shot.file.string() << ": " << error << "\n";
            stop_ = Stop::Failed;
            failStatus_ = kExitFailed;
            return false;
        }
    }

    if (config_.paced) {
        // Keep to real time when the backend doesn't block on the display itself.
        const double until = start + config_.dt;
        const double now = backend_.seconds();
        if (now < until) std::this_thread::sleep_for(std::chrono::duration<double>(until - now));
    }
    if (engine_.platform().quitRequested()) {
        stop_ = Stop::Quit;
        return false;
    }
    return true;
}

bool Runner::frames(long n) {
    for (long i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

bool Runner::seconds(double s) {
    const double until = elapsed_ + s;
    while (elapsed_ + kTimeSlack < until)
        if (!frame()) return false;
    return true;
}

bool Runner::scriptFailed(const ScriptCommand& c, const std::string& why) {
    std::cerr << "minimart: " << config_.scriptName << ":" << c.line << ": " << c.source << ": " << why << "\n";
    stop_ = Stop::Failed;
    failStatus_ = kExitScript;
    return false;
}

bool Runner::locate(const ScriptCommand& c, Vec2& at) {
    GameObject* obj = findTarget(engine_, c.target);
    if (!obj)
        return scriptFailed(c, "no object " + mm::quoted(c.target) + " in scene " + mm::quoted(engine_.sceneName()) +
                                   (c.target.find('/') == std::string::npos ? " (active objects only)" : ""));
    auto p = engine_.screenPointOf(*obj);
    if (!p) return scriptFailed(c, "object " + mm::quoted(c.target) + " has no place on the screen");
    at = *p;
    return true;
}

bool Runner::deliverQueued() {
    while (pointerOwed_ > 0 || backOwed_ > 0)
        if (!frame()) return false;
    return true;
}

bool Runner::tap(Vec2 at) {
    Input& input = engine_.input();
    pointer_ = at;
    input.pointerDown(at);
    if (!frame()) return false;
    input.pointerUp(at);
    return frame();
}

bool Runner::grownUp(const ScriptCommand& c) {
    // Read off the screen as a person reads it: the task's words, then the keys by what they show.
    const autoplay::Sight sight(engine_);
    const auto check = autoplay::shownCheck(sight);
    if (!check) return scriptFailed(c, "no grown-up check on the screen");
    const auto taps = autoplay::answerTaps(sight, *check);
    if (!taps)
        return scriptFailed(c, "the task of " + mm::quoted(*check) + " (" +
                                   mm::quoted(sight.label(*check + "/Box/Task")) +
                                   ") can't be read, or a key it asks for is not on the screen");
    for (Vec2 p : *taps)
        if (!tap(p)) return false;
    return true;
}

bool Runner::dump(const ScriptCommand& c) {
    // Names come from scene files; a stray byte in one must not throw away the whole dump.
    nlohmann::json state = scene_data::dump(engine_);
    // Headless, the sounds asked for so far, the loops still playing, the listener's and the two channels'
    // volumes: what a player would have heard.
    if (auto* heard = dynamic_cast<HeadlessPlatform*>(&backend_.platform())) {
        nlohmann::json sounds = nlohmann::json::array();
        for (const auto& e : heard->soundEvents)
            sounds.push_back({{"object", e.object}, {"clip", e.clip}, {"play", e.play}});
        state["sounds"] = std::move(sounds);
        state["soundsDropped"] = heard->soundEventsDropped;  // the oldest, past the record's size
        state["playing"] = heard->playingSources();
        state["volume"] = heard->listenerVolume();
        state["channels"] = {{"music", heard->channelVolume(SoundChannel::Music)},
                             {"effects", heard->channelVolume(SoundChannel::Effects)}};
    }
    std::string error;
    if (!writeWholeFile(c.text, state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n', error))
        return scriptFailed(c, error);
    return true;
}

// Where each shown label's ink lies in its box, as drawn.
bool Runner::labels(const ScriptCommand& c) {
    std::string error;
    std::vector<std::pair<const GameObject*, Rect>> inks;
    if (!backend_.labelInks(inks, error)) return scriptFailed(c, error);
    nlohmann::json labels = nlohmann::json::array();
    for (const auto& [obj, ink] : inks)
        labels.push_back({{"path", obj->path()},
                          {"text", obj->get<ui::Text>()->text},
                          {"ink", {ink.min.x, ink.min.y, ink.max.x, ink.max.y}}});
    const auto report =
        nlohmann::json{{"labels", std::move(labels)}}.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!writeWholeFile(c.text, report + '\n', error)) return scriptFailed(c, error);
    return true;
}

bool Runner::targets(const ScriptCommand& c) {
    std::string error;
    const auto report = targetsReport(engine_).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!writeWholeFile(c.text, report + '\n', error)) return scriptFailed(c, error);
    return true;
}

bool Runner::command(const ScriptCommand& c) {
    Input& input = engine_.input();
    Vec2 at = c.at;
    // What looks at the game, and what presses on its own, first lets queued input reach it: after
    // "down; up" an expect-log sees the click, and a tap is not mixed into an earlier press.
    switch (c.op) {
        case ScriptOp::Tap:
        case ScriptOp::Hold:
        case ScriptOp::GrownUp:
        case ScriptOp::ExpectLog:
        case ScriptOp::Dump:
        case ScriptOp::Screenshot:
        case ScriptOp::Targets:
            if (!deliverQueued()) return false;
            break;
        default: break;
    }
    switch (c.op) {
        case ScriptOp::Wait: return seconds(c.seconds);
        case ScriptOp::Frames: return frames(c.count);
        case ScriptOp::DownOn:
            if (!locate(c, at)) return false;
            [[fallthrough]];
        case ScriptOp::DownAt:
            input.pointerDown(at);
            pointer_ = at;
            ++pointerOwed_;
            return true;
        case ScriptOp::MoveOn:
            if (!locate(c, at)) return false;
            [[fallthrough]];
        case ScriptOp::MoveAt:
            input.pointerMove(at);
            pointer_ = at;
            pointerOwed_ = std::max(pointerOwed_, 1);
            return true;
        case ScriptOp::Up:
            // Where the script last put the pointer: a move queued this frame hasn't reached Input yet.
            input.pointerUp(pointer_.value_or(input.pointerPosition()));
            ++pointerOwed_;
            return true;
        case ScriptOp::Back:
            input.backKey();
            ++backOwed_;
            return true;
        case ScriptOp::Tap: return locate(c, at) && tap(at);
        case ScriptOp::Hold: {
            if (!locate(c, at)) return false;
            // The press frame counts towards the hold; even "hold X 0" is pressed for one frame.
            const double until = elapsed_ + c.seconds;
            pointer_ = at;
            input.pointerDown(at);
            if (!frame() || !seconds(until - elapsed_)) return false;
            input.pointerUp(at);
            return frame();
        }
        case ScriptOp::GrownUp: return grownUp(c);
        case ScriptOp::ExpectLog:
            if (!log_.contains(c.text)) return scriptFailed(c, "no log line so far contains " + mm::quoted(c.text));
            return true;
        case ScriptOp::Dump: return dump(c);
        case ScriptOp::Screenshot: {
            std::string error;
            if (!backend_.screenshot(c.text, error)) return scriptFailed(c, error);
            return true;
        }
        case ScriptOp::Labels: return labels(c);
        case ScriptOp::Targets: return targets(c);
    }
    return true;
}

int Runner::run(const Script& script) {
    const ScriptCommand* unfinished = nullptr;
    for (const auto& c : script.commands) {
        if (!command(c)) {
            unfinished = &c;
            break;
        }
    }
    // Input queued by the last lines still reaches the game: a press and a release take a frame each.
    if (!unfinished) deliverQueued();
    // Without a script or a frame count only the game ends the run (an empty script still ends it).
    const bool untilQuit = !config_.scripted && !config_.frames;
    if (!unfinished && (untilQuit || config_.frames))
        while (frame()) {
        }

    switch (stop_) {
        case Stop::Failed: return failStatus_;
        case Stop::FrameLimit:
            if (unfinished) {
                std::cerr << "minimart: " << config_.scriptName << ":" << unfinished->line << ": " << unfinished->source
                          << ": the run reached --frames " << *config_.frames << " before this line was done\n";
                return kExitScript;
            }
            break;
        case Stop::Quit:
            if (unfinished)
                std::cerr << "minimart: the game quit during " << config_.scriptName << ":" << unfinished->line
                          << "; the rest of the script was not played\n";
            break;
        case Stop::None:
        case Stop::Player: break;
    }
    if (nextShot_ < config_.screenshots.size()) {
        const auto& shot = config_.screenshots[nextShot_];
        std::cerr << "minimart: --screenshot " << secondsText(shot.seconds) << ":" << shot.file.string()
                  << ": the run ended at " << secondsText(elapsed_) << " of game time, before it was due\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace mm::app
