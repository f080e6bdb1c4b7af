#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/FightFixture.hpp"

namespace rs::test {

// Whole rounds with real fighters, real hits and the real controller: the small fight
// scene stands in for both fight scenes, so the controller's reloads build it afresh.
class MatchFlow : public ::testing::Test {
protected:
    std::filesystem::path dir = makeDir();
    SettingsStore store{(dir / "settings.txt").string()};
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    LogCapture log;
    FightFixtureOptions options;
    FightFixture fx;
    int loads = 0;

    static std::filesystem::path makeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_flow_XXXXXX").string();
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        engine.setPrefs(&store);
        engine.time().fixedDeltaTime = 0.02f;
        for (const char* name : {scene_names::singlePlayer, scene_names::twoPlayer})
            engine.scenes().add(name, [this](Scene& s) {
                ++loads;
                fx = buildFightFixture(s, options);
            });
        engine.scenes().add(scene_names::winner, [this](Scene& s) {
            ++loads;
            fx = {};
            s.createObject("Winner");
        });
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Red throws right and left punches at a standing Blue until the round is decided (or
    // the time runs out); returns the game seconds the round took from its load.
    double redPunchesUntilDecided(double maxSeconds) {
        double t0 = engine.time().time;
        int frame = 0;
        while (!fx.control->roundDecided && engine.time().time - t0 < maxSeconds) {
            PlayerFighter& red = *fx.red;
            int phase = frame % 40;
            if (phase == 0) (frame / 40) % 2 ? red.attackL1PressDown() : red.attackR1PressDown();
            if (phase == 20) (frame / 40) % 2 ? red.attackL1PressUp() : red.attackR1PressUp();
            // Punches push both fighters about: Red steps back in reach when too close
            // for a fist to land, and walks in when too far.
            if (phase == 30) {
                float gap = fx.blue->parts[Part::Body]->transform().position().x -
                            red.parts[Part::Body]->transform().position().x;
                gap < 2.5f ? red.left1PressDown() : red.left1PressUp();
                gap > 4.0f ? red.right1PressDown() : red.right1PressUp();
            }
            engine.runFrames(1);
            ++frame;
        }
        fx.red->left1PressUp();
        fx.red->right1PressUp();
        return engine.time().time - t0;
    }
};

// Five rounds of two players, Red winning each: scores climb by one a round, the round
// number is stored before each reload, and the fifth star leads to the winner scene with
// the match cleared and Red stored as the winner.
TEST_F(MatchFlow, TwoPlayerMatchToFiveStars) {
    options.bot = false;
    options.distance = 3.4f;
    store.setInt(settings_keys::player, 2);
    store.setInt(settings_keys::round, 0);
    store.setInt(settings_keys::score1, 0);
    store.setInt(settings_keys::score2, 0);
    ASSERT_TRUE(engine.scenes().loadNow(scene_names::twoPlayer));
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(engine.scenes().activeSceneName(), scene_names::twoPlayer);
        engine.runFrames(1);
        MatchController& c = *fx.control;
        EXPECT_EQ(c.round(), round);
        EXPECT_EQ(c.sides[Side::Red].stars, round);
        EXPECT_EQ(store.getInt(settings_keys::winner, 0), 1);
        double took = redPunchesUntilDecided(120);
        std::printf("round %d decided after %.1f s, blue health %.0f\n", round, took,
                    c.sides[Side::Blue].health);
        ASSERT_TRUE(c.roundDecided);
        EXPECT_TRUE(c.sides[Side::Red].wonRound);
        EXPECT_FALSE(c.sides[Side::Blue].wonRound);
        EXPECT_LE(c.sides[Side::Blue].health, 0);
        EXPECT_GT(c.sides[Side::Red].health, 0);
        EXPECT_TRUE(fx.blue->isRagdoll);
        EXPECT_FALSE(fx.blue->fighting);
        EXPECT_FALSE(fx.red->fighting);
        EXPECT_EQ(store.getInt(settings_keys::score1, -1), round + 1);
        EXPECT_EQ(store.getInt(settings_keys::score2, 0), 0);
        int before = loads;
        if (round < 4) {
            engine.runGameSeconds(3.05);
            EXPECT_EQ(loads, before + 1);
            EXPECT_EQ(store.getInt(settings_keys::round, -1), round + 1);
        } else {
            EXPECT_EQ(store.getInt(settings_keys::winner, 0), 1);
            engine.runGameSeconds(1.55);
            EXPECT_EQ(loads, before + 1);
            EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::winner);
        }
    }
    EXPECT_EQ(store.getInt(settings_keys::round, -1), 0);
    EXPECT_EQ(store.getInt(settings_keys::score1, -1), 0);
    EXPECT_EQ(store.getInt(settings_keys::score2, -1), 0);
    EXPECT_EQ(store.getInt(settings_keys::winner, 0), 1);
}

// One player against the real bot body: the bot is released at 2 s with Red, the reach flag
// follows the real body objects, the bot's own energy bar recovers it, and its knock-out
// reloads the one-player scene.
TEST_F(MatchFlow, OnePlayerRoundWithTheBot) {
    options.bot = true;
    options.distance = 3.4f;
    store.setInt(settings_keys::player, 1);
    ASSERT_TRUE(engine.scenes().loadNow(scene_names::singlePlayer));
    MatchController& c = *fx.control;
    BotFighter& bot = *fx.bot;
    engine.runGameSeconds(1.95);
    EXPECT_FALSE(bot.fighting);
    EXPECT_TRUE(c.botInReach);  // 3.4 apart: in reach
    engine.runGameSeconds(0.1);
    EXPECT_TRUE(bot.fighting);
    EXPECT_TRUE(fx.red->fighting);
    EXPECT_EQ(c.botBody, bot.parts[Part::Body]);

    bot.secondSetPunchEnergy = bot.secondSetPunchEnergyLimit;
    engine.runFrames(1);
    ASSERT_TRUE(c.botExhausted);
    EXPECT_FALSE(c.sides[Side::Blue].exhausted);
    int n = 0;
    while (c.botExhausted && n < 200) {
        engine.runFrames(1);
        ++n;
        if (c.botExhausted) {
            EXPECT_TRUE(bot.leftFistCollider->isTrigger());
        }
    }
    EXPECT_FALSE(c.botExhausted);
    EXPECT_TRUE(bot.canPunch);
    EXPECT_FALSE(bot.leftFistCollider->isTrigger());
    EXPECT_FLOAT_EQ(c.botEnergyBar->value(), 99);

    int before = loads;
    c.takeHealth(Side::Blue, 1000);
    EXPECT_TRUE(bot.isRagdoll);
    EXPECT_FALSE(bot.fighting);
    EXPECT_TRUE(c.sides[Side::Red].wonRound);
    engine.runGameSeconds(3.05);
    EXPECT_EQ(loads, before + 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::singlePlayer);
    EXPECT_EQ(store.getInt(settings_keys::round, -1), 1);
    EXPECT_EQ(store.getInt(settings_keys::score1, -1), 1);
}

}  // namespace rs::test
