// Plays single-player matches with autoplay on Red and prints the bot's balance figures:
// whether every match reaches five stars within 30 minutes of game time, the median round
// length, the bot's share of rounds and how much of the fighting time both heads stay above
// 60 % of their standing height (knocked-out time is not fighting time).
// The bot plays at one level (easy, normal or hard; normal by default), and the goal for its
// share of rounds is that level's.
// Usage: bench_match_balance [--level easy|normal|hard] [SEEDS=20] [FIRST_SEED=1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/System.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/HeadlessGame.hpp"

namespace {

// Counts scene loads (a new controller may reuse the old one's address).
struct LoadCounter : rs::System {
    using System::System;
    int loads = 0;
    void afterSceneLoad() override { ++loads; }
};

struct MatchFigures {
    bool finished = false;
    double gameSeconds = 0;
    std::vector<double> rounds;
    int botRounds = 0;
    long fightFrames = 0, headsUpFrames = 0;
    float lowestHead = 1;  // lowest head height while fighting, as a share of standing
};

float headY(rs::GameObject* head) {
    return head ? head->transform().position().y : 0;
}

// Each level's goal for the bot's share of rounds, in per cent.
struct Level {
    const char* name;
    int stored;
    double minShare, maxShare;
};
constexpr Level kLevels[] = {{"easy", 0, 15, 35}, {"normal", 1, 40, 60}, {"hard", 2, 60, 80}};

MatchFigures playMatch(uint64_t seed, int level) {
    rs::HeadlessGame game(seed, true, false);
    rs::Engine& e = game.engine();
    e.prefs().setInt(rs::settings_keys::botLevel, level);
    MatchFigures m;
    auto& counter = e.addSystem<LoadCounter>();
    int seenLoads = -1;
    game.startFight(rs::scene_names::singlePlayer);
    const double limit = 30 * 60;
    rs::MatchController* gc = nullptr;
    double roundStart = 0;
    bool decided = false, wasLive = false;
    float stand1 = 0, stand2 = 0;
    while (e.time().time < limit) {
        if (e.scenes().activeSceneName() == rs::scene_names::winner) {
            m.finished = true;
            break;
        }
        game.frame();
        // A round's end reloads the scene at the end of a frame: look the controller up anew.
        gc = e.scene().findObjectOfType<rs::MatchController>();
        if (counter.loads != seenLoads) {
            seenLoads = counter.loads;
            roundStart = e.time().time;
            decided = wasLive = false;
        }
        if (!gc || !gc->redFighter || !gc->bot) continue;
        rs::GameObject* h1 = gc->redFighter->parts[rs::Part::Head];
        rs::GameObject* h2 = gc->bot->parts[rs::Part::Head];
        if (gc->fighting) {
            if (!wasLive) stand1 = headY(h1), stand2 = headY(h2);
            wasLive = true;
            ++m.fightFrames;
            if (headY(h1) >= 0.6f * stand1 && headY(h2) >= 0.6f * stand2) ++m.headsUpFrames;
            if (stand1 > 0 && stand2 > 0)
                m.lowestHead = std::min({m.lowestHead, headY(h1) / stand1, headY(h2) / stand2});
        }
        if (gc->roundDecided && !decided) {
            decided = true;
            m.rounds.push_back(e.time().time - roundStart);
            if (gc->sides[rs::Side::Blue].wonRound) ++m.botRounds;
        }
    }
    m.gameSeconds = e.time().time;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const Level* level = &kLevels[1];
    std::vector<const char*> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            const char* want = argv[++i];
            level = nullptr;
            for (const Level& l : kLevels)
                if (std::strcmp(l.name, want) == 0) level = &l;
            if (!level) {
                std::fprintf(stderr, "bench_match_balance: --level is easy, normal or hard\n");
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    int seeds = rest.size() > 0 ? std::atoi(rest[0]) : 20;
    int first = rest.size() > 1 ? std::atoi(rest[1]) : 1;
    std::vector<double> rounds;
    int finished = 0, botRounds = 0;
    long fight = 0, up = 0;
    double worst = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int s = first; s < first + seeds; ++s) {
        MatchFigures m = playMatch(static_cast<uint64_t>(s), level->stored);
        finished += m.finished;
        worst = std::max(worst, m.gameSeconds);
        rounds.insert(rounds.end(), m.rounds.begin(), m.rounds.end());
        botRounds += m.botRounds;
        fight += m.fightFrames;
        up += m.headsUpFrames;
        std::printf(
            "seed %2d: %s in %6.1f s, %zu rounds, bot won %d, heads up %.1f %% (lowest %.0f %%)\n",
            s, m.finished ? "five stars" : "UNFINISHED", m.gameSeconds, m.rounds.size(),
            m.botRounds, m.fightFrames ? 100.0 * m.headsUpFrames / m.fightFrames : 0.0,
            100.0 * m.lowestHead);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::sort(rounds.begin(), rounds.end());
    double median = rounds.empty() ? 0 : rounds[rounds.size() / 2];
    if (!rounds.empty() && rounds.size() % 2 == 0)
        median = 0.5 * (rounds[rounds.size() / 2 - 1] + rounds[rounds.size() / 2]);
    double share = rounds.empty() ? 0 : 100.0 * botRounds / static_cast<double>(rounds.size());
    double heads = fight ? 100.0 * static_cast<double>(up) / static_cast<double>(fight) : 0;
    std::printf("\n| figure (%s, %d seeds) | goal | measured |\n|---|---|---|\n", level->name,
                seeds);
    std::printf("| matches reaching five stars within 30 min | all | %d of %d (longest %.0f s) |\n",
                finished, seeds, worst);
    std::printf("| median round | 15 to 45 s | %.1f s (%zu rounds) |\n", median, rounds.size());
    std::printf("| rounds won by the bot | %.0f %% to %.0f %% | %.0f %% |\n", level->minShare,
                level->maxShare, share);
    std::printf(
        "| fighting time with both heads above 60 %% of standing | 95 %% or more | %.1f %% |\n",
        heads);
    std::printf("\n%.1f s wall\n", wall);
    bool ok = finished == seeds && median >= 15 && median <= 45 && share >= level->minShare &&
              share <= level->maxShare && heads >= 95;
    return ok ? 0 : 1;
}
