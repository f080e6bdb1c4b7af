// One frame of the scripted fighter exchange (one physics step and one frame of work for
// two fighters), the same scenario that the determinism test pins down.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "scenes/FighterExchange.hpp"

namespace {

void BM_FighterStep(benchmark::State& state) {
    rs::Engine engine;
    engine.addSystem<rs::PhysicsWorld>();
    rs::FighterExchange exchange(engine, 0.02f);
    for (auto _ : state) exchange.step();
    state.SetItemsProcessed(state.iterations());
    state.counters["script_loops"] =
        static_cast<double>(exchange.frame()) / rs::FighterExchange::kScriptFrames;
}
BENCHMARK(BM_FighterStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
