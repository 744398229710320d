// Frame cost of a busy shop floor against an empty frame: 500 goods sprites drawn by the engine's renderer on
// a software surface, and a bare clear-and-present loop on the same kind of surface, in one run.
//   draw_bench ASSETS_DIR [FRAMES]     prints both times per frame and their ratio
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessPlatform.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_bench ASSETS_DIR [FRAMES]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    const mm::Vec2 screen{1200, 800};
    mm::Assets::setRoot(argv[1]);
    mm::HeadlessPlatform platform(screen);
    mm::Engine& engine = mm::Engine::get();
    engine.setPlatform(&platform);
    mm::Random::seed(7);

    engine.createObject("Main Camera")->add<mm::Camera>();
    // Goods as a shop shelf has them: mostly upright, some mirrored or tilted, a few see-through.
    const std::vector<std::string> goods{"goods/apple", "goods/pear", "goods/milk", "goods/cheese", "goods/orange",
                                         "goods/jam", "goods/honey", "goods/cereal", "goods/water", "goods/ball"};
    for (int i = 0; i < 500; ++i) {
        mm::GameObject* o = engine.createObject("Good" + std::to_string(i));
        o->setLocalPosition({mm::Random::range(-7.f, 7.f), mm::Random::range(-4.5f, 4.5f), 0});
        if (i % 10 == 0) o->setLocalRotation(mm::Random::range(-30.f, 30.f));
        auto* s = o->add<mm::Sprite>();
        s->sprite = goods[std::size_t(i) % goods.size()];
        s->sortingOrder = mm::Random::range(0, 5);
        s->flipX = i % 4 == 0;
        if (i % 7 == 0) s->color.a = 0.7f;
    }

    std::string error;
    auto renderer = mm::sdl::OffscreenRenderer::create(screen, error);
    if (!renderer) {
        std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 10; ++i) renderer->render(engine);  // textures load on the first frame

    double bare = mm::sdl::bareFrameSeconds(screen, frames);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) renderer->render(engine);
    const double drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    bare = std::min(bare, mm::sdl::bareFrameSeconds(screen, frames));  // either side of the drawn run
    if (bare <= 0) {
        std::fprintf(stderr, "draw_bench: the bare loop could not run\n");
        return 1;
    }
    std::printf("bare clear+present: %.3f ms/frame\n500 sprites:        %.3f ms/frame\nratio:              %.2f\n",
                bare * 1e3, drawn * 1e3, drawn / bare);
    return 0;
}
