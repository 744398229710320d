// The window build's network state: read from the system's routing tables (copies here), no contact with anyone.
#include <gtest/gtest.h>

#if MINIMART_WITH_SDL
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend/sdl/Reachability.h"

namespace fs = std::filesystem;

namespace {

// Writes small copies of the system's routing tables and interface states into a temporary
// directory and checks what Reachability concludes from them. Each case supplies the table texts,
// the state of eth0 and the expected answer. The test asks twice over the same files, with the
// offline flag off and then on.
const char* kRouteHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const char* kV4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const char* kV4Local = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kV6Zero(32, '0');
const std::string kV6Default = kV6Zero + " 00 " + kV6Zero +
                               " 00 fd000000000000000000000000000001 00000400 00000010 "
                               "00000000 00000003     eth0\n";
// Has the same all-zero destination and prefix length as the default route above, but sits on lo.
// OnlyALocalNetwork includes it and still expects false, so a zero destination alone must not
// count as a way out.
const std::string kV6Reject = kV6Zero + " 00 " + kV6Zero + " 00 " + kV6Zero +
                              " ffffffff 00000001 00000000 "
                              "00200200       lo\n";

struct RouteCase {
    const char* name;
    std::string route, ipv6Route;
    const char* eth0;  // operstate of eth0, or nullptr for no such interface
    bool up;
};

// A route counts only together with its link: the same default route gives false when eth0 is
// "down" and true when it is "unknown", since a tunnel may never report "up".
const RouteCase kCases[] = {
    {"Ipv4DefaultRoute", std::string(kRouteHeader) + kV4Local + kV4Default, kV6Reject, "up", true},
    {"OnlyALocalNetwork", std::string(kRouteHeader) + kV4Local, kV6Reject, "up", false},
    {"DefaultRouteOnALinkThatIsDown", std::string(kRouteHeader) + kV4Default, "", "down", false},
    {"TunnelWhoseStateIsUnknown", std::string(kRouteHeader) + kV4Default, "", "unknown", true},
    {"Ipv6Only", kRouteHeader, kV6Reject + kV6Default, "up", true},
    {"NoTablesAtAll", "", "", nullptr, false},
};

class DefaultRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(DefaultRoute, IsReadFromTheSystemTables) {
    const auto& c = GetParam();
    const fs::path root = fs::temp_directory_path() / ("mm-route-" + std::to_string(getpid()) + "-" + c.name);
    fs::remove_all(root);
    fs::create_directories(root / "proc");
    fs::create_directories(root / "sys" / "lo");
    // A case without text gets no file, so NoTablesAtAll covers tables that cannot be opened
    // rather than empty ones.
    if (!c.route.empty()) std::ofstream(root / "proc" / "route") << c.route;
    if (!c.ipv6Route.empty()) std::ofstream(root / "proc" / "ipv6_route") << c.ipv6Route;
    std::ofstream(root / "sys" / "lo" / "operstate") << "unknown\n";
    if (c.eth0) {
        fs::create_directories(root / "sys" / "eth0");
        std::ofstream(root / "sys" / "eth0" / "operstate") << c.eth0 << "\n";
    }
    EXPECT_EQ(mm::sdl::Reachability(false, root / "proc", root / "sys").reachable(), c.up);
    // Offline wins over the tables, even in the cases that expect true above.
    EXPECT_FALSE(mm::sdl::Reachability(true, root / "proc", root / "sys").reachable());  // --offline
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultRoute, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
