// A 20-minute match (60 000 fixed steps) as a recording: the file's size, the time to write
// it out and read it back, and the cost of playing its commands back step by step, for both
// sides fighting at a player's pace and for both mashing every control.
#include <benchmark/benchmark.h>

#include "match/RecordingFile.hpp"
// The same made-up matches the recording tests use.
#include "../tests/match/RecordingSamples.hpp"

namespace {

const rs::test::HandPace& paceOf(const benchmark::State& state) {
    return state.range(0) ? rs::test::kMashing : rs::test::kFighting;
}

void sizes(benchmark::State& state, const rs::MatchRecording& rec, size_t fileBytes) {
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.counters["runs"] =
        static_cast<double>(rec.runs(rs::Side::Red).size() + rec.runs(rs::Side::Blue).size());
    state.SetLabel(state.range(0) ? "mashing" : "fighting");
}

void BM_RecordingEncode(benchmark::State& state) {
    auto m = rs::test::sampleMatch(20 * 60, paceOf(state));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string file = rs::recording_file::encode(m.recording);
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    sizes(state, m.recording, bytes);
}
BENCHMARK(BM_RecordingEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RecordingDecode(benchmark::State& state) {
    auto m = rs::test::sampleMatch(20 * 60, paceOf(state));
    std::string file = rs::recording_file::encode(m.recording);
    for (auto _ : state) {
        auto r = rs::recording_file::decode(file);
        if (!r.ok()) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r);
    }
    sizes(state, m.recording, file.size());
}
BENCHMARK(BM_RecordingDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both sides' command for every step, in order, as a replay reads them.
void BM_RecordingPlayback(benchmark::State& state) {
    auto m = rs::test::sampleMatch(20 * 60, paceOf(state));
    const rs::MatchRecording& rec = m.recording;
    for (auto _ : state) {
        unsigned sum = 0;
        for (uint32_t s = 0; s < rec.stepCount(); ++s)
            sum += rec.commandAt(rs::Side::Red, s).bits() + rec.commandAt(rs::Side::Blue, s).bits();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["steps_per_s"] = benchmark::Counter(
        static_cast<double>(rec.stepCount()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    sizes(state, rec, rs::recording_file::encode(rec).size());
}
BENCHMARK(BM_RecordingPlayback)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
