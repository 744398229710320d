// Frame cost of a busy shop floor against an empty frame: 500 goods sprites drawn by the engine's renderer on
// a software surface, a bare clear-and-present loop on the same kind of surface, and the same sprites drawn by
// plain SDL calls, in one run.
//   draw_bench ASSETS_DIR [FRAMES]     prints the times per frame and the ratios
#include <algorithm>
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
    const std::vector<std::string> goods{"goods/apple", "goods/pear",  "goods/milk",   "goods/cheese", "goods/orange",
                                         "goods/jam",   "goods/honey", "goods/cereal", "goods/water",  "goods/ball"};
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
    // The same sprites, placed as the engine places them, drawn with one SDL call each.
    std::vector<std::pair<int, mm::sdl::RawSprite>> ordered;
    mm::Camera* cam = mm::Camera::main();
    const mm::Rect vp = cam->viewport(), view = cam->worldView();
    const float pxPerUnit = vp.size().y / view.size().y;
    engine.forEachObject([&](mm::GameObject& o) {
        auto* s = o.get<mm::Sprite>();
        if (!s) return;
        const mm::Vec2 c = cam->worldToScreen(o.position());
        const mm::Vec2 size = s->worldSizeUnscaled() * mm::Vec2(o.lossyScale()) * pxPerUnit;
        const mm::Vec2 topLeftCentre{c.x, screen.y - c.y};
        ordered.push_back({s->sortingOrder,
                           {mm::Assets::imagePath(s->sprite), mm::Rect::around(topLeftCentre, size), -o.rotation(),
                            s->flipX, s->color.a}});
    });
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<mm::sdl::RawSprite> raw;
    for (auto& [order, sprite] : ordered) raw.push_back(sprite);
    const double plain = mm::sdl::rawSpritesFrameSeconds(screen, raw, frames);
    std::printf("bare clear+present: %.3f ms/frame\n500 sprites:        %.3f ms/frame\nratio:              %.2f\n",
                bare * 1e3, drawn * 1e3, drawn / bare);
    if (plain > 0)
        std::printf("plain SDL, same 500 sprites: %.3f ms/frame (engine over plain SDL: %.2f)\n", plain * 1e3,
                    drawn / plain);
    return 0;
}
