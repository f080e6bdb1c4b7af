#include "MatchWorld.hpp"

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
        c.health1float = k.red;
        c.health2float = k.blue;
        k.hitRed ? c.reduceRedHealth(10) : c.reduceBlueHealth(10);
        SCOPED_TRACE(::testing::Message() << "red " << k.red << " blue " << k.blue);
        EXPECT_TRUE(c.endFight);
        EXPECT_EQ(c.isp2win, k.blueWins);
        EXPECT_EQ(c.isp1win, !k.blueWins);
        EXPECT_EQ(store.getInt("score2int", 0), k.blueWins ? 1 : 0);
        EXPECT_EQ(store.getInt("score1int", 0), k.blueWins ? 0 : 1);
        EXPECT_EQ(c.winText->text, k.blueWins ? "Blue wins!" : "Red wins!");
        EXPECT_EQ(shown("BlueScores"), k.blueWins);
        EXPECT_EQ(shown("RedScores"), !k.blueWins);
        EXPECT_EQ(shown(k.blueWins ? "BlueWinParticle" : "RedWinParticle"), true);
        EXPECT_TRUE(shown("Finish"));
        EXPECT_EQ(litStars(c.StarfullBlue), k.blueWins ? 1 : 0);
        EXPECT_EQ(litStars(c.StarfullRed), k.blueWins ? 0 : 1);
        EXPECT_FALSE(c.startBool);
    }
}

TEST_F(RoundDecision, HealthTakenAfterTheDecisionMovesTheBarButNoScore) {
    load(1);
    frames(1);
    MatchController& c = gc();
    c.reduceRedHealth(100);
    ASSERT_TRUE(c.isp2win);
    c.reduceBlueHealth(150);
    c.reduceRedHealth(10);
    EXPECT_FLOAT_EQ(c.health2float, -50);
    EXPECT_FLOAT_EQ(c.health2Slider->fillAmount(), 0);
    EXPECT_FALSE(c.isp1win);
    EXPECT_FALSE(store.hasKey("score1int"));
    EXPECT_EQ(store.getInt("score2int", -1), 1);
    EXPECT_EQ(c.score2int, 1);
    EXPECT_EQ(litStars(c.StarfullBlue), 1);
}

// Stars lit at start from the stored scores: 1 to 5 light that many, anything else none.
TEST_F(RoundDecision, StarsFromStoredScores) {
    const int scores[][2] = {{0, 0}, {1, 4}, {5, 3}, {6, 2}, {-1, 7}, {2, 5}};
    for (auto [red, blue] : scores) {
        store.setInt("score1int", red);
        store.setInt("score2int", blue);
        load(2);
        frames(1);
        SCOPED_TRACE(::testing::Message() << red << ":" << blue);
        auto expected = [](int n) { return n >= 1 && n <= 5 ? n : 0; };
        EXPECT_EQ(litStars(gc().StarfullRed), expected(red));
        EXPECT_EQ(litStars(gc().StarfullBlue), expected(blue));
        EXPECT_EQ(gc().score1int, red);
        EXPECT_EQ(gc().score2int, blue);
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
        EXPECT_EQ(gc().Rountext->text, "0");
        EXPECT_EQ(store.getInt("Whowin", 0), 1);
        gc().reduceBlueHealth(1000);
        const char* next = mode == 2 ? "nextFight1" : "nextFight2";
        EXPECT_TRUE(gc().isScheduled(next));
        seconds(2.9);
        EXPECT_EQ(loads, 1);
        seconds(0.2);
        ASSERT_EQ(loads, 2);
        EXPECT_EQ(engine.scenes().activeSceneName(), mode == 2 ? "2_twoPlayer" : "3_singlePlayer");
        EXPECT_EQ(store.getInt("roundint", -1), 1);
        frames(1);
        EXPECT_EQ(gc().Rountext->text, "1");
        EXPECT_EQ(litStars(gc().StarfullRed), 1);
        EXPECT_FALSE(gc().endFight);
    }
}

// The fifth star (or a stray sixth) schedules only the winner, 1.5 s later, which clears
// round and stars; "Whowin" says who won.
TEST_F(RoundDecision, FifthStarOrMoreEndsTheMatch) {
    struct Case {
        int storedRed, storedBlue;
        bool redWins;
    } cases[] = {{4, 0, true}, {0, 4, false}, {5, 2, true}, {3, 7, false}};
    for (const Case& k : cases) {
        store.deleteAll();
        store.setInt("score1int", k.storedRed);
        store.setInt("score2int", k.storedBlue);
        store.setInt("roundint", 8);
        load(1);
        frames(1);
        SCOPED_TRACE(::testing::Message() << k.storedRed << ":" << k.storedBlue);
        k.redWins ? gc().reduceBlueHealth(1000) : gc().reduceRedHealth(1000);
        EXPECT_TRUE(gc().matchWon());
        EXPECT_FALSE(gc().isScheduled("nextFight1") || gc().isScheduled("nextFight2"));
        EXPECT_TRUE(gc().isScheduled(k.redWins ? "Redwinner" : "Bluewinner"));
        EXPECT_EQ(store.getInt("Whowin", 0), k.redWins ? 1 : 2);
        seconds(1.4);
        EXPECT_EQ(engine.scenes().activeSceneName(), "3_singlePlayer");
        seconds(0.2);
        EXPECT_EQ(engine.scenes().activeSceneName(), "WinnerScene");
        EXPECT_EQ(store.getInt("roundint", -1), 0);
        EXPECT_EQ(store.getInt("score1int", -1), 0);
        EXPECT_EQ(store.getInt("score2int", -1), 0);
        EXPECT_EQ(store.getInt("Whowin", 0), k.redWins ? 1 : 2);
    }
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
        load(k.stored, k.mode == 2 ? "2_twoPlayer" : "3_singlePlayer");
        frames(1);
        MatchController& c = gc();
        SCOPED_TRACE(k.stored);
        EXPECT_EQ(c.whatPlayer, k.mode);
        EXPECT_EQ(shown("TwoPlayer1Buttons"), k.mode == 2);
        EXPECT_EQ(shown("TwoPlayer2Buttons"), k.mode == 2);
        EXPECT_EQ(shown("SinglePlayerButtons"), k.mode == 1);
        EXPECT_EQ(c.camerafollow->whatplayer, k.mode);
        EXPECT_EQ(c.camerafollow->playerRoot1, &c.brukoPlayer1->Root->transform());
        EXPECT_EQ(c.camerafollow->playerRoot2 != nullptr, k.mode == 2);
        EXPECT_EQ(c.fightButtons->brukoPlayer1, c.brukoPlayer1);
        EXPECT_EQ(c.fightButtons->brukoPlayer2, k.mode == 2 ? c.brukoPlayer2 : nullptr);
        c.reduceRedHealth(1000);
        EXPECT_TRUE(c.isScheduled(k.mode == 2 ? "nextFight1" : "nextFight2"));
    }
}

}  // namespace rs::test
