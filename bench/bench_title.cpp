// One headless frame of the real title screen ("mainmenu" from the scenes folder), with whatever runs on it:
// effects, props, the music keeper. Drawing is not included: this is the game's own step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow/LevelTable.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "support/World.h"

namespace {

void BM_TitleScreenFrame(benchmark::State& state) {
    // MINIMART_BENCH_SCENES picks another scenes folder, e.g. a copy from an older commit to compare with.
    const char* other = std::getenv("MINIMART_BENCH_SCENES");
    const std::filesystem::path scenes = other && *other ? std::filesystem::path(other)
                                                         : std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";
    mm::test::World world;
    mm::MemorySettings store;
    store.setInt("PRIVACY", 1);  // past the first-run notice: the screen a returning child sees
    mm::Settings::use(&store);
    std::string error;
    if (!LevelTable::load(LevelTable::fileIn(scenes), error)) state.SkipWithError(error.c_str());
    world.engine().setSceneSource(mm::scene_data::fileSource(scenes));
    if (!world.engine().loadSceneNow("mainmenu")) state.SkipWithError("mainmenu did not load");
    world.frames(60);  // past Start, with every effect under way
    for (auto _ : state) world.engine().step(1.f / 60);
    mm::Settings::use(nullptr);
}
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
