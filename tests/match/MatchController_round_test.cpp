#include "MatchWorld.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"

namespace rs::test {

class RoundDecision : public MatchWorld {};

// Who takes the round from the healths seen by one check. Red is looked at first, so both
// at or below 0 give Blue the round.
TEST_F(RoundDecision, LoserFromTheHealthsOfOneCheck) {
    struct Case {
        float red, blue;  // healths before the reduction that triggers the check
        bool hitRed;      // which side the reduction hits (10)
        bool blueWins;
    } cases[] = {
        {10, 100, true, true},    // Red reaches exactly 0
        {5, 100, true, true},     // Red below 0
        {100, 10, false, false},  // Blue reaches exactly 0
        {10, 0, true, true},      // both at or below 0: Blue's round
        {0, 10, false, true},     // the same, whichever side was hit
        {-50, -50, true, true},
    };
    for (const Case& k : cases) {
        store.deleteAll();
        load(1);
        frames(1);
        MatchController& c = gc();
        c.sides[Side::Red].health = k.red;
        c.sides[Side::Blue].health = k.blue;
        k.hitRed ? c.takeHealth(Side::Red, 10) : c.takeHealth(Side::Blue, 10);
        SCOPED_TRACE(::testing::Message() << "red " << k.red << " blue " << k.blue);
        EXPECT_TRUE(c.roundDecided);
        EXPECT_EQ(c.sides[Side::Blue].wonRound, k.blueWins);
        EXPECT_EQ(c.sides[Side::Red].wonRound, !k.blueWins);
        EXPECT_EQ(store.getInt(settings_keys::score2, 0), k.blueWins ? 1 : 0);
        EXPECT_EQ(store.getInt(settings_keys::score1, 0), k.blueWins ? 0 : 1);
        EXPECT_EQ(c.winText->text, k.blueWins ? "Blue wins!" : "Red wins!");
        EXPECT_EQ(shown("sides[Side::Blue].scoreMark"), k.blueWins);
        EXPECT_EQ(shown("sides[Side::Red].scoreMark"), !k.blueWins);
        EXPECT_EQ(shown(k.blueWins ? "sides[Side::Blue].winParticle" : "RedWinParticle"), true);
        EXPECT_TRUE(shown("Finish"));
        EXPECT_EQ(litStars(c.sides[Side::Blue].starMarks), k.blueWins ? 1 : 0);
        EXPECT_EQ(litStars(c.sides[Side::Red].starMarks), k.blueWins ? 0 : 1);
        EXPECT_FALSE(c.fighting);
    }
}

TEST_F(RoundDecision, HealthTakenAfterTheDecisionMovesTheBarButNoScore) {
    load(1);
    frames(1);
    MatchController& c = gc();
    c.takeHealth(Side::Red, 100);
    ASSERT_TRUE(c.sides[Side::Blue].wonRound);
    c.takeHealth(Side::Blue, 150);
    c.takeHealth(Side::Red, 10);
    EXPECT_FLOAT_EQ(c.sides[Side::Blue].health, -50);
    EXPECT_FLOAT_EQ(c.sides[Side::Blue].healthBar->fillAmount(), 0);
    EXPECT_FALSE(c.sides[Side::Red].wonRound);
    EXPECT_FALSE(store.hasKey(settings_keys::score1));
    EXPECT_EQ(store.getInt(settings_keys::score2, -1), 1);
    EXPECT_EQ(c.sides[Side::Blue].stars, 1);
    EXPECT_EQ(litStars(c.sides[Side::Blue].starMarks), 1);
}

// Stars lit at start from the stored scores: 1 to 5 light that many, anything else none, and
// a stored score outside 0 to 5 reads as 0.
TEST_F(RoundDecision, StarsFromStoredScores) {
    const int scores[][2] = {{0, 0},  {1, 4}, {5, 3},          {6, 2},
                             {-1, 7}, {2, 5}, {2147483647, 3}, {4, -2147483647 - 1}};
    for (auto [red, blue] : scores) {
        store.setInt(settings_keys::score1, red);
        store.setInt(settings_keys::score2, blue);
        load(2);
        frames(1);
        SCOPED_TRACE(::testing::Message() << red << ":" << blue);
        auto expected = [](int n) { return n >= 1 && n <= 5 ? n : 0; };
        EXPECT_EQ(litStars(gc().sides[Side::Red].starMarks), expected(red));
        EXPECT_EQ(litStars(gc().sides[Side::Blue].starMarks), expected(blue));
        EXPECT_EQ(gc().sides[Side::Red].stars, expected(red));
        EXPECT_EQ(gc().sides[Side::Blue].stars, expected(blue));
    }
}

// A decided round that is not the fifth star reloads the scene of the mode after 3 s with
// round + 1; the new load reads round and stars back. The first fight shows round 0.
TEST_F(RoundDecision, NextRoundReloadsTheSceneOfTheModeAfterThreeSeconds) {
    for (int mode : {1, 2}) {
        store.deleteAll();
        loads = 0;
        load(mode);
        frames(1);
        EXPECT_EQ(gc().roundText->text, "0");
        EXPECT_EQ(store.getInt(settings_keys::winner, 0), 1);
        gc().takeHealth(Side::Blue, 1000);
        const char* next = mode == 2 ? "nextFight1" : "nextFight2";
        EXPECT_TRUE(gc().isScheduled(next));
        seconds(2.9);
        EXPECT_EQ(loads, 1);
        seconds(0.2);
        ASSERT_EQ(loads, 2);
        EXPECT_EQ(engine.scenes().activeSceneName(),
                  mode == 2 ? scene_names::twoPlayer : scene_names::singlePlayer);
        EXPECT_EQ(store.getInt(settings_keys::round, -1), 1);
        frames(1);
        EXPECT_EQ(gc().roundText->text, "1");
        EXPECT_EQ(litStars(gc().sides[Side::Red].starMarks), 1);
        EXPECT_FALSE(gc().roundDecided);
    }
}

// The fifth star (or a stray sixth) schedules only the winner, 1.5 s later, which clears
// round and stars; "Whowin" says who won.
TEST_F(RoundDecision, FifthStarOrMoreEndsTheMatch) {
    struct Case {
        int storedRed, storedBlue;
        bool redWins;
    } cases[] = {{4, 0, true}, {0, 4, false}, {5, 2, true}, {3, 5, false}};
    for (const Case& k : cases) {
        store.deleteAll();
        store.setInt(settings_keys::score1, k.storedRed);
        store.setInt(settings_keys::score2, k.storedBlue);
        store.setInt(settings_keys::round, 8);
        load(1);
        frames(1);
        SCOPED_TRACE(::testing::Message() << k.storedRed << ":" << k.storedBlue);
        k.redWins ? gc().takeHealth(Side::Blue, 1000) : gc().takeHealth(Side::Red, 1000);
        EXPECT_TRUE(gc().matchWon());
        EXPECT_FALSE(gc().isScheduled("nextFight1") || gc().isScheduled("nextFight2"));
        EXPECT_TRUE(gc().isScheduled(k.redWins ? "Redwinner" : "Bluewinner"));
        EXPECT_EQ(store.getInt(settings_keys::winner, 0), k.redWins ? 1 : 2);
        seconds(1.4);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::singlePlayer);
        seconds(0.2);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::winner);
        EXPECT_EQ(store.getInt(settings_keys::round, -1), 0);
        EXPECT_EQ(store.getInt(settings_keys::score1, -1), 0);
        EXPECT_EQ(store.getInt(settings_keys::score2, -1), 0);
        EXPECT_EQ(store.getInt(settings_keys::winner, 0), k.redWins ? 1 : 2);
    }
}

// Three or four stars are not the match: the round is decided, the next one is scheduled and
// the winner scene is not.
TEST_F(RoundDecision, ThreeOrFourStarsGoOnToTheNextRound) {
    struct Case {
        int storedRed, storedBlue;
        bool redWins;
    } cases[] = {{2, 0, true}, {3, 4, true}, {0, 2, false}, {4, 3, false}, {3, 3, false}};
    for (const Case& k : cases) {
        store.deleteAll();
        store.setInt("score1int", k.storedRed);
        store.setInt("score2int", k.storedBlue);
        load(1);
        frames(1);
        SCOPED_TRACE(::testing::Message() << k.storedRed << ":" << k.storedBlue);
        k.redWins ? gc().takeHealth(Side::Blue, 1000) : gc().takeHealth(Side::Red, 1000);
        EXPECT_FALSE(gc().matchWon());
        EXPECT_TRUE(gc().isScheduled("nextFight2"));
        EXPECT_FALSE(gc().isScheduled("Redwinner") || gc().isScheduled("Bluewinner"));
        EXPECT_EQ(store.getInt(k.redWins ? "score1int" : "score2int", 0),
                  (k.redWins ? k.storedRed : k.storedBlue) + 1);
        EXPECT_EQ(store.getInt("Whowin", 0), 1);
        seconds(3.1);
        EXPECT_EQ(engine.scenes().activeSceneName(), "3_singlePlayer");
        EXPECT_EQ(loads, 2);
        loads = 0;
    }
}

// A stored star count or round out of range reads as 0: the round is fought as the first, its
// winner gets one star, and nothing overflows (the sanitizer build would say so).
TEST_F(RoundDecision, StoredCountsOutOfRangeReadAsZero) {
    struct Case {
        const char* key;
        int stored;
    } cases[] = {{"score1int", 2147483647}, {"score2int", 2147483647},
                 {"roundint", 2147483647},  {"score1int", 6},
                 {"score2int", -1},         {"roundint", -1},
                 {"roundint", 1000},        {"score1int", -2147483647 - 1}};
    for (const Case& k : cases) {
        store.deleteAll();
        store.setInt(k.key, k.stored);
        loads = 0;
        load(1);
        frames(1);
        SCOPED_TRACE(::testing::Message() << k.key << " " << k.stored);
        EXPECT_EQ(gc().roundText->text, "0");
        EXPECT_EQ(gc().sides[Side::Red].stars, 0);
        EXPECT_EQ(gc().sides[Side::Blue].stars, 0);
        gc().takeHealth(std::string(k.key) == "score2int" ? Side::Red : Side::Blue, 1000);
        EXPECT_FALSE(gc().matchWon());
        EXPECT_EQ(store.getInt(std::string(k.key) == "score2int" ? "score2int" : "score1int", 0),
                  1);
        seconds(3.1);
        EXPECT_EQ(store.getInt("roundint", -1), 1);
        EXPECT_EQ(loads, 2);
    }
    // The cap itself is a round like any other.
    store.deleteAll();
    store.setInt("roundint", 999);
    load(1);
    frames(1);
    EXPECT_EQ(gc().roundText->text, "999");
}

// The stored mode picks the button sets, the camera's and the router's fighters; a value
// other than 1 or 2 plays as one player, so its decided round still has a next step.
TEST_F(RoundDecision, StoredModeWiresTheButtonsCameraAndRouter) {
    struct Case {
        int stored;
        int mode;
    } cases[] = {{1, 1}, {2, 2}, {0, 1}, {7, 1}, {-2, 1}};
    setup.realFighters = true;
    for (const Case& k : cases) {
        store.deleteAll();
        load(k.stored, k.mode == 2 ? scene_names::twoPlayer : scene_names::singlePlayer);
        frames(1);
        MatchController& c = gc();
        SCOPED_TRACE(k.stored);
        EXPECT_EQ(c.playMode, k.mode);
        EXPECT_EQ(shown(object_names::redButtons), k.mode == 2);
        EXPECT_EQ(shown(object_names::blueButtons), k.mode == 2);
        EXPECT_EQ(shown(object_names::singlePlayerButtons), k.mode == 1);
        auto* cam = dynamic_cast<FightCamera*>(c.fightCamera);
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->mode, k.mode);
        EXPECT_EQ(cam->redRoot, &c.redFighter->parts[Part::Root]->transform());
        EXPECT_EQ(cam->blueRoot != nullptr, k.mode == 2);
        EXPECT_EQ(c.fightButtons->redFighter, c.redFighter);
        EXPECT_EQ(c.fightButtons->bluePlayer, k.mode == 2 ? c.bluePlayer : nullptr);
        c.takeHealth(Side::Red, 1000);
        EXPECT_TRUE(c.isScheduled(k.mode == 2 ? "nextFight1" : "nextFight2"));
    }
}

}  // namespace rs::test
