#include "platform/core/Jobs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace mm::jobs {

namespace {

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = true;
#else
constexpr bool kThreads = false;
#endif

using Job = std::function<void()>;

class Pool {
public:
    // Enough workers that the image decoders, the text helpers and a file job or two never wait for each other.
    Pool() {
        for (unsigned i = std::clamp(cores(), 1u, 4u) + 3; i > 0; --i) threads_.emplace_back([this] { work(); });
    }
    void post(Job job, When when) {
        {
            std::lock_guard lock(m_);
            if (when == When::Soon) queue_.push_front(std::move(job));
            else queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void work() {
#ifdef __linux__
        // Work ahead must not slow the frames it is for: on a phone's one free core the game's thread goes first.
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
#endif
        std::unique_lock lock(m_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // what it holds goes here, off the lock
            lock.lock();
        }
    }

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
};

// Never destroyed: a worker may still be waiting on it while the process ends.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

bool threaded() { return kThreads; }

unsigned cores() { return std::max(1u, std::thread::hardware_concurrency()); }

void post(Job job, When when) {
    if constexpr (kThreads) pool().post(std::move(job), when);
    else job();
}

struct Group::State {
    std::mutex m;
    std::condition_variable idle;
    unsigned pending = 0;
};

Group::Group() : state_(std::make_shared<State>()) {}

Group::~Group() { wait(); }

void Group::post(Job job, When when) {
    {
        std::lock_guard lock(state_->m);
        ++state_->pending;
    }
    jobs::post(
        [state = state_, job = std::move(job)]() mutable {
            {
                Job run = std::move(job);  // what it holds goes before its owner hears it is done
                run();
            }
            std::lock_guard lock(state->m);
            if (--state->pending == 0) state->idle.notify_all();
        },
        when);
}

void Group::wait() {
    std::unique_lock lock(state_->m);
    state_->idle.wait(lock, [&] { return state_->pending == 0; });
}

bool Group::busy() const {
    std::lock_guard lock(state_->m);
    return state_->pending > 0;
}

}  // namespace mm::jobs
