// Time to synthesise the whole sound bank, paid once at start-up.
#include <benchmark/benchmark.h>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/Synth.hpp"

using namespace rs;

static void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        bank.buildAll();
        benchmark::DoNotOptimize(bank.get("music"));
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Synth::music());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
