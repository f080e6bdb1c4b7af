/*
 * Drives the front-end scenes through taps, key-value settings and simulated seconds, then checks
 * which panels show, which scene is active and what was stored. One fixture loads the game's own
 * scenes; the other registers a tiny scene to measure a single step of the menu camera. The
 * settings store carries a choice from one scene to the next, so several tests write or delete
 * keys before loading. Where timing matters, a check just before the expected moment is paired
 * with one just after it.
 */
#include <optional>
#include <string>

#include "frontend/GameWorld.hpp"
#include "frontend/IntroSequence.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/MusicKeeper.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Panel.hpp"

using namespace rs;

namespace {

class Menu : public test::GameWorld {
protected:
    // Looks in the current scene on each call, because a controller found before a load belongs to
    // the scene that was left.
    MainMenu* control() { return engine.scene().findObjectOfType<MainMenu>(); }
    // Goes through the static keeper rather than a scene look-up, so it needs a keeper to exist;
    // the music test asserts that before its first call.
    AudioSource* music() { return MusicKeeper::keeper()->music; }
};

// A bare menu controller with a camera 10 units from its target along x.
class Glide : public test::GameWorld {
protected:
    Transform* cam = nullptr;
    Transform* target = nullptr;
    float factor = 0;
    // Stores the factor before loading, since the scene's builder reads it while the scene is
    // being made. The builder also sets cam and target again, so pointers from an earlier build
    // must not be kept.
    void build(float f) {
        factor = f;
        // The name is registered once per test. Later calls reuse the same builder, which sees the
        // new factor through the captured fixture.
        if (!engine.scenes().has("glide"))
            engine.scenes().add("glide", [this](Scene& s) {
                cam = &s.createObject("Cam").transform();
                target = &s.createObject("Home").transform();
                // The camera keeps its starting place at x = 0, so its x after a frame is the
                // distance covered out of 10.
                target->setPosition({10, 0, 0});
                auto& mc = s.createObject(object_names::mainMenu).addComponent<MainMenu>();
                mc.mainCamera = &cam->gameObject();
                mc.homeView = target;
                mc.glideRate = factor;
            });
        ASSERT_TRUE(engine.scenes().loadNow("glide"));
    }
};

}  // namespace

// The share of the distance covered in a frame is the factor divided by the time scale, at most 1.
// With 10 units to go, 0.1 at scale 1 moves 1 unit and 0.1 at scale 0.5 moves 2; 0.6 at 0.5 would
// be 1.2 and stops at the target, 10. At scale 0 the camera stays put.
TEST_F(Glide, TheFactorIsPerFrameAtTimeScaleOneAndGrowsAsTheGameSlows) {
    struct Case {
        float factor, scale, afterOneFrame;
    };
    for (const Case& c :
         {Case{0.1f, 1, 1}, Case{0.1f, 0.5f, 2}, Case{0.6f, 0.5f, 10}, Case{0.1f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.factor) + " at " + std::to_string(c.scale));
        build(c.factor);
        // Set after the load but before the first frame, so the glide's first step already sees
        // this scale.
        engine.time().timeScale = c.scale;
        // The start routine glides in the first frame.
        engine.runFrames(1);
        EXPECT_NEAR(cam->position().x, c.afterOneFrame, 1e-4f);
        // A scale of 0 must not turn the division into an infinite or undefined position.
        EXPECT_TRUE(cam->position().isFinite());
        engine.time().timeScale = 1;
    }
}

TEST_F(Menu, EveryMenuButtonDoesNothingInTheLoadingScene) {
    load(scene_names::loading);
    MainMenu& mc = *control();
    // Starting a match from the menu sets the round to 0, so a 4 that survives shows that neither
    // start button ran.
    store.setInt(settings_keys::round, 4);
    // Viewpoints and factors for the buttons to change, were they live.
    Transform& view = engine.scene().createObject("View").transform();
    // With the views left null, a null cameraTarget below would prove nothing; the non-zero rates
    // do the same for glideRate.
    mc.playView = mc.howToPlayView = mc.settingsView = mc.matchView = mc.homeView = &view;
    mc.menuGlideRate = mc.howToPlayGlideRate = 0.5f;
    for (auto button :
         {&MainMenu::showModeChoice, &MainMenu::backToMenu, &MainMenu::backToModeChoice,
          &MainMenu::showHowToPlay, &MainMenu::openSettings, &MainMenu::closeSettings,
          &MainMenu::startSinglePlayer, &MainMenu::startTwoPlayer}) {
        (mc.*button)();
        EXPECT_FALSE(engine.scenes().loadPending());
        EXPECT_EQ(mc.cameraTarget, nullptr);
        EXPECT_EQ(mc.glideRate, 0);
    }
    EXPECT_EQ(store.getInt(settings_keys::round, 0), 4);
    EXPECT_FALSE(store.hasKey(settings_keys::player));
    // Gives a load that was asked for but not reported as pending a frame in which to show itself.
    engine.runFrames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::loading);
}

TEST_F(Menu, TheLoadingSceneShowsTheOpponentAndLoadsTheFightOfTheStoredMode) {
    struct Case {
        std::optional<int> stored;
        const char* fight;
        const char* shownObject;
    };
    // No stored mode and the unknown mode 7 both lead to the one-player fight; 2 leads to the
    // two-player one.
    for (const Case& c : {Case{{}, scene_names::singlePlayer, object_names::loadingCpu},
                          Case{2, scene_names::twoPlayer, object_names::loadingPlayer2},
                          Case{7, scene_names::singlePlayer, object_names::loadingCpu}}) {
        SCOPED_TRACE(c.fight);
        // Removes the mode left by the previous case, so that the empty case really runs without
        // the key.
        store.deleteKey(settings_keys::player);
        if (c.stored) store.setInt(settings_keys::player, *c.stored);
        // No advert service was initialised, so no interstitial is ready: the panel and the
        // fight still come on time.
        load(scene_names::loading);
        // The panel is still hidden at 1.4 s and up by 1.6 s. The fight has not begun at 4.4 s and
        // must be there within another 0.4 s.
        seconds(1.4);
        EXPECT_FALSE(shown(object_names::loadingPanel));
        seconds(0.2);
        EXPECT_TRUE(shown(object_names::loadingPanel));
        EXPECT_TRUE(shown(c.shownObject));
        seconds(2.8);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::loading);
        EXPECT_TRUE(until(c.fight, 0.4));
    }
}

TEST_F(Menu, TheWinnerSceneCelebratesTheStoredWinner) {
    struct Case {
        std::optional<int> stored;
        const char* panel;
        const char* other;
        const char* view;  // the camera turns to it
    };
    // With no winner stored the scene celebrates red; 2 selects blue.
    for (const Case& c : {Case{{},
                               object_names::redWinnerPanel,
                               object_names::blueWinnerPanel,
                               object_names::redWinnerView},
                          Case{2, object_names::blueWinnerPanel, object_names::redWinnerPanel,
                               object_names::blueWinnerView}}) {
        SCOPED_TRACE(c.panel);
        store.deleteKey(settings_keys::winner);
        if (c.stored) store.setInt(settings_keys::winner, *c.stored);
        load(scene_names::winner);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown(c.other));
        GameObject* camera = engine.scene().find(object_names::mainCamera);
        GameObject* view = engine.scene().find(c.view);
        ASSERT_TRUE(camera && view);
        // Only the rotation is compared: the camera turns towards the winner's view, and its
        // position is not checked here.
        EXPECT_TRUE(camera->transform().rotation() == view->transform().rotation());
        tap(object_names::winnerMenuButton);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::mainMenu);
    }
}

// REMATCH plays the same match again: the stored mode and bot level, from round 0 with no
// stars (whatever a damaged store still holds).
TEST_F(Menu, RematchStartsTheSameModeAndLevelAfresh) {
    struct Case {
        int mode, level;
        const char* fight;
    };
    // Mode and level differ between the two cases, so a rematch that fell back to fixed values
    // would fail at least one of them.
    for (const Case& c :
         {Case{1, 2, scene_names::singlePlayer}, Case{2, 1, scene_names::twoPlayer}}) {
        SCOPED_TRACE(c.fight);
        store.setInt(settings_keys::player, c.mode);
        store.setInt(settings_keys::botLevel, c.level);
        // A leftover of three stars that the rematch has to wipe.
        store.setInt(settings_keys::score1, 3);
        load(scene_names::winner);
        ASSERT_TRUE(shown(object_names::winnerRematchButton));
        ASSERT_TRUE(shown(object_names::winnerMenuButton));
        tap(object_names::winnerRematchButton);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::loading);
        // Six seconds leave room for the loading scene, which takes about four and a half before
        // the fight starts.
        ASSERT_TRUE(until(c.fight, 6));
        EXPECT_EQ(store.getInt(settings_keys::player, 0), c.mode);
        EXPECT_EQ(store.getInt(settings_keys::botLevel, -1), c.level);
        // The fallback of -1 means the keys must be written as 0; merely deleting them would fail.
        for (const char* k : {settings_keys::round, settings_keys::score1, settings_keys::score2})
            EXPECT_EQ(store.getInt(k, -1), 0) << k;
    }
}

// The one-player choice's level buttons store the level and light the chosen one; the
// 1 PLAYER button then plays at it.
TEST_F(Menu, TheLevelButtonsStoreTheBotLevel) {
    load(scene_names::mainMenu);
    seconds(1.6);
    tap(object_names::playButton);
    const char* buttons[] = {object_names::botLevelEasyButton, object_names::botLevelNormalButton,
                             object_names::botLevelHardButton};
    auto lit = [&](const char* name) {
        auto* mc = engine.scene().findObjectOfType<MainMenu>();
        return component<Panel>(name)->color == mc->levelLit;
    };
    EXPECT_TRUE(lit(object_names::botLevelNormalButton)) << "normal with nothing stored";
    // Normal is lit at first, so this order makes each tap change the level. Ending on 1 shows
    // that normal is stored as a value and not left to the default.
    for (int level : {2, 0, 1}) {
        SCOPED_TRACE(level);
        tap(buttons[level]);
        EXPECT_EQ(store.getInt(settings_keys::botLevel, -1), level);
        // Checks all three buttons after a tap, so the one lit before must have gone dark.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(buttons[i]), i == level) << buttons[i];
    }
    // Leaves a level other than normal in the store, so the last check would notice if starting
    // the match reset it.
    tap(object_names::botLevelHardButton);
    tap(object_names::singlePlayerButton);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::loading);
    EXPECT_EQ(store.getInt(settings_keys::botLevel, -1), 2);
}

TEST_F(Menu, TheModeChoiceAndHowToPlayPanelsOpenAndCloseFromTheirButtons) {
    load(scene_names::mainMenu);
    EXPECT_FALSE(shown(object_names::menuPanel));
    // The menu's buttons appear about 1.5 s after the start; taps before that would find the panel
    // hidden.
    seconds(1.6);
    EXPECT_TRUE(shown(object_names::menuPanel));
    EXPECT_TRUE(ads.isBannerShown());
    tap(object_names::howToPlayButton);
    EXPECT_TRUE(shown(object_names::howToPlayPanel));
    tap(object_names::howToPlayBackButton);
    tap(object_names::playButton);
    EXPECT_TRUE(shown(object_names::scenePanel));
    // Two-player mode goes through one more panel before the match starts, and its back button
    // returns to the mode choice, not to the main menu.
    tap(object_names::twoPlayerButton);
    EXPECT_TRUE(shown(object_names::selectPanel));
    tap(object_names::selectBackButton);
    EXPECT_TRUE(shown(object_names::scenePanel));
    EXPECT_FALSE(shown(object_names::selectPanel));
    tap(object_names::twoPlayerButton);
    tap(object_names::twoPlayerStartButton);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::loading);
    EXPECT_EQ(store.getInt(settings_keys::player, 0), 2);
    // The banner belongs to the menu and must be gone once the loading scene is active.
    EXPECT_FALSE(ads.isBannerShown());
}

TEST_F(Menu, TheIntroShowsFourPanelsAndReachesTheMenuFourPointSevenSecondsAfterPlay) {
    load(scene_names::intro);
    tap(object_names::introPlayButton);
    EXPECT_FALSE(shown(object_names::introPlayButton));
    EXPECT_TRUE(shown(object_names::introPanel1));
    EXPECT_FALSE(shown(object_names::introPanel2));
    // The first panel shows at once and the fourth within 1.25 s, with the earlier ones left in
    // place.
    seconds(1.25);
    EXPECT_TRUE(shown(object_names::introPanel4));
    EXPECT_TRUE(shown(object_names::introPanel1)) << "panels stack up";
    // 1.25 + 3.3 puts the clock at 4.55 s, just short of the change; the next wait allows until
    // 4.85 s, which brackets 4.7.
    seconds(3.3);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::intro);
    EXPECT_TRUE(until(scene_names::mainMenu, 0.3));
}

TEST_F(Menu, AskingForTheSceneMainmenuLogsOneErrorAndTheIntroRunsOn) {
    load(scene_names::intro);
    // Created after the load, so that only messages from the call below are counted.
    LogCapture log;
    engine.scene().findObjectOfType<IntroSequence>()->loadMenuByName();
    // Several frames show that the error is logged once, not repeated, and that no late scene
    // change follows.
    engine.runFrames(3);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count("mainmenu"), 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::intro);
    // The failed request must not block the normal way from the intro to the menu.
    tap(object_names::introPlayButton);
    EXPECT_TRUE(until(scene_names::mainMenu, 5));
}

TEST_F(Menu, OneMusicKeeperSurvivesLoadsAndTheMusicRestartsAfterAFight) {
    load(scene_names::mainMenu);
    MusicKeeper* keeper = MusicKeeper::keeper();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(music()->isPlaying()) << "the menu's first visit starts the music";
    // Visits the menu twice more, since loading a scene with its own keeper is what could leave
    // two of them or replace the first.
    for (const char* scene : {scene_names::loading, scene_names::mainMenu, scene_names::winner,
                              scene_names::mainMenu}) {
        SCOPED_TRACE(scene);
        load(scene);
        // Checked before another frame runs, while a second keeper may still be present; after the
        // frame exactly one must remain.
        EXPECT_EQ(find(object_names::menuMusic)->getComponent<MusicKeeper>(), keeper)
            << "look-ups by name reach the keeper, not the copy on its way out";
        engine.runFrames(1);
        EXPECT_EQ(engine.scene().findObjectsOfType<MusicKeeper>().size(), 1u);
        EXPECT_EQ(MusicKeeper::keeper(), keeper);
        EXPECT_TRUE(music()->isPlaying());
    }
    // Entering a fight stops the music and clears both flags, which lets the next menu visit start
    // it again.
    load(scene_names::singlePlayer);
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_FALSE(MusicKeeper::musicStarted);
    EXPECT_FALSE(keeper->startedInWinnerScene);
    load(scene_names::mainMenu);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(MusicKeeper::musicStarted);
    // The winner scene restarts it and marks it, so the menu lets it run on.
    load(scene_names::singlePlayer);
    // Comes straight from a fight, so the music is silent and the winner scene itself has to start
    // it.
    load(scene_names::winner);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(keeper->startedInWinnerScene);
}
