#include <optional>
#include <string>

#include "frontend/GameWorld.hpp"
#include "frontend/IntroSequence.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/MusicKeeper.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"

using namespace rs;

namespace {

class Menu : public test::GameWorld {
protected:
    MainMenu* control() { return engine.scene().findObjectOfType<MainMenu>(); }
    AudioSource* music() { return MusicKeeper::keeper()->music; }
};

// A bare menu controller with a camera 10 units from its target along x.
class Glide : public test::GameWorld {
protected:
    Transform* cam = nullptr;
    Transform* target = nullptr;
    float factor = 0;
    void build(float f) {
        factor = f;
        if (!engine.scenes().has("glide"))
            engine.scenes().add("glide", [this](Scene& s) {
                cam = &s.createObject("Cam").transform();
                target = &s.createObject("Home").transform();
                target->setPosition({10, 0, 0});
                auto& mc = s.createObject("MenuControl").addComponent<MainMenu>();
                mc.cameraMain = &cam->gameObject();
                mc.posreset = target;
                mc.lerpFloat = factor;
            });
        ASSERT_TRUE(engine.scenes().loadNow("glide"));
    }
};

}  // namespace

TEST_F(Glide, TheFactorIsPerFrameAtTimeScaleOneAndGrowsAsTheGameSlows) {
    struct Case {
        float factor, scale, afterOneFrame;
    };
    for (const Case& c :
         {Case{0.1f, 1, 1}, Case{0.1f, 0.5f, 2}, Case{0.6f, 0.5f, 10}, Case{0.1f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.factor) + " at " + std::to_string(c.scale));
        build(c.factor);
        engine.time().timeScale = c.scale;
        // The start routine glides in the first frame.
        engine.runFrames(1);
        EXPECT_NEAR(cam->position().x, c.afterOneFrame, 1e-4f);
        EXPECT_TRUE(cam->position().isFinite());
        engine.time().timeScale = 1;
    }
}

TEST_F(Menu, EveryMenuButtonDoesNothingInTheLoadingScene) {
    load("LoadingScene");
    MainMenu& mc = *control();
    store.setInt("roundint", 4);
    // Viewpoints and factors for the buttons to change, were they live.
    Transform& view = engine.scene().createObject("View").transform();
    mc.pos1 = mc.pos2 = mc.pos3 = mc.pos4 = mc.posreset = &view;
    mc.lerpReset = mc.lerpHigh = 0.5f;
    for (auto button :
         {&MainMenu::playButton, &MainMenu::backToMenuButton, &MainMenu::backToSceneButton,
          &MainMenu::howToPlayButton, &MainMenu::settingsButton, &MainMenu::settingsBackButton,
          &MainMenu::singlePlayerButton, &MainMenu::twoPlayerButton}) {
        (mc.*button)();
        EXPECT_FALSE(engine.scenes().loadPending());
        EXPECT_EQ(mc.campos, nullptr);
        EXPECT_EQ(mc.lerpFloat, 0);
    }
    EXPECT_EQ(store.getInt("roundint", 0), 4);
    EXPECT_FALSE(store.hasKey("whatplayer"));
    engine.runFrames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
}

TEST_F(Menu, TheLoadingSceneShowsTheOpponentAndLoadsTheFightOfTheStoredMode) {
    struct Case {
        std::optional<int> stored;
        const char* fight;
        const char* shownObject;
    };
    for (const Case& c :
         {Case{{}, "3_singlePlayer", "LoadingCpu"}, Case{2, "2_twoPlayer", "LoadingPlayer2"},
          Case{7, "3_singlePlayer", "LoadingCpu"}}) {
        SCOPED_TRACE(c.fight);
        store.deleteKey("whatplayer");
        if (c.stored) store.setInt("whatplayer", *c.stored);
        // No advert service was initialised, so no interstitial is ready: the panel and the
        // fight still come on time.
        load("LoadingScene");
        seconds(1.4);
        EXPECT_FALSE(shown("LoadingPanel"));
        seconds(0.2);
        EXPECT_TRUE(shown("LoadingPanel"));
        EXPECT_TRUE(shown(c.shownObject));
        seconds(2.8);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
        EXPECT_TRUE(until(c.fight, 0.4));
    }
}

TEST_F(Menu, TheWinnerSceneCelebratesTheStoredWinner) {
    struct Case {
        std::optional<int> stored;
        const char* panel;
        const char* other;
    };
    for (const Case& c :
         {Case{{}, "WinnerPanel1", "Winnerpanel2"}, Case{2, "Winnerpanel2", "WinnerPanel1"}}) {
        SCOPED_TRACE(c.panel);
        store.deleteKey("Whowin");
        if (c.stored) store.setInt("Whowin", *c.stored);
        load("WinnerScene");
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown(c.other));
        tap("WinnerMenuButton");
        EXPECT_EQ(engine.scenes().activeSceneName(), "1_mainMenu");
    }
}

TEST_F(Menu, TheModeChoiceAndHowToPlayPanelsOpenAndCloseFromTheirButtons) {
    load("1_mainMenu");
    EXPECT_FALSE(shown("MenuPanel"));
    seconds(1.6);
    EXPECT_TRUE(shown("MenuPanel"));
    EXPECT_TRUE(ads.isBannerShown());
    tap("HowToPlayButton");
    EXPECT_TRUE(shown("HowToPlayPanel"));
    tap("HowToPlayBackButton");
    tap("PlayButton");
    EXPECT_TRUE(shown("ScenePanel"));
    tap("TwoPlayerButton");
    EXPECT_TRUE(shown("SelectPanel"));
    tap("SelectBackButton");
    EXPECT_TRUE(shown("ScenePanel"));
    EXPECT_FALSE(shown("SelectPanel"));
    tap("TwoPlayerButton");
    tap("TwoPlayerStartButton");
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
    EXPECT_EQ(store.getInt("whatplayer", 0), 2);
    EXPECT_FALSE(ads.isBannerShown());
}

TEST_F(Menu, TheIntroShowsFourPanelsAndReachesTheMenuFourPointSevenSecondsAfterPlay) {
    load("intro");
    tap("IntroPlayButton");
    EXPECT_FALSE(shown("IntroPlayButton"));
    EXPECT_TRUE(shown("IntroPanel1"));
    EXPECT_FALSE(shown("IntroPanel2"));
    seconds(1.25);
    EXPECT_TRUE(shown("IntroPanel4"));
    EXPECT_TRUE(shown("IntroPanel1")) << "panels stack up";
    seconds(3.3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "intro");
    EXPECT_TRUE(until("1_mainMenu", 0.3));
}

TEST_F(Menu, AskingForTheSceneMainmenuLogsOneErrorAndTheIntroRunsOn) {
    load("intro");
    LogCapture log;
    engine.scene().findObjectOfType<IntroSequence>()->beklesahne();
    engine.runFrames(3);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count("mainmenu"), 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "intro");
    tap("IntroPlayButton");
    EXPECT_TRUE(until("1_mainMenu", 5));
}

TEST_F(Menu, OneMusicKeeperSurvivesLoadsAndTheMusicRestartsAfterAFight) {
    load("1_mainMenu");
    MusicKeeper* keeper = MusicKeeper::keeper();
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(music()->isPlaying()) << "the menu's first visit starts the music";
    for (const char* scene : {"LoadingScene", "1_mainMenu", "WinnerScene", "1_mainMenu"}) {
        SCOPED_TRACE(scene);
        load(scene);
        EXPECT_EQ(find("BgPlayMusic")->getComponent<MusicKeeper>(), keeper)
            << "look-ups by name reach the keeper, not the copy on its way out";
        engine.runFrames(1);
        EXPECT_EQ(engine.scene().findObjectsOfType<MusicKeeper>().size(), 1u);
        EXPECT_EQ(MusicKeeper::keeper(), keeper);
        EXPECT_TRUE(music()->isPlaying());
    }
    load("3_singlePlayer");
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_FALSE(MusicKeeper::AudioBegin);
    EXPECT_FALSE(keeper->audioplay);
    load("1_mainMenu");
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(MusicKeeper::AudioBegin);
    // The winner scene restarts it and marks it, so the menu lets it run on.
    load("3_singlePlayer");
    load("WinnerScene");
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_TRUE(keeper->audioplay);
}
