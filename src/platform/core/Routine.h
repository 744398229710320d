// Timed routines: C++20 coroutines that wait between their steps.
//
//   Routine Blink() { light->setActive(true); co_await wait(0.5f); light->setActive(false); }
//   startRoutine(Blink());
//
// Lifetimes:
//   | event                          | the routine                                   |
//   |--------------------------------|-----------------------------------------------|
//   | startRoutine                   | runs at once up to its first co_await         |
//   | co_await wait(s), s > 0        | resumes on the first frame with time >= now+s |
//   | co_await wait(0) / nextFrame() | resumes on the next frame                     |
//   | co_await waitUntil(f)          | resumes on the first later frame where f()    |
//   | its behaviour is destroyed     | destroyed where it waits, never resumed       |
//   | stopAllRoutines                | the same                                      |
// Routines resume in the order they were started, after every Update of the frame.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"

namespace mm {

class Behaviour;

class Routine {
public:
    struct promise_type {
        double resumeAt = 0;
        std::uint64_t resumeFrame = 0;
        std::function<bool()> until;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAt = Time::time() + seconds;
        h.promise().resumeFrame = Time::frameCount() + 1;
        h.promise().until = nullptr;
    }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().resumeAt = 0;
        h.promise().resumeFrame = Time::frameCount() + 1;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitSeconds nextFrame() { return {0.f}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// Owns the running routines and the delayed calls of every behaviour. The engine ticks it once per frame; each
// resume runs as its behaviour (Behaviour::running()).
class RoutineScheduler {
public:
    ~RoutineScheduler();
    void start(Behaviour* owner, Routine routine);
    void invoke(Behaviour* owner, std::string name, double delay, std::function<void()> call);
    // An empty name cancels every delayed call of the owner.
    void cancelInvoke(Behaviour* owner, const std::string& name);
    void stopAll(Behaviour* owner);  // routines and delayed calls
    void stopRoutines(Behaviour* owner);
    void tick();
    void clear();
    std::size_t routineCount() const;
    std::size_t pendingInvokeCount() const;

private:
    struct Entry {
        Behaviour* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct Call {
        Behaviour* owner;
        std::string name;
        double at;
        std::uint64_t notBeforeFrame;
        std::function<void()> call;
        bool dead = false;
    };
    static bool due(double at, std::uint64_t frame);
    std::vector<Entry> routines_;
    std::vector<Call> calls_;
    int ticking_ = 0;
};

}  // namespace mm
