// Memory over long play: the real game, headless and online, played by the autoplayer with a clumsy finger;
// resident memory and the heap in use after a warm-up and again 100,000 frames later (about half an hour of
// play). Long play must not creep: the counters show the growth.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/HeadlessBackend.h"
#include "autoplay/Autoplayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Startup.h"
#include "platform/scene_data/SceneData.h"
#include "platform/settings/Settings.h"
#include "support/World.h"

namespace {

long heapBytes() { return long(mallinfo2().uordblks); }

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_LongPlayMemory(benchmark::State& state) {
    constexpr long kWarmUp = 100000, kMeasured = 100000;  // past the warm-up the headless sound record is full
    const std::filesystem::path scenes = std::filesystem::path(MINIMART_SOURCE_DIR) / "scenes";
    for (auto _ : state) {
        mm::test::World world;
        mm::Log::clearSinks();  // the test world keeps every line; a player's game keeps none
        mm::MemorySettings store;
        mm::Settings::use(&store);
        mm::app::HeadlessBackend backend({1200, 800}, false);
        mm::Engine& engine = world.engine();
        engine.setPlatform(&backend.platform());
        engine.setSceneSource(mm::scene_data::fileSource(scenes));
        std::string error;
        if (!mm::Startup::run({{"scenes", scenes.string()}}, error) || !engine.loadSceneNow("mainmenu")) {
            state.SkipWithError(("the game did not start: " + error).c_str());
            break;
        }
        mm::autoplay::Options options;
        options.mistakes = 0.2;
        options.seed = 7;
        mm::autoplay::Autoplayer player(engine, options);
        auto play = [&](long frames) {
            for (long i = 0; i < frames; ++i) {
                if (!player.beforeFrame(1.f / 60)) return false;
                engine.step(1.f / 60);
                backend.present(engine);
            }
            return true;
        };
        const bool warm = play(kWarmUp);
        const long start = residentKb(), heap0 = heapBytes();
        const bool played = warm && play(kMeasured);
        const long end = residentKb(), heap1 = heapBytes();
        if (!played) state.SkipWithError(("the autoplayer stopped: " + player.stuckLine()).c_str());
        state.counters["rss_start_kB"] = double(start);
        state.counters["rss_end_kB"] = double(end);
        state.counters["growth_B_per_1k_frames"] = double(end - start) * 1024 / (kMeasured / 1000);
        state.counters["heap_growth_B"] = double(heap1 - heap0);
        state.counters["levels"] = double(player.tally().levels);
        std::printf("memory: RSS %ld kB after %ld frames, %ld kB after %ld more; heap in use %+ld bytes (%s)\n", start,
                    kWarmUp, end, kMeasured, heap1 - heap0, player.summary(kWarmUp + kMeasured).c_str());
        engine.reset();
        engine.setPlatform(&world.platform());
        mm::Settings::use(nullptr);
    }
}
BENCHMARK(BM_LongPlayMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
