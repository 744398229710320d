/*
 * Drives a behaviour's wake, enable and disable steps, and hands its routines and delayed calls to
 * the engine's routine service with the behaviour as owner. Methods are found by name by running
 * reflect() with a collector. Code entered here is marked as running through a scoped, shared
 * pointer.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/EngineServices.h"
#include "platform/core/Routine.h"

namespace mm {

namespace {
// Collects the methods a behaviour registers, to call one by name.
class MethodFinder : public Reflect {
public:
    explicit MethodFinder(std::string_view name) : name_(name) {}
    void method(std::string_view n, std::function<void(const Arg&)> fn) override {
        // The first method registered under a name wins; later duplicates are ignored.
        if (!found && n == name_) found = std::move(fn);
    }
    std::function<void(const Arg&)> found;

private:
    std::string_view name_;
};
}  // namespace

namespace {
Behaviour* runningNow = nullptr;
}  // namespace

Behaviour* RunningBehaviour::now() { return runningNow; }
RunningBehaviour::RunningBehaviour(Behaviour* b) : previous_(runningNow) { runningNow = b; }
// Restoring the previous behaviour, not null, lets marked calls nest.
RunningBehaviour::~RunningBehaviour() { runningNow = previous_; }
Behaviour* Behaviour::running() { return runningNow; }

Behaviour::~Behaviour() {
    // Normally stopped at destruction already; this covers behaviours freed without the engine.
    EngineServices::get().routines().stopAll(this);
}

void Behaviour::onActivityChanged(bool nowActive) {
    Running running(this);
    if (nowActive) {
        if (!awoken_) {
            // Set before the call, so a change of activity inside Awake can't run it twice.
            awoken_ = true;
            Awake();
        }
        // Awake may have disabled us or our object.
        if (isActiveAndEnabled()) OnEnable();
    } else {
        OnDisable();
    }
}

void Behaviour::startRoutine(Routine routine) { EngineServices::get().routines().start(this, std::move(routine)); }
void Behaviour::stopAllRoutines() { EngineServices::get().routines().stopRoutines(this); }

void Behaviour::invoke(std::string_view name, float seconds) {
    // The delayed call outlives the caller's string_view, so it captures its own copy.
    std::string n(name);
    EngineServices::get().routines().invoke(this, n, seconds, [this, n] { callMethod(n); });
}

void Behaviour::cancelInvoke(std::string_view name) {
    EngineServices::get().routines().cancelInvoke(this, std::string(name));
}

bool Behaviour::callMethod(std::string_view name, const Arg& arg) {
    MethodFinder finder(name);
    reflect(finder);
    if (!finder.found) return false;
    Running running(this);
    finder.found(arg);
    return true;
}

}  // namespace mm
