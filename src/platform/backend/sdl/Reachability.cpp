/*
 * Scans the kernel's IPv4 route table, then the IPv6 one if that gave nothing, and stops at the
 * first default route that passes the flag and interface tests. Both scanners split rows into text
 * columns and share one check of flags and link state. Nothing is cached, so a later query sees a
 * changed network, and a file that can't be opened counts as holding no routes.
 */
#include "platform/backend/sdl/Reachability.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace mm::sdl {

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: "no route", the unreachable default

bool interfaceUp(const fs::path& sysNet, const std::string& name) {
    if (name.empty() || name == "lo") return false;
    std::ifstream in(sysNet / name / "operstate");
    // Stays empty when the file can't be read, so an interface that has vanished counts as down.
    std::string state;
    in >> state;
    // Tunnels and some virtual links never learn their carrier and say "unknown" while they carry traffic.
    return state == "up" || state == "unknown";
}

bool usable(const std::string& flagsHex, const std::string& iface, const fs::path& sysNet) {
    unsigned long flags = 0;
    try {
        // Hexadecimal without a prefix: "0003" gives 3, up and not rejected; "0200" fails both
        // tests.
        flags = std::stoul(flagsHex, nullptr, 16);
    } catch (...) {
        // A malformed or overflowing field rules out this row alone; the scan goes on.
        return false;
    }
    return (flags & kRouteUp) && !(flags & kRouteReject) && interfaceUp(sysNet, iface);
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask ...
bool ipv4(const fs::path& procNet, const fs::path& sysNet) {
    std::ifstream in(procNet / "route");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string iface, dest, gateway, flags, refs, use, metric, mask;
        if (!(row >> iface >> dest >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
        if (dest == "00000000" && mask == "00000000" && usable(flags, iface, sysNet)) return true;
    }
    return false;
}

// Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCnt Use Flags Iface
bool ipv6(const fs::path& procNet, const fs::path& sysNet) {
    std::ifstream in(procNet / "ipv6_route");
    std::string line;
    // No header to skip here: the first line is already a route.
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string dest, length, src, srcLength, next, metric, refs, use, flags, iface;
        if (!(row >> dest >> length >> src >> srcLength >> next >> metric >> refs >> use >> flags >> iface)) continue;
        // The address is 128 bits written as 32 hex digits without colons.
        if (dest == std::string(32, '0') && length == "00" && usable(flags, iface, sysNet)) return true;
    }
    return false;
}

}  // namespace

Reachability::Reachability(bool offline, fs::path procNet, fs::path sysNet)
    : offline_(offline), procNet_(std::move(procNet)), sysNet_(std::move(sysNet)) {}

bool Reachability::reachable() const { return !offline_ && defaultRouteUp(procNet_, sysNet_); }

bool Reachability::defaultRouteUp(const fs::path& procNet, const fs::path& sysNet) {
    return ipv4(procNet, sysNet) || ipv6(procNet, sysNet);
}

}  // namespace mm::sdl
