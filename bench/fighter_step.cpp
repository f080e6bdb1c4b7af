// One frame of the scripted fighter exchange (one physics step and one frame of work for
// two fighters), the same scenario that the determinism test pins down, with the world's
// default solver settings and with the fast ones. After the benchmarks it prints how many
// times real time a headless fight runs at with each, and the fast settings' speed-up
// measured in this same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "scenes/FighterExchange.hpp"

namespace {

constexpr double kStep = 0.02;

void BM_FighterStep(benchmark::State& state) {
    rs::Engine engine;
    auto& world = engine.addSystem<rs::PhysicsWorld>();
    rs::FighterExchange exchange(engine, float(kStep));
    // After the ring's set-up, which picks the game's own settings.
    world.setSettings(state.range(0) ? rs::PhysicsSettings::fast() : rs::PhysicsSettings{});
    for (auto _ : state) exchange.step();
    state.SetItemsProcessed(state.iterations());
    state.counters["script_loops"] =
        static_cast<double>(exchange.frame()) / rs::FighterExchange::kScriptFrames;
    state.counters["broadphase_pairs"] = world.broadphasePairs();
    state.counters["iterations_a_solve"] = world.iterationsPerSolve();
    state.counters["residual_at_end"] = world.residualAtTheEnd();
    state.SetLabel(state.range(0) ? "fast solver" : "default solver");
}
BENCHMARK(BM_FighterStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Keeps each benchmark's mean time per step (seconds) for the summary.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perStep;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                perStep[r.report_label] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    benchmark::Shutdown();
    std::fflush(stdout);
    auto a = rec.perStep.find("default solver"), b = rec.perStep.find("fast solver");
    for (auto* it : {&a, &b})
        if (*it != rec.perStep.end())
            std::printf("%s: %.1f us a step, a headless fight at %.0fx real time\n",
                        (*it)->first.c_str(), (*it)->second * 1e6, kStep / (*it)->second);
    if (a != rec.perStep.end() && b != rec.perStep.end())
        std::printf("fast solver speed-up against the default, same run: %.2fx\n",
                    a->second / b->second);
    return 0;
}
