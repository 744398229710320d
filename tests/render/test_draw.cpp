// The window's drawing code, offscreen: what the shortcuts in drawing (skipping what is covered, regrouping
// draws by image, decoding ahead) must never change in the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "render/Frame.h"

namespace mm {
namespace {

// Built art: the title backdrop is fully opaque, the goods are cut-outs on transparency.
constexpr const char* kOpaque = "menus/title_bg";
constexpr const char* kApple = "goods/apple";
constexpr const char* kMilk = "goods/milk";

class Draw : public ::testing::Test {
protected:
    Draw() : backend_({300, 200}, true) {
        if (const char* assets = std::getenv("MINIMART_ASSETS")) Assets::setRoot(assets);
        Engine::get().setPlatform(&backend_.platform());
        Engine::get().reset();
        camera_ = Engine::get().createObject("Main Camera")->add<Camera>();
        camera_->orthographicSize = 1;
        camera_->background = {1, 0, 0, 1};  // pure red: no art has it
    }
    ~Draw() override {
        Engine::get().reset();
        Engine::get().setPlatform(nullptr);
    }

    Sprite* sprite(const std::string& name, const std::string& image, Vec2 at, int order, Vec2 size) {
        GameObject* o = Engine::get().createObject(name);
        o->setLocalPosition({at.x, at.y, 0});
        auto* s = o->add<Sprite>();
        s->sprite = image;
        s->sortingOrder = order;
        s->size = size;
        return s;
    }

    sdl::Picture shot() { return drawnFrame(backend_).value_or(sdl::Picture{}); }

    static bool red(Color c) { return c.r > 0.95f && c.g < 0.05f && c.b < 0.05f; }
    static bool same(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    }

    app::HeadlessBackend backend_;
    Camera* camera_ = nullptr;
};

TEST_F(Draw, AnOpaqueBackdropHidesTheBackgroundAndASeeThroughOneDoesNot) {
    Sprite* backdrop = sprite("Backdrop", kOpaque, {0, 0}, 0, {4, 3});  // more than the 3 x 2 view
    auto pic = shot();
    ASSERT_GT(pic.width, 0);
    for (auto [x, y] : {std::pair{1, 1}, {150, 100}, {298, 198}}) EXPECT_FALSE(red(pic.at(x, y))) << x << "," << y;

    backdrop->color.a = 0.5f;  // faded: half of it is the red background
    const Color full = pic.at(150, 100), faded = shot().at(150, 100);
    EXPECT_NEAR(faded.r, 0.5f * full.r + 0.5f, 0.05f);
    EXPECT_NEAR(faded.g, 0.5f * full.g, 0.05f);

    backdrop->color.a = 1;
    backdrop->size = {1, 1};  // covers only the middle
    pic = shot();
    EXPECT_TRUE(red(pic.at(2, 2)));
    EXPECT_FALSE(red(pic.at(150, 100)));
}

TEST_F(Draw, RegroupingByImageKeepsOverlapsInOrder) {
    // Same sorting order: the milk overlaps the first apple and is overlapped by the second, so neither apple
    // may be moved next to the other; a third apple far away may.
    sprite("Apple1", kApple, {-0.5f, 0}, 3, {1, 1});
    sprite("Milk", kMilk, {0, 0}, 3, {1, 1});
    sprite("Apple2", kApple, {0.5f, 0}, 3, {1, 1});
    sprite("Apple3", kApple, {-1.2f, 0.7f}, 3, {0.4f, 0.4f});
    const auto grouped = shot();

    // The same scene drawn one sprite order apart each, which nothing regroups.
    Engine::get().reset();
    camera_ = Engine::get().createObject("Main Camera")->add<Camera>();
    camera_->orthographicSize = 1;
    camera_->background = {1, 0, 0, 1};
    sprite("Apple1", kApple, {-0.5f, 0}, 1, {1, 1});
    sprite("Milk", kMilk, {0, 0}, 2, {1, 1});
    sprite("Apple2", kApple, {0.5f, 0}, 3, {1, 1});
    sprite("Apple3", kApple, {-1.2f, 0.7f}, 4, {0.4f, 0.4f});
    const auto ordered = shot();

    ASSERT_EQ(grouped.width, ordered.width);
    int differ = 0;
    for (int y = 0; y < grouped.height; ++y)
        for (int x = 0; x < grouped.width; ++x) differ += !same(grouped.at(x, y), ordered.at(x, y));
    EXPECT_EQ(differ, 0);
}

TEST_F(Draw, ImagesNoLongerWantedAreDrawnAgainWhenTheyComeBack) {
    sprite("Apple", kApple, {0, 0}, 0, {2, 2});
    const auto before = shot();
    backend_.wantImages({kMilk}, true);  // the apple is freed
    const auto after = shot();
    EXPECT_TRUE(same(before.at(150, 100), after.at(150, 100)));
    EXPECT_FALSE(red(after.at(150, 100)));
}

// A label or image drawn wholly under an opaque part of a later image is left out: the picture must be the
// same, and anything the later image doesn't hide (a line past its edge, its see-through corners, all of it when
// faded, its turned shape) must still show.
TEST_F(Draw, WhatALaterImageHidesIsLeftOutAndWhatItDoesNotHideShows) {
    GameObject* canvas = Engine::get().createObject("Canvas");
    canvas->add<ui::Canvas>()->referenceResolution = {300, 200};
    auto element = [&](const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
        GameObject* o = Engine::get().createObject(name, parent);
        o->setLocalPosition({at.x, at.y, 0});
        o->add<ui::UIRect>()->size = size;
        return o;
    };
    auto label = [&](GameObject* parent, const std::string& text, Vec2 at, Vec2 size) {
        auto* t = element("Label", parent, at, size)->add<ui::Text>();
        t->text = text;
        t->fontSize = 14;
        t->color = {0, 0, 0, 1};
        return t;
    };
    auto cover = [&](GameObject* parent, const std::string& sprite, Vec2 size, float alpha = 1) {
        auto* image = element("Cover", parent, {0, 0}, size)->add<ui::Image>();
        image->sprite = sprite;
        image->color = {0.2f, 0.4f, 0.9f, alpha};
        return image;
    };
    struct Case {
        const char* name;
        bool shows;
        ui::Text* text;
    };
    std::vector<Case> cases;
    auto group = [&](const char* name, Vec2 at, float degrees) {
        GameObject* g = element(name, canvas, at, {80, 60});
        g->setRotation(degrees);
        return g;
    };
    // The label comes first in each group, the cover after it.
    GameObject* g = group("Under", {-100, 50}, 0);
    cases.push_back({"under a box", false, label(g, "8", {0, 0}, {40, 30})});
    cover(g, "", {70, 50});
    g = group("Turned", {0, 50}, 20);
    cases.push_back({"under a turned box", false, label(g, "8", {0, 0}, {40, 30})});
    cover(g, "", {70, 50});
    g = group("Past", {100, 50}, 0);
    cases.push_back({"a line past the box", true, label(g, "a line wider than the box", {0, 0}, {40, 30})});
    cover(g, "", {70, 50});
    g = group("Corner", {-100, -50}, 0);
    cases.push_back({"in a see-through corner of the art", true, label(g, "o", {-36, 26}, {8, 8})});
    cases.back().text->fontSize = 8;
    cover(g, kApple, {90, 70});
    g = group("Faded", {0, -50}, 0);
    cases.push_back({"under a faded box", true, label(g, "8", {0, 0}, {40, 30})});
    cover(g, "", {70, 50}, 0.9f);
    g = group("Corners", {100, -50}, 0);
    cases.push_back({"in the box's bounds but not its turned shape", true, label(g, "8", {-30, 20}, {10, 10})});
    cover(g, "", {70, 50})->gameObject()->setRotation(30);

    const auto all = shot();
    ASSERT_GT(all.width, 0);
    for (const Case& c : cases) {
        const std::string text = c.text->text;
        c.text->text.clear();
        const auto without = shot();
        c.text->text = text;
        int differ = 0;
        for (int y = 0; y < all.height; ++y)
            for (int x = 0; x < all.width; ++x) differ += !same(all.at(x, y), without.at(x, y));
        if (c.shows) EXPECT_GT(differ, 0) << c.name << ": the label shows, and was left out";
        else EXPECT_EQ(differ, 0) << c.name << ": the label is hidden, and leaving it out changed the picture";
    }
}

// A scrolling image is drawn, in software, as parts of one copy of it side by side: scrolled by any part of its
// size, it must be the unscrolled picture moved by the nearest whole number of pixels, wrapping, with no seam
// where its ends meet.
TEST_F(Draw, AScrolledImageIsTheSamePictureMovedByWholePixels) {
    Sprite* band = sprite("Band", kOpaque, {0, 0}, 0, {3, 2});  // the whole view, 300 x 200, stretched
    band->material = "scroll";
    auto settled = [&] {
        sdl::Picture p;
        for (int i = 0; i < 6; ++i) p = shot();  // the copy at the drawn size comes a frame or two late
        return p;
    };
    Materials::setTextureOffset("scroll", {0, 0});
    const auto still = settled();
    Materials::setTextureOffset("scroll", {1.123f, 0.37f});  // 36.9 and 74 pixels
    const auto moved = settled();
    ASSERT_EQ(still.width, 300);
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) differ += moved.at(x, y) != still.at((x + 37) % 300, (y + 200 - 74) % 200);
    EXPECT_EQ(differ, 0) << "pixels that are not the still picture moved by 37 and 74 pixels";
    Materials::setTextureOffset("scroll", {0, 0});
}

// Turned draws of one image at one size and angle (the buttons of a swinging grid, their locks and stars) are
// turned once a frame in software and copied from there: each must come out to the pixel as it does alone,
// with its own colour.
TEST_F(Draw, TurnedDrawsThatShareOneTurnLookAsEachAlone) {
    sprite("Backdrop", kOpaque, {0, 0}, 0, {4, 3});
    GameObject* canvas = Engine::get().createObject("Canvas");
    canvas->add<ui::Canvas>()->referenceResolution = {300, 200};
    auto image = [&](const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const char* art) {
        GameObject* o = Engine::get().createObject(name, parent);
        o->setLocalPosition({at.x, at.y, 0});
        o->add<ui::UIRect>()->size = size;
        auto* i = o->add<ui::Image>();
        i->sprite = art;
        return i;
    };
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 3; ++i) {
        ui::Image* button = image("Button", canvas, {-95.f + 95.f * float(i), 10.f * float(i)}, {60, 60}, kApple);
        image("Lock", button->gameObject(), {0, 0}, {36, 36}, kMilk);
        image("Star", button->gameObject(), {0, -34}, {20, 20}, kApple);
        button->gameObject()->setRotation(-4.3f);
        buttons.push_back(button->gameObject());
    }
    buttons[2]->get<ui::Image>()->color = {1, 0.6f, 0.3f, 0.7f};
    const auto together = shot();
    ASSERT_GT(together.width, 0);
    std::vector<sdl::Picture> alone;
    for (GameObject* b : buttons) {
        for (GameObject* other : buttons) other->setActive(other == b);
        alone.push_back(shot());
    }
    for (GameObject* b : buttons) b->setActive(false);
    const auto backdrop = shot();
    int differ = 0, turned = 0;
    for (int y = 0; y < together.height; ++y)
        for (int x = 0; x < together.width; ++x) {
            Color want = backdrop.at(x, y);
            for (const auto& a : alone)
                if (a.at(x, y) != backdrop.at(x, y)) want = a.at(x, y), ++turned;
            differ += together.at(x, y) != want;
        }
    EXPECT_GT(turned, 3 * 1000) << "the buttons show";
    EXPECT_EQ(differ, 0) << "pixels where the turns shared differ from the same draws alone";
}

// A see-through box (a dim, a shade) is mixed into the frame by our own code on the software renderer: it must
// leave every byte as SDL's own blended fill would, whatever the box, the clip and the pixel format.
TEST(BlendFill, LeavesEveryByteAsSdlsOwnFill) {
    struct Case {
        const char* name;
        Uint32 format;
        SDL_FRect box;
        std::optional<SDL_Rect> clip;
        SDL_Color color;
    };
    const Case cases[] = {
        {"dim over all, past the edges", SDL_PIXELFORMAT_RGB888, {-50.7f, -30.2f, 300.9f, 200.5f}, {}, {0, 0, 0, 191}},
        {"with alpha", SDL_PIXELFORMAT_ARGB8888, {-50.7f, -30.2f, 300.9f, 200.5f}, {}, {20, 200, 90, 100}},
        {"odd box, not 16 bytes a row", SDL_PIXELFORMAT_ARGB8888, {3.6f, 7.2f, 17.9f, 9.99f}, {}, {255, 255, 255, 1}},
        {"thinner than a pixel", SDL_PIXELFORMAT_RGB888, {10.5f, 10.5f, 0.4f, 0.2f}, {}, {9, 99, 199, 254}},
        {"clipped", SDL_PIXELFORMAT_RGB888, {0, 0, 160, 120}, SDL_Rect{37, 21, 61, 40}, {250, 10, 60, 128}},
        {"clip outside the surface",
         SDL_PIXELFORMAT_ARGB8888,
         {0, 0, 160, 120},
         SDL_Rect{150, 90, 80, 80},
         {1, 2, 3, 4}},
        {"all outside", SDL_PIXELFORMAT_RGB888, {170, 10, 40, 40}, {}, {0, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 161, 101, 32, c.format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 161, 101, 32, c.format);
        ASSERT_TRUE(ours && sdls);
        Uint32 seed = 12345;
        for (int y = 0; y < ours->h; ++y)
            for (int x = 0; x < ours->w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x] = seed;
            }
        std::memcpy(sdls->pixels, ours->pixels, std::size_t(ours->pitch) * std::size_t(ours->h));

        SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls);
        ASSERT_TRUE(r);
        if (c.clip) SDL_RenderSetClipRect(r, &*c.clip);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.box);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        ASSERT_TRUE(sdl::blendFill(ours, c.box, c.clip ? &*c.clip : nullptr, c.color));

        int differ = 0;
        for (int i = 0; i < ours->pitch / 4 * ours->h; ++i)
            differ += static_cast<Uint32*>(ours->pixels)[i] != static_cast<Uint32*>(sdls->pixels)[i];
        EXPECT_EQ(differ, 0);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(sdl::blendFill(other, {0, 0, 8, 8}, nullptr, {0, 0, 0, 128})) << "a format it doesn't know";
    SDL_FreeSurface(other);
}

// The box of an image that hides what is under it: every pixel in it, and `inset` pixels around it, opaque;
// as large as the shape allows around the middle.
TEST(SolidBox, IsOpaqueAllOverAndAsLargeAsTheShapeAllows) {
    constexpr int kInset = 2;
    struct Case {
        const char* name;
        int w, h;
        bool (*opaque)(int x, int y);
        int leastArea;  // pixels, with the inset taken off; 0: none
    };
    const Case cases[] = {
        {"all opaque", 20, 10, [](int, int) { return true; }, 16 * 6},
        {"a disc", 50, 50, [](int x, int y) { return (x - 25) * (x - 25) + (y - 25) * (y - 25) <= 24 * 24; }, 28 * 28},
        {"a ring", 50, 50,
         [](int x, int y) {
             const int d = (x - 25) * (x - 25) + (y - 25) * (y - 25);
             return d <= 24 * 24 && d >= 10 * 10;
         },
         0},
        {"a cross, its wide arm", 60, 30, [](int x, int y) { return (y >= 10 && y < 20) || (x >= 25 && x < 35); },
         56 * 6},
        {"too thin for the inset", 30, 30, [](int x, int y) { return x >= 13 && x < 17 && y >= 0; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c.opaque(x, y) ? 0xff336699u : 0xfe336699u;
        const Rect box = sdl::solidBox(s, kInset);
        SDL_FreeSurface(s);
        // Back to pixels, rows from the top.
        const int x0 = int(std::lround(box.min.x * float(c.w))), x1 = int(std::lround(box.max.x * float(c.w)));
        const int y0 = int(std::lround((1 - box.max.y) * float(c.h)));
        const int y1 = int(std::lround((1 - box.min.y) * float(c.h)));
        if (c.leastArea == 0) {
            EXPECT_TRUE(x1 <= x0 || y1 <= y0)
                << "a box where nothing hides: " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
            continue;
        }
        EXPECT_GE((x1 - x0) * (y1 - y0), c.leastArea);
        int seeThrough = 0;
        for (int y = y0 - kInset; y < y1 + kInset; ++y)
            for (int x = x0 - kInset; x < x1 + kInset; ++x) seeThrough += !c.opaque(x, y);
        EXPECT_EQ(seeThrough, 0);
    }
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
    const Rect all = sdl::solidBox(plain, kInset);
    EXPECT_EQ(all.min, Vec2(0, 0));
    EXPECT_EQ(all.max, Vec2(1, 1)) << "an image without alpha hides all it covers";
    SDL_FreeSurface(plain);
}

// A frame that would look like the one on screen is not presented; the game's time goes on all the same, and the
// first change (a moved sprite, a new label text) is presented at once.
TEST_F(Draw, AStillScreenPresentsNoNewFrameWhileGameTimeGoesOn) {
    std::string error;
    auto screen = sdl::OffscreenRenderer::create({300, 200}, error);
    ASSERT_TRUE(screen) << error;
    Sprite* apple = sprite("Apple", kApple, {0, 0}, 0, {1, 1});
    GameObject* canvas = Engine::get().createObject("Canvas");
    canvas->add<ui::Canvas>()->referenceResolution = {300, 200};
    GameObject* label = Engine::get().createObject("Label", canvas);
    label->add<ui::UIRect>()->size = {200, 40};
    auto* text = label->add<ui::Text>();
    text->text = "12";
    text->fontSize = 20;
    auto presents = [&](int frames) {
        int shown = 0;
        for (int i = 0; i < frames; ++i) {
            Engine::get().step(1.f / 60);
            shown += screen->renderIfChanged(Engine::get());
        }
        return shown;
    };
    EXPECT_EQ(presents(1), 1);
    const double before = Time::time();
    EXPECT_EQ(presents(60), 0);
    EXPECT_NEAR(Time::time() - before, 1.0, 1e-3);

    apple->gameObject()->setLocalPosition({0.25f, 0, 0});
    EXPECT_EQ(presents(1), 1);
    EXPECT_EQ(presents(10), 0);
    text->text = "13";
    EXPECT_EQ(presents(1), 1);
    apple->color.a = 0.5f;
    EXPECT_EQ(presents(1), 1);
    EXPECT_EQ(presents(10), 0);
}

// Where a frame differs from the last in a part only, that part alone is drawn again: the picture must be the
// whole frame's, to the pixel, as sprites move, fade, turn, come and go over an opaque backdrop and under a label.
TEST_F(Draw, APartDrawnAgainGivesTheWholeFramesPicture) {
    std::string error;
    auto screen = sdl::OffscreenRenderer::create({300, 200}, error);
    ASSERT_TRUE(screen) << error;
    sprite("Backdrop", kOpaque, {0, 0}, 0, {4, 3});
    Sprite* apple = sprite("Apple", kApple, {-1, 0}, 1, {0.5f, 0.5f});
    Sprite* milk = sprite("Milk", kMilk, {0.5f, 0.3f}, 2, {0.6f, 0.6f});
    Sprite* twin = sprite("Twin", kMilk, {-0.6f, -0.5f}, 2, {0.6f, 0.6f});    // turns with the milk: one turn for both
    Sprite* extra = sprite("Extra", kApple, {1.1f, -0.6f}, 1, {0.5f, 0.5f});  // comes and goes: the calls shift
    extra->gameObject()->setActive(false);
    GameObject* canvas = Engine::get().createObject("Canvas");
    canvas->add<ui::Canvas>()->referenceResolution = {300, 200};
    GameObject* label = Engine::get().createObject("Label", canvas);
    label->add<ui::UIRect>()->size = {200, 40};
    auto* text = label->add<ui::Text>();
    text->text = "Apples";
    text->fontSize = 20;
    const auto file = [](const char* name) { return std::filesystem::path(::testing::TempDir()) / name; };
    // Every image decoded and its copy at the drawn size made (a few each frame, in software) before comparing.
    screen->wantImages({kOpaque, kApple, kMilk}, true);
    extra->gameObject()->setActive(true);
    for (int i = 0; i < 20; ++i) {
        Engine::get().step(1.f / 60);
        screen->render(Engine::get());
    }
    extra->gameObject()->setActive(false);
    int partial = 0;
    for (int i = 0; i < 12; ++i) {
        apple->gameObject()->setLocalPosition({-1.f + 0.13f * float(i), 0.05f * float(i % 3), 0});
        if (i % 4 == 1) milk->color.a = 0.4f + 0.1f * float(i % 3);
        if (i % 4 == 2)
            for (Sprite* m : {milk, twin}) m->gameObject()->setLocalRotation(7.f * float(i));
        if (i == 6) text->text = "Milk";
        if (i == 4 || i == 9) extra->gameObject()->setActive(i == 4);
        Engine::get().step(1.f / 60);
        ASSERT_TRUE(screen->renderIfChanged(Engine::get()));
        partial += i > 0;
        ASSERT_TRUE(screen->saveShown(file("shown.png"), error)) << error;
        ASSERT_TRUE(screen->screenshot(Engine::get(), file("whole.png"), error)) << error;
        const auto shown = sdl::loadPicture(file("shown.png"), error),
                   whole = sdl::loadPicture(file("whole.png"), error);
        ASSERT_TRUE(shown && whole) << error;
        int differ = 0;
        for (int y = 0; y < whole->height; ++y)
            for (int x = 0; x < whole->width; ++x) {
                const Color a = shown->at(x, y), b = whole->at(x, y);
                differ += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differ, 0) << "frame " << i;
    }
    EXPECT_GT(partial, 0);
}

}  // namespace
}  // namespace mm
