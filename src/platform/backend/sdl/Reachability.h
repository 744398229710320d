// Is the internet reachable? A TCP connect to two public DNS resolvers (port 53), off the main thread.
// A default route alone (/proc/net/route) also passes on Wi-Fi without an uplink and is hidden on newer
// Android, so we ask the network itself. Results are kept for a while; asking never blocks after the first answer.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mm::sdl {

class Reachability {
public:
    explicit Reachability(bool offline);  // offline: always false, no probing at all
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // The last answer; a stale one starts a fresh probe in the background. The very first call waits
    // for the probe started at construction (at most about a second).
    bool reachable();

    static constexpr std::chrono::milliseconds kProbeTimeout{1000};
    static constexpr std::chrono::seconds kKeep{10};
    // One probe on the calling thread: true when either resolver accepts a connection in time.
    static bool probe(std::chrono::milliseconds timeout);

private:
    void run();

    const bool offline_;
    std::mutex m_;
    std::condition_variable cv_;
    bool wanted_ = false, busy_ = false, stop_ = false, answered_ = false;
    bool reachable_ = false;
    std::chrono::steady_clock::time_point answeredAt_{};
    std::thread worker_;
};

}  // namespace mm::sdl
