// The visible polygon of filled images, and preserved aspect.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"

using namespace mm;
using namespace mm::ui;

namespace {

using Poly = std::vector<Vec2>;

// Text for the failure messages below. An empty polygon is a valid result, for amount 0, and gets
// a word of its own so that the message does not just stop.
std::string show(const Poly& p) {
    std::string s;
    for (Vec2 v : p) s += "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")";
    return s.empty() ? "(none)" : s;
}

// The expected points are in a unit square with (0, 0) at the bottom left. They are compared index
// by index, so the starting point and the direction count as well as the shape.
struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    Poly expected;
};

class FillPolygon : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPolygon, MatchesTheVisiblePart) {
    const FillCase& c = GetParam();
    const Poly got = fillPolygon(c.method, c.origin, c.clockwise, c.amount);
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.expected.size()) << "expected " << show(c.expected) << " got " << show(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, c.expected[i].x, 1e-5f) << i << ": expected " << show(c.expected) << " got " << show(got);
        EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-5f) << i << ": expected " << show(c.expected) << " got " << show(got);
    }
}

const Poly kFull{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The first point of each partial radial shape, which is a fan around the centre.
const Vec2 kC{0.5f, 0.5f};

// Auto starts at the left, the bottom or the top for horizontal, vertical and radial. An eighth of
// a turn clockwise from the top ends at the corner (1, 1); three quarters pass three corners and
// end at (0, .5). A full radial fill is the plain square without the centre point. Amounts are
// limited to 0..1: 1.5 fills all and -0.5 nothing, while method None ignores an amount of 0. The
// names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FillPolygon,
    ::testing::Values(
        FillCase{"h0", FillMethod::Horizontal, FillOrigin::Auto, true, 0, {}},
        FillCase{"h25", FillMethod::Horizontal, FillOrigin::Auto, true, 0.25f, {{0, 0}, {.25f, 0}, {.25f, 1}, {0, 1}}},
        FillCase{"h50", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, {{0, 0}, {.5f, 0}, {.5f, 1}, {0, 1}}},
        FillCase{"h100", FillMethod::Horizontal, FillOrigin::Auto, true, 1, kFull},
        FillCase{
            "hRight25", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {{.75f, 0}, {1, 0}, {1, 1}, {.75f, 1}}},
        FillCase{"v50", FillMethod::Vertical, FillOrigin::Auto, true, 0.5f, {{0, 0}, {1, 0}, {1, .5f}, {0, .5f}}},
        FillCase{"vTop25", FillMethod::Vertical, FillOrigin::Top, true, 0.25f, {{0, .75f}, {1, .75f}, {1, 1}, {0, 1}}},
        FillCase{"r0", FillMethod::Radial360, FillOrigin::Auto, true, 0, {}},
        FillCase{"r12", FillMethod::Radial360, FillOrigin::Auto, true, 0.125f, {kC, {.5f, 1}, {1, 1}}},
        FillCase{"r25", FillMethod::Radial360, FillOrigin::Auto, true, 0.25f, {kC, {.5f, 1}, {1, 1}, {1, .5f}}},
        FillCase{"r50", FillMethod::Radial360, FillOrigin::Top, true, 0.5f, {kC, {.5f, 1}, {1, 1}, {1, 0}, {.5f, 0}}},
        FillCase{"r75",
                 FillMethod::Radial360,
                 FillOrigin::Top,
                 true,
                 0.75f,
                 {kC, {.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, .5f}}},
        FillCase{"r100", FillMethod::Radial360, FillOrigin::Top, true, 1, kFull},
        FillCase{"r25ccw", FillMethod::Radial360, FillOrigin::Top, false, 0.25f, {kC, {.5f, 1}, {0, 1}, {0, .5f}}},
        FillCase{"none", FillMethod::None, FillOrigin::Auto, true, 0, kFull},
        FillCase{"over", FillMethod::Horizontal, FillOrigin::Auto, true, 1.5f, kFull},
        FillCase{"under", FillMethod::Radial360, FillOrigin::Auto, true, -0.5f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreserveAspect, FitsInsideTheBox) {
    // The box comes first, then the picture's own size. 100 x 50 grows by 2 until it meets the
    // box's width, giving 200 x 100.
    EXPECT_EQ(fitAspect({200, 200}, {100, 50}), (Vec2{200, 100}));
    EXPECT_EQ(fitAspect({200, 100}, {100, 100}), (Vec2{100, 100}));
    // A picture without a size has no aspect to keep, so the box comes back unchanged.
    EXPECT_EQ(fitAspect({200, 100}, {0, 0}), (Vec2{200, 100}));
}

}  // namespace
