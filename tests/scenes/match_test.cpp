#include "MatchRun.hpp"
#include "names/EventNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"

namespace rs::test {

struct MatchCase {
    const char* scene;
    bool red, blue;
    uint64_t seed;
};

class WholeMatch : public MatchRun, public ::testing::WithParamInterface<MatchCase> {};

// Autoplay plays a whole match to five stars. Over the whole log: rounds count up from 0,
// each round gives exactly one star to the side whose opponent was knocked out, hits only
// lower health within a round, the match goes to the first side with five stars, and the
// store ends as the winner scene expects it. Exhaustion and recovery alternate per side.
// Every round's countdown says three, two, one on the beats of its first 2 s and "fight" at
// the release (2 s), before any hit.
TEST_P(WholeMatch, PlaysToFiveStars) {
    const MatchCase& c = GetParam();
    std::vector<Event> log = play(c.scene, c.red, c.blue, c.seed, 40 * 60);
    ASSERT_EQ(engine.scenes().activeSceneName(), scene_names::winner);

    int rounds = 0, s1 = 0, s2 = 0, hits = 0;
    double health[2] = {100, 100};
    std::string lastKnockout, matchWinner;
    std::map<std::string, bool> tired;  // exhausted and not yet recovered, per side
    int exhaustions = 0;
    std::map<std::string, int> parts;  // hits by side and part
    double sceneAt = 0;                // when the round's "three" was said
    std::vector<std::string> words;
    int countdowns = 0;
    const char* const beat[] = {"three", "two", "one", "fight"};
    for (const Event& e : log) {
        if (e.name == event_names::scene) {
            health[0] = health[1] = 100, lastKnockout.clear(), tired.clear();
            sceneAt = e.num("time");
            words.clear();
        }
        if (e.name == event_names::countdown) {
            size_t i = words.size();
            ASSERT_LT(i, 4u) << "a fifth countdown word";
            EXPECT_EQ(e.f.at(event_fields::word), beat[i]);
            if (i == 0) sceneAt = e.num("time");
            // Waits end on the first frame at or past their time: up to a frame late.
            EXPECT_NEAR(e.num("time") - sceneAt, 2.0 * static_cast<double>(i) / 3, 1.5 / 60)
                << beat[i];
            words.push_back(e.f.at(event_fields::word));
            if (words.size() == 4) ++countdowns;
        }
        if (e.name == event_names::hit) {
            EXPECT_EQ(words.size(), 4u) << "a hit before the fight was called";
        }
        if (e.name == event_names::exhausted) {
            ++exhaustions;
            EXPECT_FALSE(tired[e.f.at(event_fields::side)]) << "exhausted twice without recovering";
            tired[e.f.at(event_fields::side)] = true;
        }
        if (e.name == event_names::recovered) {
            EXPECT_TRUE(tired[e.f.at(event_fields::side)]) << "recovered without being exhausted";
            tired[e.f.at(event_fields::side)] = false;
        }
        if (e.name == event_names::hit) {
            ++hits;
            int side = e.f.at(event_fields::side) == "red" ? 0 : 1;
            EXPECT_TRUE(e.f.at(event_fields::part) == "head" ||
                        e.f.at(event_fields::part) == "body");
            ++parts[e.f.at(event_fields::side) + " " + e.f.at(event_fields::part)];
            EXPECT_LT(e.num(event_fields::health), health[side]);
            health[side] = e.num(event_fields::health);
        }
        if (e.name == event_names::knockout) lastKnockout = e.f.at(event_fields::side);
        if (e.name == event_names::round) {
            SCOPED_TRACE("round " + std::to_string(rounds));
            EXPECT_EQ(e.num(event_fields::round), rounds);
            bool red = e.f.at(event_fields::winner) == "red";
            EXPECT_EQ(lastKnockout, red ? "blue" : "red");
            EXPECT_EQ(e.num(event_fields::score1), s1 + (red ? 1 : 0));
            EXPECT_EQ(e.num(event_fields::score2), s2 + (red ? 0 : 1));
            EXPECT_LE(health[red ? 1 : 0], 0);
            s1 = static_cast<int>(e.num(event_fields::score1));
            s2 = static_cast<int>(e.num(event_fields::score2));
            ++rounds;
        }
        if (e.name == event_names::match) matchWinner = e.f.at(event_fields::winner);
    }
    std::printf(
        "%s seed %llu: %d rounds, %d-%d, %d hits, %d exhaustions, winner %s, %.0f s of game "
        "time\n",
        c.scene, static_cast<unsigned long long>(c.seed), rounds, s1, s2, hits, exhaustions,
        matchWinner.c_str(), engine.time().time);
    // Over a whole match both sides take fists on the head and on the body.
    for (const char* k : {"red head", "red body", "blue head", "blue body"})
        EXPECT_GT(parts[k], 0) << k;
    EXPECT_EQ(countdowns, rounds) << "one whole countdown per round";
    EXPECT_EQ(std::max(s1, s2), 5);
    EXPECT_LT(std::min(s1, s2), 5);
    EXPECT_EQ(matchWinner, s1 == 5 ? "red" : "blue");
    EXPECT_EQ(store.getInt(settings_keys::winner, 0), s1 == 5 ? 1 : 2);
    for (const char* k : {settings_keys::round, settings_keys::score1, settings_keys::score2})
        EXPECT_EQ(store.getInt(k, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WholeMatch,
                         ::testing::Values(MatchCase{scene_names::singlePlayer, true, false, 1},
                                           MatchCase{scene_names::singlePlayer, true, false, 7},
                                           MatchCase{scene_names::twoPlayer, true, true, 1},
                                           MatchCase{scene_names::twoPlayer, true, true, 7}),
                         [](const auto& p) {
                             return std::string(p.param.scene[0] == '3' ? "Single" : "Two") +
                                    "Seed" + std::to_string(p.param.seed);
                         });

}  // namespace rs::test
