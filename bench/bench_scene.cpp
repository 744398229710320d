// Scene load cost: a generated scene of 500 sprites on 10 shelves, parsed and built; and the same through the
// engine, where the old scene goes and every component is woken; and the cost of one headless frame of that
// scene with every sprite running two endless tweens (a pulse of scale and of colour).
// And the real scenes as a scene change in the game meets them: their files read ahead, so what is timed is
// building their objects, and the whole swap in loadSceneNow (the old scene destroyed, the new one woken).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow/LevelTable.h"
#include "platform/BuiltInComponents.h"
#include "platform/core/Components.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "support/World.h"

namespace {

using nlohmann::json;

std::string shopScene(int sprites) {
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"position", {0, 0, -10}},
                       {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}});
    const int shelves = 10;
    for (int s = 0; s < shelves; ++s)
        objects.push_back({{"name", "Shelf" + std::to_string(s)}, {"position", {0, s * 1.2 - 5}}});
    for (int i = 0; i < sprites; ++i) {
        objects.push_back({
            {"name", "good" + std::to_string(i)},
            {"parent", "Shelf" + std::to_string(i % shelves)},
            {"position", {(i / shelves) * 0.3 - 7.5, 0.1}},
            {"scale", 0.8},
            {"components",
             {{{"type", "Sprite"}, {"sprite", "goods/apple"}, {"color", "#ffcc88"}, {"sortingOrder", i % 7}},
              {{"type", "BoxCollider"}, {"size", {0.3, 0.3}}}}},
        });
    }
    return json{{"scene", "bench"}, {"objects", objects}}.dump();
}

void BM_SceneParseAndBuild(benchmark::State& state) {
    mm::registerBuiltInComponents();
    const std::string text = shopScene(int(state.range(0)));
    for (auto _ : state) {
        mm::scene_data::Roots roots;
        std::string error;
        if (!mm::scene_data::loadString(text, roots, error, "bench.json")) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(roots.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SceneParseAndBuild)->Arg(500)->Arg(1000)->Arg(9989)->Unit(benchmark::kMillisecond);

void BM_SceneLoadNow(benchmark::State& state) {
    const std::string text = shopScene(int(state.range(0)));
    mm::test::World world;
    world.engine().setSceneSource([&](const std::string&, mm::scene_data::Roots& roots, std::string& error) {
        return mm::scene_data::loadString(text, roots, error, "bench.json");
    });
    for (auto _ : state)
        if (!world.engine().loadSceneNow("bench")) state.SkipWithError("the bench scene did not load");
}
BENCHMARK(BM_SceneLoadNow)->Arg(500)->Arg(1000)->Arg(9989)->Unit(benchmark::kMillisecond);

void BM_FrameOfTweenedSprites(benchmark::State& state) {
    const std::string text = shopScene(int(state.range(0)));
    mm::test::World world;
    world.engine().setSceneSource([&](const std::string&, mm::scene_data::Roots& roots, std::string& error) {
        return mm::scene_data::loadString(text, roots, error, "bench.json");
    });
    if (!world.engine().loadSceneNow("bench")) state.SkipWithError("the bench scene did not load");
    int tweened = 0;
    world.engine().forEachObject([&](mm::GameObject& o) {
        auto* sprite = o.get<mm::Sprite>();
        if (!sprite) return;
        mm::tween::scaleTo(&o, 0.7f, 0.5f).loops(-1, mm::tween::LoopType::PingPong);
        mm::tween::colorTo(*sprite, {0.5f, 0.5f, 0.5f, 1}, 0.5f).loops(-1);
        ++tweened;
    });
    if (tweened != state.range(0)) state.SkipWithError("not every sprite got its tweens");
    for (auto _ : state) world.engine().step(1.f / 60);
}
BENCHMARK(BM_FrameOfTweenedSprites)->Arg(500)->Unit(benchmark::kMicrosecond);

// The scenes folder: MINIMART_SCENES (a build's copy, or one from an older commit to compare with), else the
// source tree's.
std::filesystem::path realScenes() {
    const char* other = std::getenv("MINIMART_SCENES");
    return other && *other ? std::filesystem::path(other) : std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";
}

// The game's state around a scene change: a returning child's settings and the level table.
struct RealWorld {
    mm::test::World world;
    mm::MemorySettings store;
    std::filesystem::path scenes = realScenes();
    explicit RealWorld(benchmark::State& state) {
        store.setInt("PRIVACY", 1);
        mm::Settings::use(&store);
        std::string error;
        if (!LevelTable::load(LevelTable::fileIn(scenes), error)) state.SkipWithError(error.c_str());
        world.engine().setSceneSource(mm::scene_data::fileSource(scenes));
    }
    ~RealWorld() { mm::Settings::use(nullptr); }
};

void BM_RealSceneBuild(benchmark::State& state, const std::string& scene) {
    RealWorld real(state);
    const mm::SceneSource source = mm::scene_data::fileSource(real.scenes);
    for (auto _ : state) {
        state.PauseTiming();
        mm::scene_data::readAheadScenes(real.scenes, {scene}, true);
        mm::scene_data::Roots roots;
        std::string error;
        state.ResumeTiming();
        if (!source(scene, roots, error)) state.SkipWithError(error.c_str());
        state.PauseTiming();
        roots.clear();
        state.ResumeTiming();
    }
}

void BM_RealSceneSwap(benchmark::State& state, const std::string& scene) {
    RealWorld real(state);
    if (!real.world.engine().loadSceneNow(scene)) state.SkipWithError("the scene did not load");
    for (auto _ : state) {
        state.PauseTiming();
        mm::scene_data::readAheadScenes(real.scenes, {scene}, true);
        state.ResumeTiming();
        if (!real.world.engine().loadSceneNow(scene)) state.SkipWithError("the scene did not load");
    }
}

#define MM_REAL_SCENE(name)                                                                        \
    BENCHMARK_CAPTURE(BM_RealSceneBuild, name, std::string(#name))->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(BM_RealSceneSwap, name, std::string(#name))->Unit(benchmark::kMicrosecond)
MM_REAL_SCENE(mainmenu);
MM_REAL_SCENE(selection);
MM_REAL_SCENE(shopping);
MM_REAL_SCENE(cashregister);

}  // namespace
