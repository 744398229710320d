#include "platform/backend/sdl/Reachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace mm::sdl {

bool Reachability::probe(std::chrono::milliseconds timeout) {
    static const char* const kHosts[] = {"1.1.1.1", "8.8.8.8"};
    std::vector<pollfd> fds;
    for (const char* host : kHosts) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(53);
        inet_pton(AF_INET, host, &addr.sin_addr);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
            close(fd);
            for (auto& p : fds) close(p.fd);
            return true;
        }
        if (errno != EINPROGRESS) {  // no route, no network: an answer at once
            close(fd);
            continue;
        }
        fds.push_back({fd, POLLOUT, 0});
    }
    bool ok = false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ok && !fds.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        const int n = poll(fds.data(), fds.size(), int(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (auto it = fds.begin(); it != fds.end();) {
            if (!it->revents) {
                ++it;
                continue;
            }
            int err = 0;
            socklen_t len = sizeof err;
            if (getsockopt(it->fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) ok = true;
            close(it->fd);
            it = fds.erase(it);
        }
    }
    for (auto& p : fds) close(p.fd);
    return ok;
}

Reachability::Reachability(bool offline) : offline_(offline) {
    if (offline_) return;
    wanted_ = true;
    worker_ = std::thread([this] { run(); });
}

Reachability::~Reachability() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    worker_.join();
}

void Reachability::run() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [&] { return stop_ || wanted_; });
        if (stop_) return;
        wanted_ = false;
        busy_ = true;
        lock.unlock();
        const bool ok = probe(kProbeTimeout);
        lock.lock();
        busy_ = false;
        reachable_ = ok;
        answered_ = true;
        answeredAt_ = std::chrono::steady_clock::now();
        cv_.notify_all();
    }
}

bool Reachability::reachable() {
    if (offline_) return false;
    std::unique_lock lock(m_);
    if (!answered_) cv_.wait_for(lock, kProbeTimeout + std::chrono::milliseconds(200), [&] { return answered_; });
    if (answered_ && !busy_ && !wanted_ && std::chrono::steady_clock::now() - answeredAt_ > kKeep) {
        wanted_ = true;
        cv_.notify_all();
    }
    return reachable_;
}

}  // namespace mm::sdl
