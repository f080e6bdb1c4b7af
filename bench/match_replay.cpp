// A recorded match played back headless: game seconds of replay per wall second on one core,
// beside the same match played live (autoplay on Red, the bot's driver on Blue), so the
// replay's own cost (reading the recording, feeding both sides, hashing the poses) shows as
// the ratio of the two.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "match/RecordingFile.hpp"
#include "names/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneManager.hpp"
#include "scenes/HeadlessGame.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/MatchReplay.hpp"

namespace {

namespace fs = std::filesystem;

// One whole match, recorded; the frames it took.
std::optional<rs::MatchRecording> recordMatch(long& frames) {
    rs::HeadlessGame game(3, true, false);
    fs::path shelf = fs::temp_directory_path() / "ringside_bench_recordings";
    auto& recorder = game.engine().addSystem<rs::MatchRecorder>(rs::RecordingShelf(shelf.string()));
    game.startFight(rs::scene_names::singlePlayer);
    frames = 0;
    while (game.engine().scenes().activeSceneName() != rs::scene_names::winner && frames < 200000) {
        game.frame();
        ++frames;
    }
    fs::remove_all(shelf);
    return recorder.lastMatch();
}

void BM_LiveMatch(benchmark::State& state) {
    long frames = 0, total = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(recordMatch(frames));
        total += frames;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(total) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveMatch)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ReplayedMatch(benchmark::State& state) {
    long liveFrames = 0;
    std::optional<rs::MatchRecording> recording = recordMatch(liveFrames);
    if (!recording) {
        state.SkipWithError("no match was recorded");
        return;
    }
    long total = 0;
    for (auto _ : state) {
        rs::HeadlessGame game(99, false, false);
        auto& replay = game.engine().addSystem<rs::MatchReplay>();
        replay.play(*recording, {});
        game.startFight(rs::scene_names::singlePlayer);
        long frames = 0;
        while (!game.engine().quitRequested() && frames < 200000) {
            game.frame();
            ++frames;
        }
        total += frames;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(total) / 60, benchmark::Counter::kIsRate);
    state.counters["recorded_bytes"] =
        static_cast<double>(rs::recording_file::encode(*recording).size());
}
BENCHMARK(BM_ReplayedMatch)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
