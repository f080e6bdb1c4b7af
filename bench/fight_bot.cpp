// A frame of the small fight scene: the live match controller, Red walking in and punching,
// the bot body under its driver, hit components on both. Reports game seconds simulated per
// wall second (one core, headless).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/FightFixture.hpp"

namespace {

void BM_BotBoutFrame(benchmark::State& state) {
    rs::Log::setQuiet(true);
    std::string path = (std::filesystem::temp_directory_path() /
                        ("ringside_bench_fight_" + std::to_string(::getpid()) + ".txt"))
                           .string();
    rs::SettingsStore store{path};
    store.setInt(rs::settings_keys::player, 1);
    rs::Engine engine;
    engine.setPrefs(&store);
    engine.addSystem<rs::PhysicsWorld>();
    engine.time().fixedDeltaTime = 0.02f;
    rs::FightFixture fx;
    rs::FightFixtureOptions o;
    o.driver = {0.3f, 0.9f, 0.2f, 0.5f, 0.15f, 0.35f};
    engine.scenes().add("fight", [&](rs::Scene& s) { fx = rs::buildFightFixture(s, o); });
    engine.scenes().loadNow("fight");
    engine.runFrames(150);  // through the countdown
    int n = 0;
    for (auto _ : state) {
        rs::PlayerFighter& red = *fx.red;
        if (!fx.control->botInReach) {
            red.right1PressDown();
        } else {
            red.right1PressUp();
            if (n % 48 == 0) red.attackR1PressDown();
            if (n % 48 == 15) red.attackR1PressUp();
        }
        // Health is topped up so the round never ends and the bout stays a bout.
        fx.control->sides[rs::Side::Red].health = fx.control->sides[rs::Side::Blue].health = 100;
        engine.frame(1.0 / 60);
        ++n;
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotBoutFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
