// The whole game headless, as `ringside --headless --autoplay` runs it: game seconds of a
// single-player match simulated per wall second on one core (autoplay on Red, the real
// scenes, HUD and event system), and the time to reload the fight scene for the next round.
#include <benchmark/benchmark.h>

#include "names/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "scenes/HeadlessGame.hpp"

namespace {

// Arg 1: the solver settings the fight scenes pick; arg 0: the world's default settings,
// put back before every frame (a round's reload picks the scenes' own again), to compare.
void BM_SinglePlayerMatch(benchmark::State& state) {
    rs::HeadlessGame game(1, true, false);
    game.startFight(rs::scene_names::singlePlayer);
    auto* world = game.engine().system<rs::PhysicsWorld>();
    bool worldDefault = state.range(0) == 0;
    long frames = 0;
    for (auto _ : state) {
        if (worldDefault && world && !(world->settings() == rs::PhysicsSettings{}))
            world->setSettings(rs::PhysicsSettings{});
        game.frame();
        ++frames;
        // A finished match starts again, so the run is all fighting and round changes.
        if (game.engine().scenes().activeSceneName() == rs::scene_names::winner)
            game.startFight(rs::scene_names::singlePlayer);
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
    state.SetLabel(worldDefault ? "default solver" : "fight scenes' solver");
}
BENCHMARK(BM_SinglePlayerMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(5);

// Unloading the old round and building the new one, as a round change does.
void BM_FightSceneReload(benchmark::State& state) {
    rs::HeadlessGame game(1, false, false);
    game.startFight(state.range(0) ? rs::scene_names::singlePlayer : rs::scene_names::twoPlayer);
    for (auto _ : state) {
        game.engine().scenes().loadNow(state.range(0) ? rs::scene_names::singlePlayer
                                                      : rs::scene_names::twoPlayer);
        state.PauseTiming();
        // The first physics step after a load builds the bodies and joints: a round change
        // pays it too, in its first frame.
        game.frame();
        game.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FightSceneReload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first two frames after a load (bodies and joints enter the world on the first step).
void BM_FirstFramesAfterReload(benchmark::State& state) {
    rs::HeadlessGame game(1, false, false);
    game.startFight(rs::scene_names::singlePlayer);
    for (auto _ : state) {
        state.PauseTiming();
        game.engine().scenes().loadNow(rs::scene_names::singlePlayer);
        state.ResumeTiming();
        game.frame();
        game.frame();
    }
}
BENCHMARK(BM_FirstFramesAfterReload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
