// Settings costs: the per-frame read from the cache, and a write that is on disk when it returns.
// MM_BENCH_DIR picks the directory for the database (default: the system temp directory), so the
// fsync cost can be measured on the disk the game will really use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/settings/Settings.h"

namespace fs = std::filesystem;

namespace {

fs::path benchDir(const char* name) {
    const char* env = std::getenv("MM_BENCH_DIR");
    fs::path dir = (env && *env ? fs::path(env) : fs::temp_directory_path()) / name;
    fs::remove_all(dir);
    return dir;
}

// A store about the size the game keeps: a few dozen keys.
std::vector<std::string> fillKeys(mm::SettingsStore& s, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("aisle." + std::to_string(i) + ".unlocked");
        s.setInt(keys.back(), i);
    }
    return keys;
}

void BM_GetIntFromCache(benchmark::State& state) {
    const fs::path dir = benchDir("mm-bench-settings-get");
    auto s = mm::SqliteSettings::open(dir);
    const auto keys = fillKeys(*s, static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->getInt(keys[i], -1));
        if (++i == keys.size()) i = 0;
    }
    s.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_GetIntFromCache)->Arg(8)->Arg(64);

void BM_GetIntMissingKey(benchmark::State& state) {
    const fs::path dir = benchDir("mm-bench-settings-miss");
    auto s = mm::SqliteSettings::open(dir);
    fillKeys(*s, 64);
    for (auto _ : state) benchmark::DoNotOptimize(s->getInt("options.never.set", 3));
    s.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_GetIntMissingKey);

void BM_DurableSetInt(benchmark::State& state) {
    const fs::path dir = benchDir("mm-bench-settings-set");
    auto s = mm::SqliteSettings::open(dir);
    fillKeys(*s, 64);
    int v = 0;
    // A new value each time: an unchanged value is not written again.
    for (auto _ : state) s->setInt("options.music_volume", ++v);
    s.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_DurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_SetIntUnchanged(benchmark::State& state) {
    const fs::path dir = benchDir("mm-bench-settings-same");
    auto s = mm::SqliteSettings::open(dir);
    s->setInt("options.music_volume", 5);
    for (auto _ : state) s->setInt("options.music_volume", 5);
    s.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntUnchanged);

}  // namespace

BENCHMARK_MAIN();
