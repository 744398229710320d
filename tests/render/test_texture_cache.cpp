// The renderer's images over scene changes: what a scene no longer names goes with the next want list, and every
// wanted image becomes a texture however much is wanted at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/Assets.h"

namespace mm {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() {
        if (const char* assets = std::getenv("MINIMART_ASSETS")) Assets::setRoot(assets);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        placeholder_.texture =
            renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)
                      : nullptr;
    }
    ~TextureCacheTest() override {
        cache_.reset();
        if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    sdl::TextureCache& cache() {
        if (!cache_) cache_ = std::make_unique<sdl::TextureCache>(renderer_, placeholder_);
        return *cache_;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    sdl::Texture placeholder_;
    std::unique_ptr<sdl::TextureCache> cache_;
};

TEST_F(TextureCacheTest, WhatTheLastSceneDrewGoesWithTheNewScenesWantList) {
    ASSERT_TRUE(renderer_);
    SDL_Texture* title = cache().get("menus/title_bg").texture;
    cache().want({"menus/title_bg"});
    cache().get("menus/title_bg");  // drawn after its scene's want list
    cache().sceneCame();
    SDL_Texture* shelf = cache().get("shop/shelf").texture;  // the new scene's first frames draw it
    const std::vector<SDL_Texture*> freed = cache().want({"goods/apple"});
    EXPECT_EQ(freed, std::vector<SDL_Texture*>{title}) << "the last scene's backdrop is freed, not kept a scene longer";
    EXPECT_EQ(std::count(freed.begin(), freed.end(), shelf), 0) << "what the scene shown draws stays";
}

TEST_F(TextureCacheTest, EveryWantedImageIsMadeThoughTheDecodersWaitForTheirUploads) {
    ASSERT_TRUE(renderer_);
    // Far more pixels than the decoders hold ahead of the uploads, one of them twice.
    const std::vector<std::string> images = {"menus/title_bg",     "menus/selection_bg", "counter/counter_bg",
                                             "shop/wall_tile",     "shop/floor_tile",    "shop/shelf",
                                             "ads/interstitial_0", "ads/interstitial_1", "ads/rewarded_0",
                                             "ui/page_panel",      "menus/title_bg"};
    cache().want(images);
    cache().finishAll();
    const std::vector<SDL_Texture*> freed = cache().want({});
    EXPECT_EQ(freed.size(), images.size() - 1) << "each image a texture once, before finishAll returned";
    EXPECT_EQ(std::count(freed.begin(), freed.end(), placeholder_.texture), 0);
}

}  // namespace
}  // namespace mm
