// Cost of one tween tick with many tweens running, the engine's per-frame share of a busy scene.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Components.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTable.h"

namespace {

namespace tw = mm::tween;

// n endless tweens on n objects: a mix of what the scenes run (pulses, moves, jumps, spins, colour).
void startTweens(int n, bool mixed) {
    auto& engine = mm::Engine::get();
    for (int i = 0; i < n; ++i) {
        std::string name = "T";  // appended, not "T" + ...: GCC 12's -Wrestrict misfires on that at -O3
        name += std::to_string(i);
        mm::GameObject* o = engine.createObject(name);
        if (!mixed) {
            tw::move(o, {1, 1, 0}, 0.5f + i * 0.001f).loops(-1, tw::LoopType::PingPong);
            continue;
        }
        switch (i % 5) {
            case 0: tw::scaleTo(o, 0.9f, 0.5f).loops(-1); break;
            case 1: tw::moveX(o, 3, 1).loops(-1, tw::LoopType::PingPong); break;
            case 2: tw::jumpTo(o, {2, 0, 0}, 1, 1, 1).loops(-1); break;
            case 3: tw::rotateTo(o, {{"z", -1080}, {"speed", 45}, {"easetype", "linear"}, {"looptype", "loop"}}); break;
            case 4: tw::colorTo(*o->add<mm::Sprite>(), {.5f, .5f, .5f, 1}, .5f).loops(-1); break;
        }
    }
}

void BM_TickTweens(benchmark::State& state) {
    mm::Engine::get().reset();
    startTweens(static_cast<int>(state.range(0)), state.range(1) != 0);
    auto& tweens = tw::TweenEngine::get();
    for (auto _ : state) tweens.tick(1.f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    mm::Engine::get().reset();
}
BENCHMARK(BM_TickTweens)->ArgNames({"tweens", "mixed"})->Args({1000, 0})->Args({1000, 1});

}  // namespace
