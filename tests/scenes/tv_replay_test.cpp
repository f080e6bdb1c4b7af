// The knock-out replay on the ring's TV, in the real game run headless: its events in
// order between the knock-out and the next round, and the simulation it leaves alone.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "MatchRun.hpp"
#include "cameras/PoseRing.hpp"
#include "cameras/TvReplay.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/NullRenderer.hpp"
#include "scenes/PoseHash.hpp"
#include "support/DrawingRenderer.hpp"

namespace rs::test {

class TvReplayRun : public MatchRun {};

// Every decided round that is not the match's last has one replay: its start comes right
// after the round's line, its end before the next round's scene line, and the match-winning
// round has none (the winner scene comes 1.5 s after it). Seed 1 of the autoplay against
// the bot: a whole match.
TEST_F(TvReplayRun, ReplayPlaysBetweenTheKnockOutAndTheNextRound) {
    auto events = play(scene_names::singlePlayer, true, false, 1, 600);
    int rounds = 0, replays = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].name != event_names::round) continue;
        ++rounds;
        bool last =
            std::stoi(events[i].f.at("score1")) >= 5 || std::stoi(events[i].f.at("score2")) >= 5;
        size_t next = i + 1;
        while (next < events.size() && events[next].name != event_names::scene) ++next;
        ASSERT_LT(next, events.size()) << "no scene after round " << rounds;
        std::vector<const Event*> lines;
        for (size_t k = i + 1; k < next; ++k)
            if (events[k].name == event_names::replay) lines.push_back(&events[k]);
        SCOPED_TRACE(::testing::Message() << "round " << rounds);
        if (last) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->f.at("phase"), "start");
        EXPECT_EQ(lines[1]->f.at("phase"), "end");
        double decided = events[i].num("time");
        EXPECT_LE(lines[0]->num("time") - decided, 0.05);
        // 2 s at 0.7 speed: under 2.9 s, and the next round still loads 3 s after the decision.
        EXPECT_NEAR(lines[1]->num("time") - lines[0]->num("time"), 2.0 / 0.7, 0.05);
        EXPECT_NEAR(events[next].num("time") - decided, 3.0, 0.05);
        ++replays;
    }
    EXPECT_GE(rounds, 5);
    EXPECT_EQ(replays, rounds - 1);
}

namespace {

// A settings file of the test's own, one for each of the two runs compared.
std::string storePath(const char* what, bool on) {
    return (std::filesystem::temp_directory_path() /
            ("ringside_" + std::string(what) + "_" + std::to_string(::getpid()) +
             (on ? "_on" : "_off")))
        .string();
}

// The game with the physics, the event system and Red's autoplay, its scenes registered,
// and a renderer that draws frames or one that draws none if asked for.
void autoplayedGame(Engine& engine, SettingsStore& store,
                    std::optional<bool> drawsFrames = std::nullopt) {
    engine.setPrefs(&store);
    engine.random().setSeed(1);
    if (drawsFrames) test::addRenderer(engine, *drawsFrames);
    engine.addSystem<PhysicsWorld>();
    engine.addSystem<EventSystem>();
    engine.addSystem<AutoplayDriver>(true, false, 1);
    registerScenes(engine.scenes());
}

}  // namespace

// The same match with the replay switched off in every scene ends on the same physics
// state at every frame: the replay only reads the bodies' transforms.
TEST(TvReplayOff, ReplayLeavesTheSimulationAlone) {
    auto hashes = [](bool replayOn) {
        SettingsStore store{storePath("tvreplay", replayOn)};
        Engine engine;
        autoplayedGame(engine, store);
        setUpDirectFight(store, scene_names::singlePlayer);
        EXPECT_TRUE(engine.scenes().loadNow(scene_names::singlePlayer));
        std::vector<std::string> out;
        int played = 0;
        // Two knock-outs with their replays and a stretch of the third round.
        for (int f = 0; f < 60 * 70; ++f) {
            if (TvReplay* r = engine.scene().findObjectOfType<TvReplay>()) {
                if (!replayOn) r->setEnabled(false);
                if (r->state() == TvReplay::State::Playing) ++played;
            }
            engine.frame(1.0 / 60.0);
            PoseHash h;
            h.add(engine.scene());
            out.push_back(h.hex());
        }
        std::filesystem::remove(store.path());
        return std::pair{out, played};
    };
    auto [on, playedOn] = hashes(true);
    auto [off, playedOff] = hashes(false);
    EXPECT_GT(playedOn, 100);
    EXPECT_EQ(playedOff, 0);
    ASSERT_EQ(on.size(), off.size());
    for (size_t i = 0; i < on.size(); ++i) ASSERT_EQ(on[i], off[i]) << "frame " << i;
}

// Under a renderer that draws no frames the replay runs its course alike (the same states
// at the same frames, the same physics) but poses neither its copies nor its camera; under
// one that draws, it does.
TEST(TvReplayDrawn, ReplayRunsAlikeAndPosesOnlyWhereFramesAreDrawn) {
    struct Run {
        std::vector<int> states;
        std::vector<std::string> hashes;
        int copiesMoved = 0;  // copies' moves from one frame of the replay to the next
    };
    auto run = [](bool drawn) {
        SettingsStore store{storePath("tvdrawn", drawn)};
        Engine engine;
        autoplayedGame(engine, store, drawn);
        setUpDirectFight(store, scene_names::singlePlayer);
        EXPECT_TRUE(engine.scenes().loadNow(scene_names::singlePlayer));
        Run out;
        std::vector<Vector3> rest;
        // Up to the end of the first replay.
        for (int f = 0; f < 60 * 40; ++f) {
            TvReplay* r = engine.scene().findObjectOfType<TvReplay>();
            if (r && rest.empty())
                for (Transform* c : r->copies) rest.push_back(c ? c->position() : Vector3());
            engine.frame(1.0 / 60.0);
            r = engine.scene().findObjectOfType<TvReplay>();
            out.states.push_back(r ? static_cast<int>(r->state()) : -1);
            PoseHash h;
            h.add(engine.scene());
            out.hashes.push_back(h.hex());
            // A copy that moved since the frame before: the replay plays the fight's motion.
            if (r && r->state() == TvReplay::State::Playing)
                for (size_t i = 0; i < r->copies.size() && i < rest.size(); ++i) {
                    if (!r->copies[i]) continue;
                    if (!(r->copies[i]->position() == rest[i])) ++out.copiesMoved;
                    rest[i] = r->copies[i]->position();
                }
            if (r && r->state() == TvReplay::State::Done) break;
        }
        std::filesystem::remove(store.path());
        return out;
    };
    Run drawn = run(true), headless = run(false);
    ASSERT_FALSE(drawn.states.empty());
    EXPECT_EQ(drawn.states.back(), static_cast<int>(TvReplay::State::Done));
    EXPECT_EQ(drawn.states, headless.states);
    EXPECT_EQ(drawn.hashes, headless.hashes);
    EXPECT_GT(drawn.copiesMoved, 100);
    EXPECT_EQ(headless.copiesMoved, 0);
}

// The ring buffer keeps the newest `seconds` of snapshots as frames come and go, and a
// sample between two snapshots is their blend; times outside clamp to the ends.
TEST(PoseRing, KeepsTheLastSecondsAndBlendsBetweenSnapshots) {
    Engine engine;
    GameObject& o = engine.scene().createObject("Tracked");
    PoseRing ring({&o.transform()}, 0.5, 10);  // room for 7 snapshots
    for (int i = 0; i <= 20; ++i) {
        o.transform().setPosition({static_cast<float>(i), 0, 0});
        ring.record(i * 0.1);
    }
    EXPECT_EQ(ring.size(), 7u);
    EXPECT_NEAR(ring.newestTime(), 2.0, 1e-9);
    EXPECT_NEAR(ring.oldestTime(), 1.4, 1e-9);
    struct Case {
        double t;
        float x;
    } cases[] = {{2.0, 20}, {1.95, 19.5f}, {1.41, 14.1f}, {0.0, 14}, {9.0, 20}};
    std::vector<PoseRing::Pose> out;
    for (const Case& k : cases) {
        ASSERT_TRUE(ring.sample(k.t, out));
        EXPECT_NEAR(out[0].position.x, k.x, 1e-3f) << "t " << k.t;
    }
    // A second snapshot at the same time replaces the first.
    o.transform().setPosition({99, 0, 0});
    ring.record(2.0);
    EXPECT_EQ(ring.size(), 7u);
    ASSERT_TRUE(ring.sample(2.0, out));
    EXPECT_FLOAT_EQ(out[0].position.x, 99);
}

}  // namespace rs::test
