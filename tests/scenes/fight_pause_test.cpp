// Pause and resume on the real fight scenes, with their own buttons, fighters and (against
// the computer) the bot and its driver.
#include <gtest/gtest.h>

#include <cmath>

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/GameWorld.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs::test {
namespace {

struct Mode {
    const char* scene;
    int player;
    friend void PrintTo(const Mode& m, std::ostream* os) { *os << m.scene; }
};

class FightPause : public GameWorld, public ::testing::WithParamInterface<Mode> {
protected:
    MatchController* gc = nullptr;
    void loadLive(const Mode& m) {
        store.setInt(settings_keys::player, m.player);
        load(m.scene);
        gc = engine.scene().findObjectOfType<MatchController>();
        ASSERT_NE(gc, nullptr);
        // The countdown releases the fighters at 2 s.
        seconds(2.5);
        ASSERT_TRUE(gc->fighting);
    }
    void pauseFully() {
        tap(object_names::pauseButton);
        seconds(0.2);
        ASSERT_EQ(engine.time().timeScale, 0.0f);
    }
    bool blueLive() const {
        return gc->playMode == 1 ? gc->bot->fighting : gc->bluePlayer->fighting;
    }
};

TEST_P(FightPause, FightersStopAtOnceTimeFreezesATenthLater) {
    loadLive(GetParam());
    // Red's left punch key held from the press of the pause on.
    feed.key("s", true);
    gc->pauseFight();
    EXPECT_FALSE(gc->redFighter->fighting);
    EXPECT_FALSE(blueLive());
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << "time runs for the tenth of a second";
    EXPECT_FALSE(gc->redFighter->inPunchLeft1) << "a paused fighter takes no input";
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    int64_t steps = engine.fixedStepCount();
    seconds(1);
    EXPECT_EQ(engine.fixedStepCount(), steps);
    EXPECT_FALSE(gc->redFighter->inPunchLeft1);
    feed.key("s", false);
}

TEST_P(FightPause, SettingsNeverResumeAndTheResumeRunsAtTheStoredSpeed) {
    store.setFloat(settings_keys::speed, 2);
    loadLive(GetParam());
    pauseFully();
    for (int i = 0; i < 2; ++i) {
        tap(object_names::pauseSettingsButton);
        EXPECT_TRUE(shown(object_names::settingsPanel));
        EXPECT_FALSE(shown(object_names::pausePanel));
        tap(object_names::settingsBackButton);
        seconds(0.5);
        EXPECT_TRUE(shown(object_names::pausePanel));
        EXPECT_TRUE(MatchController::fightPaused);
        EXPECT_FALSE(gc->fighting);
        EXPECT_FALSE(gc->redFighter->fighting);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    }
    tap(object_names::resumeButton);
    EXPECT_TRUE(gc->redFighter->fighting);
    EXPECT_TRUE(blueLive());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 2);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.04f);
}

// The stored game speed is what the fight runs at: from its first frame, and after every
// resume (by the button and by Escape), each 1/60 s frame advances speed/60 s of game time.
TEST_P(FightPause, TheStoredSpeedHoldsFromTheFirstFrameAndAfterEveryResume) {
    for (float speed : {2.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        store.setFloat(settings_keys::speed, speed);
        // The last scene (the menu's speed, a former fight's resume) left time at 1.
        engine.time().timeScale = 1;
        engine.time().fixedDeltaTime = 0.02f;
        store.setInt(settings_keys::player, GetParam().player);
        load(GetParam().scene);
        gc = engine.scene().findObjectOfType<MatchController>();
        ASSERT_NE(gc, nullptr);
        auto oneFrame = [&] {
            double t0 = engine.time().time;
            engine.runFrames(1);
            return engine.time().time - t0;
        };
        EXPECT_NEAR(oneFrame(), speed / 60.0, 1e-6) << "the fight's first frame";
        for (int i = 0; i < 600 && !gc->fighting; ++i) engine.runFrames(1);
        ASSERT_TRUE(gc->fighting);
        for (bool byEscape : {false, true}) {
            SCOPED_TRACE(byEscape ? "escape" : "buttons");
            pauseFully();
            if (byEscape)
                press("escape");
            else
                tap(object_names::resumeButton);
            EXPECT_NEAR(oneFrame(), speed / 60.0, 1e-6) << "after the resume";
            EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f * speed);
        }
    }
}

std::string modeName(const ::testing::TestParamInfo<Mode>& p) {
    return p.param.player == 1 ? "Single" : "Two";
}
INSTANTIATE_TEST_SUITE_P(Scenes, FightPause,
                         ::testing::Values(Mode{scene_names::singlePlayer, 1},
                                           Mode{scene_names::twoPlayer, 2}),
                         modeName);

class BotPause : public FightPause {
protected:
    void SetUp() override { loadLive({scene_names::singlePlayer, 1}); }
    BotFighter& bot() { return *gc->bot; }
    Vector3 rootVelocity() { return bot().bodies[Part::Body]->velocity(); }
    // New fist presses per second of the bot being in reach of Red.
    double punchRate(double secs) {
        int presses = 0, inReach = 0;
        for (int f = 0; f < secs * 60; ++f) {
            engine.runFrames(1);
            // A press of this frame's routines is used up in the next frame's update.
            if (bot().leftFistPressed || bot().rightFistPressed) ++presses;
            if (gc->botInReach) ++inReach;
        }
        return inReach ? presses * 60.0 / inReach : 0;
    }
};

// A move held through a pause: while time stands still nothing may pile up in the bot's
// velocity, so the resume does not fling it across the ring.
TEST_F(BotPause, AMoveHeldThroughThePausePushesNothing) {
    pauseFully();
    Vector3 v0 = rootVelocity();
    float x0 = bot().parts[Part::Root]->transform().position().x;
    bot().left2PressDown();
    seconds(2);
    EXPECT_LT((rootVelocity() - v0).magnitude(), 1e-4f);
    tap(object_names::resumeButton);
    seconds(0.3);
    EXPECT_LT(std::abs(bot().parts[Part::Root]->transform().position().x - x0), 0.5f);
    EXPECT_LT(rootVelocity().magnitude(), 3.0f);
}

// Each resume restarts the driver's two loops instead of adding a pair: its punch rate in
// reach of Red stays what it was, and the presses its stopped loops held are let go.
TEST_F(BotPause, EachResumeRestartsTheDriverInsteadOfAddingLoops) {
    // Red walks up to the bot.
    feed.key("c", true);
    for (int i = 0; i < 10 * 60 && !gc->botInReach; ++i) engine.runFrames(1);
    feed.key("c", false);
    ASSERT_TRUE(gc->botInReach) << "the bot never came in reach";
    // Red only stands there and takes it: health enough that no knock-out ends the round
    // while the bot's rate is measured.
    gc->sides[Side::Red].health = 1e6f;
    double before = punchRate(10);
    for (int i = 0; i < 2; ++i) {
        pauseFully();
        bot().left2PressDown();
        bot().right2PressDown();
        bot().attackL2PressDown();
        bot().attackR2PressDown();
        tap(object_names::resumeButton);
        EXPECT_FALSE(bot().left2 || bot().right2 || bot().leftFistHeld || bot().rightFistHeld);
        seconds(1);
    }
    double after = punchRate(10);
    EXPECT_GT(before, 0.3);
    EXPECT_LT(after, before * 1.6) << "before " << before;
    EXPECT_GT(after, before * 0.5) << "before " << before;
}

}  // namespace
}  // namespace rs::test
