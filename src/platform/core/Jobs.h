// The one pool of worker threads that every background job runs on: images decoded ahead, text lines rendered
// beside the frame, scene files read ahead, the store's opening and its syncs. Where there are no threads (the
// single-threaded browser build) a job runs at once, inside post(), and owners that would rather do the work
// a little each frame ask threaded() first.
//
// Lifetimes:
//   the workers   started at the first post, never stopped: at exit each owner has waited for its own jobs
//   a job         from post() to its return, on any worker, at a low priority (the frame goes first); short,
//                 and never waiting for another job, so a full pool only delays, it never locks up
//   a Group       its owner's member; wait() and its destructor return once every job posted through it has
//                 returned, so an owner that waits before its other members go is never reached into
#pragma once
#include <functional>
#include <memory>

namespace mm::jobs {

// Soon: work the caller waits for in this frame (its text lines), ahead of the queue. Later: the rest, in order.
enum class When { Soon, Later };

// False where jobs run inside post().
bool threaded();
// The machine's cores, at least 1: for owners that size their share of the pool by them.
unsigned cores();

void post(std::function<void()> job, When when = When::Later);

// Jobs one owner waits for.
class Group {
public:
    Group();
    ~Group();  // waits
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    void post(std::function<void()> job, When when = When::Later);
    // Returns once every job posted so far has returned.
    void wait();
    // Some job posted is still queued or running.
    bool busy() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace mm::jobs
