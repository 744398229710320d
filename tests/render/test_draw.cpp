// The window's drawing code, offscreen: what the shortcuts in drawing (skipping what is covered, regrouping
// draws by image, decoding ahead) must never change in the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/HeadlessBackend.h"
#include "render/Frame.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlUtil.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"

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
        {"dim over all, past the edges", SDL_PIXELFORMAT_RGB888, {-50.7f, -30.2f, 300.9f, 200.5f}, {},
         {0, 0, 0, 191}},
        {"with alpha", SDL_PIXELFORMAT_ARGB8888, {-50.7f, -30.2f, 300.9f, 200.5f}, {}, {20, 200, 90, 100}},
        {"odd box, not 16 bytes a row", SDL_PIXELFORMAT_ARGB8888, {3.6f, 7.2f, 17.9f, 9.99f}, {}, {255, 255, 255, 1}},
        {"thinner than a pixel", SDL_PIXELFORMAT_RGB888, {10.5f, 10.5f, 0.4f, 0.2f}, {}, {9, 99, 199, 254}},
        {"clipped", SDL_PIXELFORMAT_RGB888, {0, 0, 160, 120}, SDL_Rect{37, 21, 61, 40}, {250, 10, 60, 128}},
        {"clip outside the surface", SDL_PIXELFORMAT_ARGB8888, {0, 0, 160, 120}, SDL_Rect{150, 90, 80, 80},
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

}  // namespace
}  // namespace mm
