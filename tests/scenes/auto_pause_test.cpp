// Leaving the window pauses a live fight exactly as the pause button does, and nothing
// else: not the countdown, not a fight already paused, not the menu's match controller.
#include <gtest/gtest.h>

#include "fighter/PadControls.hpp"
#include "frontend/GameWorld.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "scenes/SceneRegistry.hpp"

namespace rs::test {
namespace {

class AutoPause : public GameWorld {
protected:
    MatchController* fight() { return engine.scene().findObjectOfType<MatchController>(); }
};

TEST_F(AutoPause, PausesOnlyALiveFightAndNeverResumes) {
    store.setInt(settings_keys::player, 1);
    load(scene_names::singlePlayer);
    // In the countdown the fighters are not released yet: nothing to pause.
    seconds(1);
    EXPECT_FALSE(pauseLiveFight(engine));
    EXPECT_FALSE(MatchController::fightPaused);

    seconds(1.5);
    ASSERT_TRUE(fight()->fighting);
    EXPECT_TRUE(pauseLiveFight(engine));
    EXPECT_TRUE(shown(object_names::pausePanel));
    EXPECT_FALSE(fight()->fighting);
    seconds(0.2);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // A second loss while paused changes nothing, and time stays still until the player
    // resumes.
    EXPECT_FALSE(pauseLiveFight(engine));
    seconds(2);
    EXPECT_TRUE(MatchController::fightPaused);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    tap(object_names::resumeButton);
    EXPECT_FALSE(MatchController::fightPaused);
    EXPECT_TRUE(fight()->fighting);
}

// A pad's Start pauses and resumes like the pause button; a pad pulled out pauses a live
// fight and never resumes a paused one.
TEST_F(AutoPause, PadStartTogglesAndAnUnplugOnlyPauses) {
    store.setInt(settings_keys::player, 2);
    load(scene_names::twoPlayer);
    seconds(2.5);
    auto* pads = find(object_names::matchController)->getComponent<PadControls>();
    ASSERT_TRUE(pads && pads->onPauseRequested);
    ASSERT_EQ(pads->blue, fight()->bluePlayer);
    pads->onPauseRequested(0, false);
    EXPECT_TRUE(MatchController::fightPaused);
    pads->onPauseRequested(1, false);
    EXPECT_FALSE(MatchController::fightPaused);
    EXPECT_TRUE(fight()->fighting);
    pads->onPauseRequested(1, true);
    EXPECT_TRUE(MatchController::fightPaused);
    pads->onPauseRequested(0, true);
    EXPECT_TRUE(MatchController::fightPaused);
}

TEST_F(AutoPause, TheMenuHasNoFightToPause) {
    load(scene_names::mainMenu);
    seconds(2);
    EXPECT_FALSE(pauseLiveFight(engine));
    EXPECT_FALSE(MatchController::fightPaused);
}

}  // namespace
}  // namespace rs::test
