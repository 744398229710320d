/*
 * Runs a behaviour's activity steps and calls its methods by name, now or after a delay. A name is
 * looked up by running reflect() with a collector, so only methods registered there are reached.
 * The behaviour whose code runs is held in one global pointer, which scoped marks set and put
 * back.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace mm {

namespace {
// Collects the methods a behaviour registers, to call one by name.
class MethodFinder : public Reflect {
public:
    explicit MethodFinder(std::string_view name) : name_(name) {}
    void method(std::string_view n, std::function<void(const Arg&)> fn) override {
        // The first method registered under a name wins.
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

Behaviour* Behaviour::running() { return runningNow; }
Behaviour::Running::Running(Behaviour* b) : previous_(runningNow) { runningNow = b; }
// Marks nest: when A calls B by name, A is the running one again afterwards.
Behaviour::Running::~Running() { runningNow = previous_; }

Behaviour::~Behaviour() {
    // Normally stopped at destruction already; this covers behaviours freed without the engine.
    Engine::get().routines().stopAll(this);
}

void Behaviour::onActivityChanged(bool nowActive) {
    Running running(this);
    if (nowActive) {
        if (!awoken_) {
            // Set before the call, so an activity change made inside Awake can't run it twice.
            awoken_ = true;
            Awake();
        }
        // Awake may have disabled us or our object.
        if (isActiveAndEnabled()) OnEnable();
    } else {
        OnDisable();
    }
}

void Behaviour::startRoutine(Routine routine) { Engine::get().routines().start(this, std::move(routine)); }
void Behaviour::stopAllRoutines() { Engine::get().routines().stopRoutines(this); }

void Behaviour::invoke(std::string_view name, float seconds) {
    // An owned copy, since the caller's view may be gone when the delay ends.
    std::string n(name);
    Engine::get().routines().invoke(this, n, seconds, [this, n] { callMethod(n); });
}

void Behaviour::cancelInvoke(std::string_view name) { Engine::get().routines().cancelInvoke(this, std::string(name)); }

bool Behaviour::callMethod(std::string_view name, const Arg& arg) {
    MethodFinder finder(name);
    reflect(finder);
    if (!finder.found) return false;
    Running running(this);
    finder.found(arg);
    return true;
}

}  // namespace mm
