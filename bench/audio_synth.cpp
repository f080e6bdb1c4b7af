// Time to synthesise the whole sound bank: every clip built and its samples read (most
// clips render their samples when first read, so a headless run pays for none of them).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/SoundBank.hpp"
#include "platform/audio/Synth.hpp"

using namespace rs;

static void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        bank.buildAll();
        for (const std::string& name : bank.names())
            benchmark::DoNotOptimize(bank.get(name)->pcm());
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Synth::music());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
