// Parenting math, bounds and the camera's screen mapping.
#include <gtest/gtest.h>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "support/CaseName.h"
#include "support/World.h"

namespace mm {
namespace {

// Checks object placement, child lookup, bounds, the camera's mapping and random draws against
// values that can be worked out by hand. The placement tests build small trees through the shared
// engine and compare world and local values, which this helper does axis by axis within 1e-4. The
// camera test runs once for each table row, mapping a pixel to the world and then back again. The
// random test needs no scene, but it sets the shared seed.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    test::World world;
    Engine& e = Engine::get();
};

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject* p = e.createObject("p");
    p->setLocalPosition({2, 1, 0});
    p->setLocalRotation(90);
    p->setLocalScale({2, 2, 1});
    GameObject* c = e.createObject("c", p);
    c->setLocalPosition({1, 0, 0});
    // The offset (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2), and the parent's (2, 1)
    // brings it to (2, 3).
    expectNear(c->position(), {2, 3, 0}, "rotated and scaled offset");
    EXPECT_FLOAT_EQ(c->rotation(), 90);
    expectNear(c->lossyScale(), {2, 2, 1}, "scale");
    c->setPosition({0, 0, 0});
    expectNear(c->position(), {0, 0, 0}, "world position written back");
    // Backwards through the parent: (0, 0) - (2, 1) is (-2, -1), turned by -90 degrees (-1, 2),
    // halved (-0.5, 1).
    expectNear(c->localPosition(), {-0.5f, 1, 0}, "through the inverse");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
    GameObject* shelf = e.createObject("shelf");
    shelf->setLocalPosition({5, 2, 0});
    GameObject* trolley = e.createObject("trolley");
    trolley->setLocalPosition({-3, 1, 0});
    trolley->setLocalScale({0.5f, 0.5f, 1});
    trolley->setLocalRotation(30);
    GameObject* good = e.createObject("good", shelf);
    good->setLocalPosition({1, 1, 0});
    good->setParent(trolley);
    expectNear(good->position(), {6, 3, 0}, "world position kept");
    // The trolley is turned by 30 degrees and scaled by 0.5, so the good's local rotation and
    // scale have to make up for both.
    EXPECT_NEAR(good->rotation(), 0, 1e-4f);
    expectNear(good->lossyScale(), {1, 1, 1}, "world scale kept");
    EXPECT_EQ(trolley->child(0), good);
    EXPECT_EQ(shelf->childCount(), 0u);

    good->setParent(nullptr);
    expectNear(good->position(), {6, 3, 0}, "to the top level");
    // An object without a parent joins the end of the top-level list.
    EXPECT_EQ(e.roots().back(), good);
    // At the top level local and world position are the same, so (6, 3) is now reused as an offset
    // from the trolley and the world position changes.
    good->setParent(trolley, false);
    expectNear(good->localPosition(), {6, 3, 0}, "local kept when asked");
}

TEST_F(TransformTest, ChildLookupByNamePathAndIndex) {
    GameObject* page = e.createObject("WinningPage");
    GameObject* star = e.createObject("Star (1)", page);
    GameObject* lit = e.createObject("lit", star);
    lit->setActive(false);
    EXPECT_EQ(page->child("Star (1)"), star);
    EXPECT_EQ(page->child("Star (1)/lit"), lit);
    // The typed index selects the lookup by position instead of by name; an index past the last
    // child gives null.
    EXPECT_EQ(page->child(std::size_t{0}), star);
    EXPECT_EQ(page->child(std::size_t{3}), nullptr);
    EXPECT_EQ(page->findInChildren("lit"), lit) << "inactive children are found by their parent";
    EXPECT_EQ(GameObject::Find("lit"), nullptr) << "scene search skips inactive objects";
    EXPECT_EQ(GameObject::Find("Star (1)"), star);
    EXPECT_EQ(e.findPath("WinningPage/Star (1)/lit"), lit);
    EXPECT_EQ(lit->path(), "WinningPage/Star (1)/lit");
}

TEST_F(TransformTest, BoundsOfSpritesAndPolygons) {
    GameObject* o = e.createObject("o");
    o->setLocalPosition({1, 1, 0});
    o->setLocalScale({2, 1, 1});
    auto* s = o->add<Sprite>();
    s->size = {1, 2};
    // Width 1 times scale 2 and height 2 times scale 1 give a 2 x 2 box centred on (1, 1).
    Rect b = s->bounds();
    EXPECT_NEAR(b.min.x, 0, 1e-5f);
    EXPECT_NEAR(b.max.x, 2, 1e-5f);
    EXPECT_NEAR(b.min.y, 0, 1e-5f);
    EXPECT_NEAR(b.max.y, 2, 1e-5f);

    auto* poly = o->add<PolygonCollider>();
    // Scaled and moved, the corners lie at (1, 1), (3, 1) and (1, 2).
    poly->points = {{0, 0}, {1, 0}, {0, 1}};
    b = poly->bounds();
    EXPECT_NEAR(b.min.x, 1, 1e-5f);
    EXPECT_NEAR(b.max.x, 3, 1e-5f);
    EXPECT_NEAR(b.max.y, 2, 1e-5f);
    // In local units this point is (0.2, 0.2), below the slanted edge x + y = 1; the next one is
    // (0.9, 0.9), beyond it.
    EXPECT_TRUE(poly->containsPoint({1.4f, 1.2f}));
    EXPECT_FALSE(poly->containsPoint({2.8f, 1.9f})) << "inside the box, outside the triangle";
}

struct ScreenCase {
    Vec2 screen;
    float aspect;
    Vec2 pixel;  // bottom-left origin
    Vec2 world;
};

class CameraMapping : public ::testing::TestWithParam<ScreenCase> {
protected:
    test::World world;
};

TEST_P(CameraMapping, LetterboxedScreenToWorldAndBack) {
    const ScreenCase c = GetParam();
    world.platform().setScreenSize(c.screen);
    GameObject* cam = Engine::get().createObject("cam");
    cam->setLocalPosition({10, 0, -10});
    auto* camera = cam->add<Camera>();
    // A half height of 3 at 3:2 gives a half width of 4.5, so the camera at x 10 sees x from 5.5
    // to 14.5 and y from -3 to 3.
    camera->orthographicSize = 3;
    camera->aspect = c.aspect;
    const Vec3 w = camera->screenToWorld({c.pixel, 0});
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    const Vec2 back = camera->worldToScreen(w);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
}

// The view is the largest area of the asked aspect, centred on the screen: at 1600 x 800 it is
// 1200 px wide and runs from x 200 to 1400.
INSTANTIATE_TEST_SUITE_P(Screens, CameraMapping,
                         ::testing::Values(
                             // 3:2 screen, 3:2 view: no bars; the centre and the bottom-left corner
                             ScreenCase{{1200, 800}, 1.5f, {600, 400}, {10, 0}},
                             ScreenCase{{1200, 800}, 1.5f, {0, 0}, {5.5f, -3}},
                             // 2:1 screen, 3:2 view: 100 px bars left and right
                             ScreenCase{{1600, 800}, 1.5f, {200, 0}, {5.5f, -3}},
                             ScreenCase{{1600, 800}, 1.5f, {1400, 800}, {14.5f, 3}},
                             // 1:1 screen: bars top and bottom (view 800 x 533.3 px)
                             ScreenCase{{800, 800}, 1.5f, {0, 133.3333f}, {5.5f, -3}}),
                         [](const auto& i) {
                             // The name holds the pixel too, because screens repeat in the table
                             // and gtest needs unique case names.
                             const ScreenCase& c = i.param;
                             return test::caseName(c.screen.x, "x", c.screen.y, "At", c.pixel.x, "_", c.pixel.y);
                         });

TEST(RandomDraws, BothEndsOfTheRangesComeUpAndSeedsRepeat) {
    Random::seed(42);
    // The flags gather over all draws: with five possible values, 2000 draws practically cannot
    // miss either end.
    bool low = false, high = false, outside = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(1, 6);  // 1..5
        low |= v == 1;
        high |= v == 5;
        outside |= v < 1 || v > 5;
    }
    EXPECT_TRUE(low && high);
    EXPECT_FALSE(outside);
    EXPECT_EQ(Random::range(3, 3), 3) << "an empty range gives its start";
    // Each starts at the opposite end of the range, so that the draws pull them apart.
    float fmin = 1, fmax = 0;
    for (int i = 0; i < 200000; ++i) {
        const float f = Random::range(0.f, 1.f);
        fmin = std::min(fmin, f);
        fmax = std::max(fmax, f);
    }
    EXPECT_GE(fmin, 0.f);
    EXPECT_LE(fmax, 1.f);
    Random::seed(7);
    const int a = Random::range(0, 1000);
    Random::seed(7);
    EXPECT_EQ(Random::range(0, 1000), a);
}

}  // namespace
}  // namespace mm
