// Canvas scaling and element rectangles on screens of different shapes.
#include <gtest/gtest.h>

#include "platform/core/Components.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"
#include "support/World.h"

using namespace mm;
using namespace mm::ui;

namespace {

GameObject* canvasObject(ScaleMode mode = ScaleMode::Fit) {
    auto* o = Engine::get().createObject("Canvas");
    o->add<Canvas>()->scaleMode = mode;
    return o;
}

// The position is the offset from the anchor point in the parent, where (0, 0) is its bottom left
// and (1, 1) its top right. The default is the centre.
GameObject* element(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    auto* o = Engine::get().createObject(name, parent);
    o->setLocalPosition({pos.x, pos.y, 0});
    auto* r = o->add<UIRect>();
    r->size = size;
    r->anchor = anchor;
    return o;
}

void expectRect(const Rect& r, Vec2 center, Vec2 size, const std::string& what) {
    EXPECT_NEAR(r.center().x, center.x, 0.01f) << what;
    EXPECT_NEAR(r.center().y, center.y, 0.01f) << what;
    EXPECT_NEAR(r.size().x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size().y, size.y, 0.01f) << what;
}

// The screen and mode go in; the rest is expected. Scale is screen pixels per canvas unit,
// canvasSize is in canvas units, and the two centres are in screen pixels.
struct ScreenCase {
    Vec2 screen;
    ScaleMode mode;
    float scale;
    Vec2 canvasSize;
    Vec2 pauseCenter;     // anchored top right, 70 px in
    Vec2 centeredCenter;  // at (300, 0) from the centre
};

class CanvasScaling : public ::testing::TestWithParam<ScreenCase> {};

// The canvas is checked on its own first, so that a wrong scale is told apart from a wrong anchor.
// Elements keep their size in canvas units, hence the factor c.scale on the expected sizes.
TEST_P(CanvasScaling, ScalesAndAnchorsElements) {
    const ScreenCase& c = GetParam();
    test::World world(c.screen);
    auto* root = canvasObject(c.mode);
    auto* canvas = root->get<Canvas>();
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01f);

    auto* pause = element("Pause", root, {-70, -70}, {100, 100}, {1, 1});
    auto* centered = element("Centered", root, {300, 0}, {200, 100});
    expectRect(screenRect(*pause), c.pauseCenter, Vec2{100, 100} * c.scale, "pause");
    expectRect(screenRect(*centered), c.centeredCenter, Vec2{200, 100} * c.scale, "centred");
    // The whole screen is canvas: the canvas object's own rect is the screen.
    expectRect(screenRect(*root), c.screen * 0.5f, c.screen, "canvas");
}

// The reference size is 1200 x 800. Fit takes the smaller of the two ratios: on 800 x 800 that is
// 800 / 1200 = 2/3, the canvas grows to 1200 x 1200, and the pause button lands at (1200 - 70) *
// 2/3 = 753.333. MatchWidth on 1600 x 800 gives 4/3 and a canvas only 600 high; MatchHeight on 800
// x 800 gives 1 and one only 800 wide.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScreenCase{{1200, 800}, ScaleMode::Fit, 1, {1200, 800}, {1130, 730}, {900, 400}},
                      ScreenCase{{1600, 800}, ScaleMode::Fit, 1, {1600, 800}, {1530, 730}, {1100, 400}},
                      ScreenCase{{800, 800}, ScaleMode::Fit, 2.f / 3, {1200, 1200}, {753.333f, 753.333f}, {600, 400}},
                      ScreenCase{
                          {1600, 800}, ScaleMode::MatchWidth, 4.f / 3, {1200, 600}, {1506.667f, 706.667f}, {1200, 400}},
                      ScreenCase{{800, 800}, ScaleMode::MatchHeight, 1, {800, 800}, {730, 730}, {700, 400}}),
    [](const auto& i) {
        // The mode has to be part of the name: 1600 x 800 and 800 x 800 each come up with two
        // modes, and gtest wants unique names.
        const ScreenCase& c = i.param;
        return test::caseName(c.screen.x, "x", c.screen.y,
                              c.mode == ScaleMode::Fit          ? "Fit"
                              : c.mode == ScaleMode::MatchWidth ? "MatchWidth"
                                                                : "MatchHeight");
    });

TEST(CanvasScaling, ReferenceAreaIsLetterboxedInTheMiddle) {
    test::World world({1600, 800});
    auto* canvas = canvasObject()->get<Canvas>();
    // At scale 1 the 1200 px wide area is centred on 1600 px, which leaves 200 px free on either
    // side.
    expectRect(canvas->referenceScreenRect(), {800, 400}, {1200, 800}, "reference area");
    const Vec2 back = canvas->screenToCanvas(canvas->canvasToScreen({-250, 120}));
    EXPECT_NEAR(back.x, -250, 1e-3f);
    EXPECT_NEAR(back.y, 120, 1e-3f);
}

TEST(ElementRect, RotationScaleAndNestingApply) {
    test::World world({1200, 800});
    auto* root = canvasObject();
    auto* page = element("Page", root, {100, 50}, {600, 400});
    page->setLocalScale({0.5f, 0.5f, 1});
    auto* child = element("Child", page, {-100, 0}, {200, 100}, {1, 0});  // from the page's bottom right
    expectRect(screenRect(*page), {700, 450}, {300, 200}, "page");
    // Page bottom right in canvas space: (100 + 150, 50 - 100); the child is 50 px left of it at half scale.
    expectRect(screenRect(*child), {600 + 250 - 50, 400 - 50}, {100, 50}, "child");
    // The scale is the product down the tree: canvas 1 times page 0.5, though the child's own
    // scale was never set.
    EXPECT_NEAR(screenScale(*child), 0.5f, 1e-5f);

    auto* bar = element("Bar", root, {0, 0}, {200, 20});
    bar->setLocalRotation(90);
    // screenRect gives the upright box around the turned shape, so a quarter turn swaps 200 x 20
    // into 20 x 200.
    expectRect(screenRect(*bar), {600, 400}, {20, 200}, "turned bar");
    auto* thin = element("Thin", root, {0, 0}, {200, 20});
    thin->setLocalRotation(45);
    auto p = screenPlacement(*thin);
    ASSERT_TRUE(p);
    // Both points are about 57 px from the centre. The first lies along the bar, which reaches 100
    // px; the second lies across it, where the bar reaches only 10 px.
    EXPECT_TRUE(p->contains({640, 440}));   // along the turned bar
    EXPECT_FALSE(p->contains({640, 360}));  // in its box, not on it
    EXPECT_NEAR(p->rotationDegrees(), 45, 1e-3f);
}

TEST(ElementRect, StretchAndPlainGroupsFillTheirParent) {
    test::World world({1600, 800});
    auto* root = canvasObject();
    auto* dim = Engine::get().createObject("Dim", root);
    auto* r = dim->add<UIRect>();
    r->stretch = true;
    // With stretch set, size is added to the parent's size: 1600 - 40 by 800 - 40, which leaves a
    // margin of 20 px on each side.
    r->size = {-40, -40};
    expectRect(screenRect(*dim), {800, 400}, {1560, 760}, "stretched");
    auto* group = Engine::get().createObject("Group", root);  // no UIRect
    // The group has no rect of its own, so the anchor (0, 0) must resolve to the canvas corner as
    // if the group were not there.
    auto* corner = element("Corner", group, {50, 50}, {100, 100}, {0, 0});
    expectRect(screenRect(*corner), {50, 50}, {100, 100}, "corner through a group");
}

TEST(ElementRect, WhatLiesOnTheCanvasKeepsClearOfTheInsetsWhatStretchesBleeds) {
    test::World world({1600, 800});
    // This leaves a safe area of x 100..1540 and y 40..780. The expected sizes below stay
    // unscaled, so the insets move the elements but do not shrink the canvas scale.
    world.platform().setSafeInsets({100, 20, 60, 40});  // left, top, right, bottom
    auto* root = canvasObject();
    auto* pause = element("Pause", root, {-70, -70}, {100, 100}, {1, 1});
    expectRect(screenRect(*pause), {1600 - 60 - 70, 800 - 20 - 70}, {100, 100}, "top right, inside the insets");
    auto* page = Engine::get().createObject("Page", root);  // a plain group: the safe area
    auto* corner = element("Corner", page, {50, 50}, {100, 100}, {0, 0});
    expectRect(screenRect(*corner), {150, 90}, {100, 100}, "bottom left of a page");
    auto* centered = element("Centered", root, {0, 0}, {200, 100});
    // The middle of the safe area, (100 + 1540) / 2 and (40 + 780) / 2, and not the screen's
    // middle at (800, 400).
    expectRect(screenRect(*centered), {820, 410}, {200, 100}, "centred in the safe area");
    auto* dim = Engine::get().createObject("Dim", root);
    auto* r = dim->add<UIRect>();
    r->stretch = true;
    r->size = {0, 0};
    expectRect(screenRect(*dim), {800, 400}, {1600, 800}, "a backdrop fills the screen");
}

TEST(ElementRect, ScaledToZeroCollapsesAndOutsideCanvasIsNothing) {
    test::World world;
    auto* root = canvasObject();
    auto* page = element("Page", root, {0, 0}, {400, 400});
    page->setLocalScale({0, 0, 1});
    auto* inner = element("Inner", page, {0, 0}, {100, 100});
    // A collapsed element still has a placement, which is why it is read without a check here; it
    // just contains no point, not even its own centre. The way back to local coordinates has no
    // answer at scale 0 and comes back empty.
    EXPECT_FALSE(screenPlacement(*inner)->contains({600, 400}));
    EXPECT_FALSE(screenToLocal(*inner, {600, 400}));
    auto* loose = Engine::get().createObject("Loose");
    // Without a canvas above it an object has no placement at all, unlike the collapsed element.
    EXPECT_FALSE(screenPlacement(*loose));
    EXPECT_EQ(canvasOf(*loose), nullptr);
}

TEST(CanvasWorld, ConvertsThroughTheMainCamera) {
    test::World world({1200, 800});
    auto* canvas = canvasObject()->get<Canvas>();
    // There is no camera yet, so there is nothing to convert through and the result is empty, not
    // a wrong point.
    EXPECT_FALSE(canvas->worldToCanvas({1, 1, 0}));
    auto* cam = Engine::get().createObject("Camera");
    cam->add<Camera>()->orthographicSize = 5;  // 15 x 10 units on 1200 x 800: 80 px a unit
    auto c = canvas->worldToCanvas({1.5f, -2, 0});
    ASSERT_TRUE(c);
    // 1.5 * 80 = 120 and -2 * 80 = -160, counted from the canvas centre.
    EXPECT_NEAR(c->x, 120, 1e-3f);
    EXPECT_NEAR(c->y, -160, 1e-3f);
    auto w = canvas->canvasToWorld(*c);
    EXPECT_NEAR(w->x, 1.5f, 1e-4f);
    EXPECT_NEAR(w->y, -2, 1e-4f);
}

TEST(TextLayout, AlignsInTheBoxAndScalesTheFont) {
    // The results are the bottom left corner of the text, with y going up. For a 50 x 20 text, Top
    // gives 100 - 20 = 80 and the middle gives (200 - 50) / 2 = 75 and (100 - 20) / 2 = 40.
    const Rect box{{0, 0}, {200, 100}};
    struct Case {
        HAlign h;
        VAlign v;
        Vec2 at;
    } cases[] = {{HAlign::Left, VAlign::Top, {0, 80}},
                 {HAlign::Center, VAlign::Middle, {75, 40}},
                 {HAlign::Right, VAlign::Bottom, {150, 0}}};
    for (auto& c : cases) {
        const Vec2 p = alignText(box, {50, 20}, c.h, c.v);
        EXPECT_EQ(p, c.at) << int(c.h) << "/" << int(c.v);
    }
    test::World world({800, 800});
    auto* label = Engine::get().createObject("Label", canvasObject());
    auto* text = label->add<Text>();
    text->fontSize = 30;
    // The 800 x 800 screen has a Fit scale of 2/3, so size 30 becomes 20 in screen pixels.
    EXPECT_EQ(screenFontSize(*text), 20);
}

}  // namespace
