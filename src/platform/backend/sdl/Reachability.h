// Is there a network? We ask the operating system whether a default route is up, from its own routing tables,
// and contact nobody: a game children play has no business probing servers the privacy notice doesn't name.
// A route says nothing about whether the far end answers; the ads SDK copes with a failed load anyway.
// Linux reads /proc/net/route, /proc/net/ipv6_route and /sys/class/net/IFACE/operstate; a phone port asks its
// platform's connectivity service instead, and the browser build (web/WebReachability.cpp) the browser.
#pragma once
#include <filesystem>

namespace mm::sdl {

class Reachability {
public:
    // offline: always false, nothing read at all. The folders are the system's, or a test's copies.
    explicit Reachability(bool offline, std::filesystem::path procNet = "/proc/net",
                          std::filesystem::path sysNet = "/sys/class/net");

    bool reachable() const;

    // A default route (IPv4 or IPv6) that is up, not a reject route, through an interface that is up and
    // not the loopback.
    static bool defaultRouteUp(const std::filesystem::path& procNet, const std::filesystem::path& sysNet);

private:
    const bool offline_;
    const std::filesystem::path procNet_, sysNet_;
};

}  // namespace mm::sdl
