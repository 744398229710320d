/*
 * Moves the disk syncs of the write-ahead log onto a background job. written() raises a request
 * count and starts the job if none is running; the job syncs until its finished count has caught
 * up, and wait() sleeps on the same two counts. One mutex guards them and the stored error, and is
 * released during the sync itself.
 */
#include "platform/settings/WalSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/core/Jobs.h"

namespace mm {

const char* const WalSyncer::kSynchronous = "PRAGMA synchronous=NORMAL";
const bool WalSyncer::kSyncsHeaderAtOpen = true;

struct WalSyncer::State {
    explicit State(std::filesystem::path w) : wal(std::move(w)) {}

    void run() {
        std::unique_lock lock(m);
        while (done != asked) {
            // Read before the sync starts, since a commit arriving during it may not be covered.
            // If asked is 3 at the start and 5 at the end, done becomes 3 and another round
            // follows.
            const unsigned long long upTo = asked;
            lock.unlock();
            const std::string why = sync();
            lock.lock();
            // Advances after a failed sync too, so wait() returns and the failure is left for
            // takeError().
            done = upTo;
            if (!why.empty() && error.empty()) error = why;
            synced.notify_all();
        }
        running = false;
    }
    std::string sync() const {
        const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT ? std::string() : std::strerror(errno);  // gone: checkpointed
#if defined(__APPLE__)
        const int rc = ::fcntl(fd, F_FULLFSYNC);  // fsync leaves it in the drive's cache there
#elif defined(__linux__)
        const int rc = ::fdatasync(fd);
#else
        const int rc = ::fsync(fd);
#endif
        std::string why = rc == 0 ? std::string() : std::strerror(errno);
        ::close(fd);
        return why;
    }

    const std::filesystem::path wal;
    std::mutex m;
    std::condition_variable synced;
    unsigned long long asked = 0, done = 0;
    bool running = false, told = false;
    std::string error;
    jobs::Group job;  // last: waited for before the rest goes
};

WalSyncer::WalSyncer(std::filesystem::path wal) : state_(std::make_unique<State>(std::move(wal))) {}

WalSyncer::~WalSyncer() { state_->job.wait(); }

void WalSyncer::written() {
    State& s = *state_;
    std::lock_guard lock(s.m);
    ++s.asked;
    if (s.running) return;
    s.running = true;
    s.job.post([&s] { s.run(); });
}

void WalSyncer::wait() {
    State& s = *state_;
    std::unique_lock lock(s.m);
    s.synced.wait(lock, [&] { return s.done == s.asked; });
}

std::string WalSyncer::takeError() {
    State& s = *state_;
    std::lock_guard lock(s.m);
    if (s.told) return {};
    s.told = !s.error.empty();
    return s.error;
}

}  // namespace mm
