/*
 * Drives the pause interface by taps and the Escape key, or calls the controller directly, then
 * reads the controller's flags, the visible panels and the engine's time scale. A pause has two
 * stages: the fighters stop first, and a tenth of a second later the world freezes, with both the
 * time scale and the physics step at zero. Several cases act inside that gap. Escape adds another
 * tenth before the pause itself, and a resume takes its speed from the stored settings.
 */
#include <optional>

#include "fighter/PlayerFighter.hpp"
#include "frontend/GameWorld.hpp"
#include "frontend/SettingsPanel.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Slider.hpp"

using namespace rs;

namespace {

// The pause interface over two released fighters in two-player mode.
class Pause : public test::GameWorld {
protected:
    // Belongs to the loaded scene, so it mustn't be used once another scene is loaded; the menu
    // test reads just the engine after its tap.
    MatchController* gc = nullptr;
    void SetUp() override {
        load(scene_names::pauseTest);
        gc = engine.scene().findObjectOfType<MatchController>();
        ASSERT_NE(gc, nullptr);
        seconds(0.5);
    }
    bool fightersLive() const { return gc->redFighter->fighting && gc->bluePlayer->fighting; }
    // Lets 0.2 s pass to find out, so it moves the test's time on. It is also called while the
    // world is frozen, when the step count must stay put.
    bool physicsSteps() {
        int64_t before = engine.fixedStepCount();
        seconds(0.2);
        return engine.fixedStepCount() > before;
    }
    // Pauses with the on-screen button and waits for the freeze.
    void pauseFully() {
        tap(object_names::pauseButton);
        seconds(0.2);
        // In a helper, a failed ASSERT returns from the helper alone; the calling test goes on.
        ASSERT_EQ(engine.time().timeScale, 0);
    }
};

}  // namespace

TEST_F(Pause, FightersStopAtOnceAndTheWorldFreezesATenthOfASecondLater) {
    gc->pauseFight();
    EXPECT_FALSE(gc->redFighter->fighting);
    EXPECT_FALSE(gc->bluePlayer->fighting);
    EXPECT_TRUE(MatchController::fightPaused);
    EXPECT_TRUE(shown(object_names::pausePanel));
    EXPECT_FALSE(shown(object_names::pauseButton));
    // Time still runs for the tenth of a second (0.1 s at 60 frames is 6 frames).
    engine.runFrames(5);
    // Checking after 5 and again after 7 frames brackets the sixth, so rounding in the frame times
    // can't decide the result.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0);
    EXPECT_FALSE(physicsSteps());
}

// The resume brings back the stored speed and a physics step to match; a speed the slider
// cannot give reads as 1.
TEST_F(Pause, ResumeRunsThePhysicsAgainAtTheStoredSpeed) {
    // Each pass pauses at the speed the last one left running. A stored 2 gives a step of 0.04 s,
    // 0.5 gives 0.01 s, and -1 falls back to a speed of 1 and 0.02 s.
    for (float stored : {2.0f, 0.5f, -1.0f}) {
        SCOPED_TRACE(stored);
        store.setFloat(settings_keys::speed, stored);
        pauseFully();
        tap(object_names::resumeButton);
        EXPECT_FALSE(MatchController::fightPaused);
        EXPECT_TRUE(fightersLive());
        EXPECT_FALSE(shown(object_names::pausePanel));
        float want = stored > 0 ? stored : 1;
        EXPECT_FLOAT_EQ(engine.time().timeScale, want);
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f * want);
        EXPECT_TRUE(physicsSteps());
    }
}

// A second pause (the button, or Escape) before the first one's freeze has landed freezes
// the world on the first one's schedule, as a single pause does.
TEST_F(Pause, ARepeatedPauseFreezesOnTheFirstPresssSchedule) {
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "escape" : "pause button");
        auto pauseOnce = [&] {
            if (byEscape)
                press("escape");
            else {
                gc->pauseFight();
                engine.runFrames(1);
            }
        };
        // Frames from the first press to the freeze, with a second press 3 frames later.
        auto framesToFreeze = [&](bool twice) {
            int n = 0;
            pauseOnce();
            ++n;
            for (; n < 60 && engine.time().timeScale > 0; ++n) {
                // The first press and two frames bring n to 3. The repeat counts as the next frame
                // through continue, so n moves on and the press isn't made again.
                if (twice && n == 3) {
                    pauseOnce();
                    continue;
                }
                engine.runFrames(1);
            }
            // Resuming leaves a live fight for the next measurement, and the half second would
            // show a freeze or pause still waiting.
            gc->continueFight();
            seconds(0.5);
            EXPECT_FALSE(MatchController::fightPaused);
            EXPECT_TRUE(fightersLive());
            return n;
        };
        int once = framesToFreeze(false);
        // At 60 frames a second the freeze delay is 6 frames. Escape waits another 6 before it
        // pauses, which makes at least 12.
        EXPECT_GE(once, byEscape ? 12 : 6);
        EXPECT_EQ(framesToFreeze(true), once);
    }
}

TEST_F(Pause, AResumeWithinATenthOfASecondLeavesNoFreezeBehind) {
    gc->pauseFight();
    // Two frames are short of the sixth, where the freeze would land, so the resume has to cancel
    // it.
    engine.runFrames(2);
    gc->continueFight();
    seconds(0.5);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(shown(object_names::pausePanel));
    EXPECT_TRUE(fightersLive());
    EXPECT_TRUE(physicsSteps());
}

TEST_F(Pause, EscapePausesALiveFightLaterAndResumesARealPauseAtOnce) {
    press("escape");
    EXPECT_TRUE(gc->redFighter->fighting) << "the pause comes 0.1 s after the key";
    seconds(0.2);
    EXPECT_TRUE(MatchController::fightPaused);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    press("escape");
    EXPECT_FALSE(MatchController::fightPaused);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(fightersLive());
    // No stray resume or pause is left waiting.
    seconds(0.5);
    EXPECT_FALSE(MatchController::fightPaused);
    EXPECT_TRUE(fightersLive());
}

TEST_F(Pause, EscapeTwiceWithinATenthPausesOnceAndTheResumeStillReleases) {
    press("escape");
    // The first press is still waiting for its pause, so this one must neither cancel it nor turn
    // into a resume.
    press("escape");
    seconds(0.3);
    EXPECT_TRUE(MatchController::fightPaused);
    gc->continueFight();
    EXPECT_TRUE(fightersLive());
}

TEST_F(Pause, NothingReleasesFightersThatWereNotLive) {
    // The countdown (or a decided round): the fighters are held.
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "escape" : "pause and resume buttons");
        gc->fighting = false;
        gc->redFighter->fighting = gc->bluePlayer->fighting = false;
        if (byEscape) {
            // A stray resume would also throw away the applied game speed.
            store.setFloat(settings_keys::speed, 2);
            gc->setTime();
            press("escape");
        } else {
            // Here the pause is real, so the resume has to respect that the fighters were held
            // before it.
            pauseFully();
            tap(object_names::resumeButton);
        }
        seconds(0.4);
        EXPECT_FALSE(MatchController::fightPaused);
        EXPECT_FALSE(gc->fighting);
        EXPECT_FALSE(gc->redFighter->fighting);
        EXPECT_FALSE(gc->bluePlayer->fighting);
        EXPECT_FLOAT_EQ(engine.time().timeScale, byEscape ? 2 : 1);
        // Clears the speed of 2 so that the second pass starts, and ends, at 1.
        store.deleteKey(settings_keys::speed);
        gc->setTime();
    }
}

TEST_F(Pause, OpeningAndClosingSettingsNeverResumes) {
    pauseFully();
    tap(object_names::pauseSettingsButton);
    EXPECT_TRUE(shown(object_names::settingsPanel));
    EXPECT_FALSE(shown(object_names::pausePanel));
    EXPECT_FALSE(shown(object_names::healthPanel));
    tap(object_names::settingsBackButton);
    seconds(0.5);
    EXPECT_FALSE(shown(object_names::settingsPanel));
    EXPECT_TRUE(shown(object_names::pausePanel));
    EXPECT_TRUE(shown(object_names::healthPanel));
    EXPECT_TRUE(MatchController::fightPaused);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(gc->redFighter->fighting);
}

TEST_F(Pause, SettingsChangedWhilePausedReachTheFightOnResume) {
    pauseFully();
    tap(object_names::pauseSettingsButton);
    component<Slider>(object_names::musicSlider)->setValue(80);
    component<Slider>(object_names::massSlider)->setValue(4);
    engine.runFrames(1);
    tap(object_names::settingsBackButton);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::music, 0), 80);
    // 80 on the slider gives a volume of 0.12 while the fight is still paused. The mass is checked
    // after the resume, where 4 gives a force of 2 / 4.
    EXPECT_FLOAT_EQ(gc->music->volume, 80 * 0.0015f) << "closing applies the music at once";
    tap(object_names::resumeButton);
    seconds(0.3);
    EXPECT_FLOAT_EQ(gc->redFighter->massforce, 0.5f);
    EXPECT_FLOAT_EQ(gc->bluePlayer->massforce, 0.5f);
}

TEST_F(Pause, MassAtOrBelowZeroReadsAsTheDefault) {
    struct Case {
        std::optional<float> stored;
        float force;
    };
    // The force is 2 divided by the mass, and no value, 0 and -2 all read as a mass of 3. A tiny
    // positive mass is taken as it stands: 2 / 1e-30 is 2e30, still within a float's range.
    for (const Case& c : {Case{{}, 2.0f / 3}, Case{0, 2.0f / 3}, Case{-2, 2.0f / 3},
                          Case{1e-30f, 2e30f}, Case{4, 0.5f}}) {
        SCOPED_TRACE(c.stored.value_or(-99));
        store.deleteKey(settings_keys::mass);
        if (c.stored) store.setFloat(settings_keys::mass, *c.stored);
        gc->setMass();
        EXPECT_FLOAT_EQ(gc->redFighter->massforce, c.force);
        EXPECT_TRUE(std::isfinite(gc->redFighter->massforce));
    }
}

TEST_F(Pause, TheMenuControlGoesBackToTheMainMenuWithTheStoredSpeed) {
    store.setFloat(settings_keys::speed, 0.5f);
    pauseFully();
    tap(object_names::pauseMenuButton);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::mainMenu);
    // The menu must not inherit the pause's time scale of 0. The step follows the speed as 0.02 *
    // 0.5.
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.01f);
}

TEST_F(Pause, AStoredSpeedAtOrBelowZeroReadsAsOneSoTimeNeverStandsStill) {
    // 1.5 shows that a positive speed passes through unchanged, with a step of 0.03 s.
    for (float stored : {0.0f, -0.5f, 1.5f}) {
        SCOPED_TRACE(stored);
        store.setFloat(settings_keys::speed, stored);
        gc->setTime();
        float want = stored > 0 ? stored : 1;
        EXPECT_FLOAT_EQ(engine.time().timeScale, want);
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, want * 0.02f);
    }
}
