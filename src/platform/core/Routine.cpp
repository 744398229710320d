#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Running.h"

namespace mm {

void Routine::promise_type::unhandled_exception() {
    // Game code doesn't throw; if something below it does, end this routine and say so instead of taking the game down.
    try {
        throw;
    } catch (const std::exception& e) {
        log(std::string("Routine ended by an error: ") + e.what());
    } catch (...) {
        log("Routine ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineScheduler::~RoutineScheduler() { clear(); }

namespace {
void resumeAs(Behaviour* owner, Routine::Handle h) {
    RunningBehaviour running(owner);
    h.resume();
}
}  // namespace

bool RoutineScheduler::due(double at, std::uint64_t frame) {
    // A small tolerance so that 6 frames of 1/60 s satisfy a wait of 0.1 s despite float steps.
    return Time::frameCount() >= frame && Time::time() + 1e-6 >= at;
}

void RoutineScheduler::start(Behaviour* owner, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    resumeAs(owner, h);
    if (h.done()) {
        h.destroy();
        return;
    }
    routines_.push_back({owner, h});
}

void RoutineScheduler::invoke(Behaviour* owner, std::string name, double delay, std::function<void()> call) {
    calls_.push_back({owner, std::move(name), Time::time() + delay, Time::frameCount() + 1, std::move(call)});
}

void RoutineScheduler::cancelInvoke(Behaviour* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && (name.empty() || c.name == name)) c.dead = true;
}

void RoutineScheduler::stopRoutines(Behaviour* owner) {
    for (auto& e : routines_)
        if (e.owner == owner && !e.dead) {
            e.dead = true;
            // Destroying a suspended frame is safe; the one now running (it stopped itself) is destroyed after it yields.
            if (!ticking_) {
                e.handle.destroy();
                e.handle = nullptr;
            }
        }
    if (!ticking_)
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e.dead; }),
                        routines_.end());
}

void RoutineScheduler::stopAll(Behaviour* owner) {
    stopRoutines(owner);
    cancelInvoke(owner, {});
}

void RoutineScheduler::tick() {
    ++ticking_;
    // Index loops: routines and calls started during the tick are appended and not due before the next frame.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].dead) continue;
        auto h = routines_[i].handle;
        auto& p = h.promise();
        if (!due(p.resumeAt, p.resumeFrame)) continue;
        if (p.until && !p.until()) continue;
        resumeAs(routines_[i].owner, h);
        if (h.done()) routines_[i].dead = true;
    }
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].dead || !due(calls_[i].at, calls_[i].notBeforeFrame)) continue;
        calls_[i].dead = true;
        auto call = calls_[i].call;  // the vector may grow while it runs
        call();
    }
    --ticking_;
    for (auto& e : routines_)
        if (e.dead && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e.dead; }),
                    routines_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c.dead; }), calls_.end());
}

void RoutineScheduler::clear() {
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    calls_.clear();
}

std::size_t RoutineScheduler::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e.dead; });
}
std::size_t RoutineScheduler::pendingInvokeCount() const {
    return std::count_if(calls_.begin(), calls_.end(), [](auto& c) { return !c.dead; });
}

}  // namespace mm
