// One physics step plus one frame of work for two fighters on the ring.
#include <benchmark/benchmark.h>

#include "fighter/BrukoController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "scenes/FighterFixture.hpp"

namespace {

void BM_FighterStep(benchmark::State& state) {
    rs::Engine engine;
    engine.addSystem<rs::PhysicsWorld>();
    engine.time().fixedDeltaTime = 0.02f;
    rs::FighterFixture fx;
    engine.scenes().add("fixture", [&](rs::Scene& s) { fx = rs::buildFighterFixture(s, 3.6f); });
    engine.scenes().loadNow("fixture");
    fx.red->startBool = fx.blue->startBool = true;
    engine.runFrames(50, 0.02);
    int n = 0;
    for (auto _ : state) {
        // Keep both fighters busy: walking in and punching now and then.
        if (n % 50 == 0) fx.red->attackR1PressDown(), fx.blue->attackL2PressDown();
        if (n % 50 == 10) fx.red->attackR1PressUp(), fx.blue->attackL2PressUp();
        // A frame of one fixed step's length runs exactly one physics step.
        engine.frame(0.02);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FighterStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
