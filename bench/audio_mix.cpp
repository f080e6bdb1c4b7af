// Cost of mixing one second of stereo output with 16 voices playing: the audio thread's
// whole budget for a busy fight (music, crowd, swings, hits) comes out of this.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundBank.hpp"

using namespace rs;

static void BM_MixOneSecond16Voices(benchmark::State& state) {
    auto& bank = SoundBank::shared();
    const char* names[] = {"music",   "crowd",    "punch1", "punch2", "whoosh1", "whoosh2",
                           "impact1", "impact2",  "grunt1", "grunt2", "bell",    "three",
                           "click",   "energyOk", "logo",   "cheer"};
    Mixer mixer(44100, 2);
    constexpr int block = 1024;
    std::vector<float> out(block * 2);
    for (auto _ : state) {
        state.PauseTiming();
        mixer.stopAll();
        // Every voice loops so all 16 sound for the whole second.
        for (const char* n : names) mixer.play(bank.get(n), 0.3f, true);
        state.ResumeTiming();
        for (int done = 0; done < 44100; done += block) {
            mixer.mix(out.data(), block);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["voices"] = mixer.voiceCount();
    state.SetItemsProcessed(state.iterations() * 44100);
}
BENCHMARK(BM_MixOneSecond16Voices)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
