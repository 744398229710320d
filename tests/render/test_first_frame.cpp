// The window's drawing code, offscreen: what a scene's first frame does to be quick (its new labels rendered
// together on several threads, stretched images drawn before their smooth copies exist) must look like the
// frames after it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/HeadlessBackend.h"
#include "platform/backend/sdl/Renderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "render/Frame.h"

namespace mm {
namespace {

class FirstFrame : public ::testing::Test {
protected:
    FirstFrame() : backend_({400, 200}, true) {
        if (const char* assets = std::getenv("MINIMART_ASSETS")) Assets::setRoot(assets);
        Engine::get().setPlatform(&backend_.platform());
        fresh();
    }
    ~FirstFrame() override {
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
    }

    void fresh() {
        Engine::get().reset();
        auto* cam = Engine::get().createObject("Main Camera")->add<Camera>();
        cam->orthographicSize = 1;
        cam->background = {1, 0, 0, 1};  // pure red: no art has it
        canvas_ = Engine::get().createObject("Canvas");
        canvas_->add<ui::Canvas>()->referenceResolution = {400, 200};
    }

    void label(int i) {
        auto* o = Engine::get().createObject("Label" + std::to_string(i), canvas_);
        o->setLocalPosition({-150.f + float(i % 4) * 100.f, 60.f - float(i / 4) * 60.f, 0});
        o->add<ui::UIRect>()->size = {96, 56};
        auto* t = o->add<ui::Text>();
        t->text = "No. " + std::to_string(i * 7);
        t->fontSize = 14.f + float(i) * 2.f;
        t->color = {0, 0, 0, 1};
    }

    sdl::Picture shot() { return drawnFrame(backend_).value_or(sdl::Picture{}); }

    static float difference(Color a, Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    // Two pictures of labels in black on red: the pixels that differ, and the ink of the first.
    struct Compared {
        int differ = 0, ink = 0;
    };
    static Compared compare(const sdl::Picture& a, const sdl::Picture& b) {
        EXPECT_EQ(a.width, b.width);
        EXPECT_GT(a.width, 0);
        Compared c;
        if (a.width != b.width || a.height != b.height) return c;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                c.differ += difference(a.at(x, y), b.at(x, y)) > 0.01f;
                c.ink += a.at(x, y).r < 0.5f;
            }
        return c;
    }

    app::HeadlessBackend backend_;
    GameObject* canvas_ = nullptr;
};

TEST_F(FirstFrame, LabelsRenderedTogetherLookAsWhenEachCameAlone) {
    constexpr int kLabels = 12;
    for (int i = 0; i < kLabels; ++i) label(i);
    const auto together = shot();  // twelve new lines in one frame, on one texture

    // Another window's drawing, which has made no lines yet.
    app::HeadlessBackend other({400, 200}, true);
    Engine::get().setPlatform(&other.platform());
    fresh();
    for (int i = 0; i < kLabels; ++i) {
        label(i);
        drawnFrame(other);  // one new line a frame, a texture each
    }
    const auto alone = drawnFrame(other).value_or(sdl::Picture{});
    Engine::get().reset();
    Engine::get().setPlatform(&backend_.platform());

    const Compared c = compare(together, alone);
    EXPECT_EQ(c.differ, 0);
    EXPECT_GT(c.ink, 500) << "the labels were not drawn";
}

// A label that grows is drawn from a few sizes of glyphs, scaled: it must look as its own size would, and be
// drawn at that size again once still.
TEST_F(FirstFrame, AGrowingLabelLooksAsItsOwnSizeWouldAndIsSharpOnceStill) {
    auto scaled = [](float s) { Engine::get().find("Label5")->setLocalScale({s, s, 1}); };
    // The label drawn at a size by a window's drawing that has seen it at no other.
    auto alone = [&](float s) {
        app::HeadlessBackend other({400, 200}, true);
        Engine::get().setPlatform(&other.platform());
        fresh();
        label(5);
        scaled(s);
        auto pic = drawnFrame(other).value_or(sdl::Picture{});
        Engine::get().reset();
        Engine::get().setPlatform(&backend_.platform());
        return pic;
    };
    // At 0.7 its glyphs (17 pixels) come from the next size of the few (23 pixels), drawn at three quarters.
    const auto at70 = alone(0.7f), at100 = alone(1.f);

    fresh();
    label(5);
    sdl::Picture growing, still;
    for (int i = 0; i <= 8; ++i) {
        scaled(0.3f + 0.05f * float(i));
        growing = shot();
    }
    scaled(1.f);
    for (int i = 0; i < 14; ++i) still = shot();

    ASSERT_GT(growing.width, 0);
    ASSERT_EQ(growing.width, at70.width);
    // Where its ink is: the same box within two pixels (a size or place off by the glyphs' scale is far more).
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    };
    auto inkBox = [](const sdl::Picture& p) {
        Box b;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y).r < 0.5f)
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        return b;
    };
    const Box want = inkBox(at70), got = inkBox(growing);
    ASSERT_GT(want.x1 - want.x0, 20) << "the label was not drawn";
    for (auto [a, b] : {std::pair{got.x0, want.x0}, {got.y0, want.y0}, {got.x1, want.x1}, {got.y1, want.y1}})
        EXPECT_NEAR(a, b, 2) << "drawn elsewhere, or at another size";
    int differ = 0;
    for (int y = 0; y < still.height; ++y)
        for (int x = 0; x < still.width; ++x) differ += difference(still.at(x, y), at100.at(x, y)) > 0.01f;
    EXPECT_EQ(differ, 0) << "still, it is drawn from its own size again";
}

TEST_F(FirstFrame, AStretchedImageCoversTheSamePixelsBeforeAndAfterItsSmoothCopy) {
    // Twice as tall as its art and reaching past the left and top edges of the 3 x 2 view.
    Engine::get().setSceneSource([](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        auto cam = std::make_shared<GameObject>("Main Camera");
        cam->add<Camera>()->orthographicSize = 1;
        cam->get<Camera>()->background = {1, 0, 0, 1};
        auto o = std::make_shared<GameObject>("Wide");
        o->setLocalPosition({-0.9f, 0.3f, 0});
        auto* s = o->add<Sprite>();
        s->sprite = "menus/title_bg";
        s->size = {2.4f, 3.2f};
        roots = {cam, o};
        return true;
    });
    ASSERT_TRUE(Engine::get().loadSceneNow("wide"));
    shot();
    ASSERT_TRUE(Engine::get().loadSceneNow("wide"));  // a scene comes: no copies in its first frame
    const auto first = shot();
    shot();
    const auto later = shot();
    Engine::get().setSceneSource(nullptr);

    ASSERT_EQ(first.width, later.width);
    ASSERT_GT(first.width, 0);
    auto red = [](Color c) { return c.r > 0.95f && c.g < 0.05f && c.b < 0.05f; };
    int coverage = 0, covered = 0;
    double total = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            coverage += red(first.at(x, y)) != red(later.at(x, y));
            covered += !red(later.at(x, y));
            total += difference(first.at(x, y), later.at(x, y));
        }
    EXPECT_GT(covered, 200 * 100) << "the image was not drawn";
    // Only the rounding of its right and bottom edges may differ; a shifted or cut picture differs all over.
    EXPECT_LE(coverage, 2 * (200 + 400));
    EXPECT_LT(total / double(first.width * first.height), 0.06);  // nearest against smooth: about 0.03
}

// The window's drawing into a surface of the screen's size, kept at hand to draw frames with and to ask.
struct SurfaceDrawing {
    SurfaceDrawing() {
        sdl::initImageAndText();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdlRenderer) renderer.emplace(sdlRenderer, surface);
    }
    ~SurfaceDrawing() {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void frame() {
        Engine::get().step(1.f / 60);
        renderer->draw(Engine::get());
    }
    sdl::Picture picture() {
        const auto file = std::filesystem::path(::testing::TempDir()) / "labels_ahead.png";
        std::string error;
        EXPECT_TRUE(renderer->savePNG(file, error)) << error;
        return sdl::loadPicture(file, error).value_or(sdl::Picture{});
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::optional<sdl::Renderer> renderer;
};

// A scene to come, built outside the engine: a camera and a page of four labels.
std::vector<std::shared_ptr<GameObject>> labelsScene() {
    auto cam = std::make_shared<GameObject>("Main Camera");
    cam->add<Camera>()->orthographicSize = 1;
    cam->get<Camera>()->background = {1, 0, 0, 1};
    auto canvas = std::make_shared<GameObject>("Canvas");
    canvas->add<ui::Canvas>()->referenceResolution = {400, 200};
    for (int i = 0; i < 3; ++i) {
        auto o = std::make_shared<GameObject>("Ahead" + std::to_string(i));
        o->setParent(canvas.get(), false);
        o->setLocalPosition({0, 60.f - float(i) * 60.f, 0});
        o->add<ui::UIRect>()->size = {300, 56};
        auto* t = o->add<ui::Text>();
        t->text = "Coming " + std::to_string(i + 1);
        t->fontSize = 20.f + float(i) * 6.f;
        t->outlineWidth = i == 2 ? 2.f : 0.f;
        t->color = {0, 0, 0, 1};
    }
    auto shared = std::make_shared<GameObject>("AsLabel0");  // a line the scene before shows too, for a while
    shared->setParent(canvas.get(), false);
    shared->setLocalPosition({150, -60, 0});
    shared->add<ui::UIRect>()->size = {96, 56};
    auto* t = shared->add<ui::Text>();
    t->text = "No. 0";
    t->fontSize = 14.f;
    t->color = {0, 0, 0, 1};
    return {cam, canvas};
}

// The labels of a scene to come, made while the scene before it shows, are kept however long that one lasts:
// the new scene's first frame makes none, and looks as it would have without them.
TEST_F(FirstFrame, LabelsMadeAheadLastUntilTheirSceneAndItsFirstFrameMakesNone) {
    SurfaceDrawing ahead;
    ASSERT_TRUE(ahead.renderer) << SDL_GetError();
    label(0);
    ahead.frame();
    const std::size_t before = ahead.renderer->linesMade();
    ahead.renderer->prepareLabels(labelsScene());
    const std::size_t made = ahead.renderer->linesMade();
    EXPECT_EQ(made - before, 4u);  // the outlined label twice: its outline and its fill, and "No. 0" not again
    Engine::get().find("Label0")->setActive(false);
    for (int i = 0; i < 400; ++i) ahead.frame();  // longer than an unused line is kept

    Engine::get().setSceneSource([](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
        roots = labelsScene();
        return true;
    });
    ASSERT_TRUE(Engine::get().loadSceneNow("coming"));
    ahead.frame();
    EXPECT_EQ(ahead.renderer->linesMade(), made) << "the first frame made lines again";
    const auto withAhead = ahead.picture();

    SurfaceDrawing plain;
    ASSERT_TRUE(Engine::get().loadSceneNow("coming"));
    plain.frame();
    const auto without = plain.picture();
    Engine::get().setSceneSource(nullptr);

    const Compared c = compare(without, withAhead);
    EXPECT_EQ(c.differ, 0);
    EXPECT_GT(c.ink, 300) << "the labels were not drawn";
}

// The lines only the last scene showed go with the new scene's want list, as its images do; a line both show
// stays, and when the big page it shares with them goes, it is made again on a page of its own, looking the same.
TEST_F(FirstFrame, TheLastScenesLinesGoWithTheNewScenesWantList) {
    SurfaceDrawing d;
    ASSERT_TRUE(d.renderer) << SDL_GetError();
    auto priceLabel = [](GameObject* canvas, int i) {
        auto o = std::make_shared<GameObject>("Price" + std::to_string(i));
        o->setParent(canvas, false);
        o->setLocalPosition({-100.f + float(i % 3) * 100.f, 60.f - float(i / 3 % 3) * 60.f, 0});
        o->add<ui::UIRect>()->size = {300, 56};
        auto* t = o->add<ui::Text>();
        t->text = "Price list " + std::to_string(i);
        t->fontSize = 40.f;
        t->color = {0, 0, 0, 1};
        return o;
    };
    std::vector<std::shared_ptr<GameObject>> keep;
    for (int i = 0; i < 40; ++i) keep.push_back(priceLabel(canvas_, i));  // one page of a few hundred kilopixels
    d.frame();

    Engine::get().setSceneSource(
        [&](const std::string&, std::vector<std::shared_ptr<GameObject>>& roots, std::string&) {
            auto cam = std::make_shared<GameObject>("Main Camera");
            cam->add<Camera>()->orthographicSize = 1;
            cam->get<Camera>()->background = {1, 0, 0, 1};
            auto canvas = std::make_shared<GameObject>("Canvas");
            canvas->add<ui::Canvas>()->referenceResolution = {400, 200};
            priceLabel(canvas.get(), 0);  // the one line the scene before showed too
            roots = {cam, canvas};
            return true;
        });
    ASSERT_TRUE(Engine::get().loadSceneNow("next"));
    keep.clear();
    for (int i = 0; i < 3; ++i) d.frame();
    const std::size_t made = d.renderer->linesMade();
    const auto before = d.picture();

    d.renderer->wantImages({});
    d.frame();
    EXPECT_EQ(d.renderer->linesMade(), made + 1) << "the shared line made again, on a page of its own";
    d.frame();
    EXPECT_EQ(d.renderer->linesMade(), made + 1);
    const Compared c = compare(before, d.picture());
    EXPECT_EQ(c.differ, 0);
    EXPECT_GT(c.ink, 300) << "the label was not drawn";
    Engine::get().setSceneSource(nullptr);
}

}  // namespace
}  // namespace mm
