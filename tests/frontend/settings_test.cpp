#include <string>
#include <vector>

#include "frontend/GameWorld.hpp"
#include "frontend/SettingsPanel.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

using namespace rs;

namespace {

const char* const kKeys[] = {settings_keys::music, settings_keys::speed,  settings_keys::mass,
                             settings_keys::sound, settings_keys::blood,  settings_keys::player,
                             settings_keys::round, settings_keys::score1, settings_keys::score2,
                             settings_keys::winner};

class Settings : public test::GameWorld {
protected:
    SettingsPanel* panel() { return component<SettingsPanel>(object_names::settingsControl); }
    float slider(const char* name) { return component<Slider>(name)->value(); }
    // The main menu with its buttons up (they show 1.5 s after the start).
    void menu() {
        load(scene_names::mainMenu);
        seconds(1.6);
    }
    void fillStore() {
        store.setFloat(settings_keys::music, 90);
        store.setFloat(settings_keys::speed, 1.75f);
        store.setFloat(settings_keys::mass, 4.5f);
        store.setInt(settings_keys::sound, 0);
        store.setFloat(settings_keys::blood, 2);
        store.setInt(settings_keys::player, 2);
        store.setInt(settings_keys::round, 3);
        store.setInt(settings_keys::score1, 2);
        store.setInt(settings_keys::score2, 1);
        store.setInt(settings_keys::winner, 2);
    }
};

}  // namespace

// The intro's play control clears the match a former run left (round, stars, winner, mode)
// and keeps the player's settings, which the menu then shows and plays with.
TEST_F(Settings, TheIntroClearsTheMatchAndTheMenuShowsTheKeptSettings) {
    fillStore();
    load(scene_names::intro);
    tap(object_names::introPlayButton);
    for (const char* k : {settings_keys::player, settings_keys::round, settings_keys::score1,
                          settings_keys::score2, settings_keys::winner})
        EXPECT_FALSE(store.hasKey(k)) << k;
    for (const char* k : {settings_keys::music, settings_keys::speed, settings_keys::mass,
                          settings_keys::sound, settings_keys::blood})
        EXPECT_TRUE(store.hasKey(k)) << k;
    ASSERT_TRUE(until(scene_names::mainMenu));
    seconds(1.6);
    tap(object_names::settingsButton);
    ASSERT_TRUE(shown(object_names::settingsPanel));
    EXPECT_FLOAT_EQ(slider(object_names::musicSlider), 90);
    EXPECT_FLOAT_EQ(slider(object_names::speedSlider), 1.75f);
    EXPECT_FLOAT_EQ(slider(object_names::massSlider), 4.5f);
    EXPECT_EQ(component<Text>("SpeedSliderValue")->text, "1.75");
    EXPECT_EQ(component<Text>("MassSliderValue")->text, "4.50");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.75f);
    auto* keeper = find(object_names::menuMusic)->getComponent<AudioSource>();
    EXPECT_FLOAT_EQ(keeper->volume, 90 * 0.0015f);
    EXPECT_TRUE(keeper->mute);
}

TEST_F(Settings, TheMuteIsWrittenAtOnceButSliderValuesOnlyBySaveSettings) {
    menu();
    tap(object_names::settingsButton);
    component<Slider>(object_names::musicSlider)->setValue(80);
    engine.runFrames(1);
    auto* keeper = find(object_names::menuMusic)->getComponent<AudioSource>();
    EXPECT_FLOAT_EQ(keeper->volume, 80 * 0.0015f) << "the slider drives the music while open";
    tap(object_names::soundOnButton);
    EXPECT_EQ(store.getInt(settings_keys::sound, 1), 0);
    EXPECT_TRUE(keeper->mute);
    EXPECT_TRUE(shown(object_names::soundOffButton));
    EXPECT_FALSE(shown(object_names::soundOnButton));
    EXPECT_FALSE(store.hasKey(settings_keys::music));
    // Leaving the scene without the back button loses the slider, not the mute.
    engine.scenes().load(scene_names::mainMenu);
    engine.runFrames(2);
    seconds(1.6);
    EXPECT_FALSE(store.hasKey(settings_keys::music));
    tap(object_names::settingsButton);
    EXPECT_FLOAT_EQ(slider(object_names::musicSlider), 50);
    EXPECT_TRUE(shown(object_names::soundOffButton));
    component<Slider>(object_names::musicSlider)->setValue(80);
    engine.runFrames(1);
    tap(object_names::settingsBackButton);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::music, 0), 80);
    tap(object_names::settingsButton);
    tap(object_names::soundOffButton);
    EXPECT_EQ(store.getInt(settings_keys::sound, 0), 1);
    EXPECT_FALSE(keeper->mute);
}

TEST_F(Settings, TheSpeedLabelShowsTheSpeedTimesFakeMultWhileTheStoreGetsTheSpeed) {
    menu();
    tap(object_names::settingsButton);
    panel()->shownSpeedFactor = 2;
    component<Slider>(object_names::speedSlider)->setValue(1.5f);
    engine.runFrames(1);
    EXPECT_EQ(component<Text>("SpeedSliderValue")->text, "3.00");
    tap(object_names::settingsBackButton);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::speed, 0), 1.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.5f) << "settings back applies the speed";
}

TEST_F(Settings, AModeButtonWithThePanelNeverOpenedSavesTheStoredValuesNotZeros) {
    store.setFloat(settings_keys::music, 70);
    store.setFloat(settings_keys::mass, -1);
    // A scene set-up that keeps the panel's component on a hidden object: it never starts.
    ASSERT_TRUE(engine.scenes().loadNow(scene_names::mainMenu));
    findAny(object_names::settingsControl)->setActive(false);
    seconds(1.6);
    ASSERT_FALSE(panel()->isStarted());
    tap(object_names::playButton);
    tap(object_names::singlePlayerButton);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::music, 0), 70);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::speed, 0), 1);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::mass, 0), 3) << "a mass at or below 0 reads as 3";
    EXPECT_EQ(store.getInt(settings_keys::sound, 0), 1);
    EXPECT_EQ(store.getInt(settings_keys::player, 0), 1);
    EXPECT_EQ(store.getInt(settings_keys::round, -1), 0);
    EXPECT_EQ(engine.scenes().activeSceneName(), scene_names::loading);
}

TEST_F(Settings, QuittingResetsTheSpeedOnly) {
    menu();
    tap(object_names::settingsButton);
    component<Slider>(object_names::speedSlider)->setValue(2);
    component<Slider>(object_names::musicSlider)->setValue(20);
    engine.runFrames(1);
    tap(object_names::settingsBackButton);
    engine.applicationQuit();
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::speed, 0), 1);
    EXPECT_FLOAT_EQ(store.getFloat(settings_keys::music, 0), 20);
}

TEST_F(Settings, AStoredMuteSilencesTheSourcesOfEachNewScene) {
    store.setInt(settings_keys::sound, 0);
    for (const char* scene : {scene_names::mainMenu, scene_names::pauseTest}) {
        SCOPED_TRACE(scene);
        load(scene);
        seconds(0.5);
        auto sources = engine.scene().findObjectsOfType<AudioSource>();
        ASSERT_GT(sources.size(), 3u);
        for (AudioSource* a : sources) EXPECT_TRUE(a->mute) << a->gameObject().name;
    }
}

// The sliders' ranges, in the menu's panel and in each fight's: speed and mass stay above zero
// (a time scale; the mass divides the mass force) and within what the game is tuned for.
TEST_F(Settings, SliderRangesInTheMenuAndTheFights) {
    struct Range {
        const char* slider;
        float min, max;
    };
    const Range ranges[] = {
        {"MusicSlider", 0, 100}, {"SpeedSlider", 0.5f, 2}, {"MassSlider", 1, 5}};
    for (const char* scene : {"1_mainMenu", "3_singlePlayer", "2_twoPlayer"}) {
        load(scene);
        for (const Range& r : ranges) {
            SCOPED_TRACE(std::string(scene) + " " + r.slider);
            auto* s = component<Slider>(r.slider);
            ASSERT_NE(s, nullptr);
            EXPECT_FLOAT_EQ(s->minValue, r.min);
            EXPECT_FLOAT_EQ(s->maxValue, r.max);
        }
    }
}

// The menu's mode buttons start a match from nothing: an abandoned match's round and stars
// must not carry into the next one.
TEST_F(Settings, ModeButtonsClearTheRoundAndBothSidesStars) {
    struct Case {
        std::vector<const char*> taps;
        int mode;
    } cases[] = {{{"SinglePlayerButton"}, 1}, {{"TwoPlayerButton", "TwoPlayerStartButton"}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fillStore();
        store.setInt("whatplayer", 3 - c.mode);
        menu();
        tap("PlayButton");
        for (const char* b : c.taps) tap(b);
        EXPECT_EQ(store.getInt("roundint", -1), 0);
        EXPECT_EQ(store.getInt("score1int", -1), 0);
        EXPECT_EQ(store.getInt("score2int", -1), 0);
        EXPECT_EQ(store.getInt("whatplayer", 0), c.mode);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LoadingScene");
    }
}

// The panel's start routine runs its sound pass three times over about 0.3 s, so a source
// that appears just after the scene loads is muted too; one made after the last pass keeps
// its own flag.
TEST_F(Settings, TheStartPassesCatchSourcesThatAppearJustAfterTheLoad) {
    store.setInt("soundOnOffInt", 0);
    load("1_mainMenu");
    seconds(0.12);
    AudioSource& early = engine.scene().createObject("LateSound").addComponent<AudioSource>();
    seconds(0.5);
    AudioSource& late = engine.scene().createObject("LaterSound").addComponent<AudioSource>();
    seconds(0.5);
    EXPECT_TRUE(early.mute);
    EXPECT_FALSE(late.mute);
}

// RESET ALL in the menu's panel and in a fight's clears the whole store: every key of the
// game reads its default afterwards.
TEST_F(Settings, ResetAllClearsEveryKeyFromEitherPanel) {
    for (bool fight : {false, true}) {
        SCOPED_TRACE(fight ? "fight" : "menu");
        if (fight) {
            load("3_singlePlayer");
            seconds(2.5);
            tap("PauseButton");
            seconds(0.2);
            tap("PauseSettingsButton");
        } else {
            menu();
            tap("SettingsButton");
        }
        fillStore();
        store.setInt("someOtherKey", 1);
        tap("SettingsResetButton");
        for (const char* k : kKeys) EXPECT_FALSE(store.hasKey(k)) << k;
        EXPECT_FALSE(store.hasKey("someOtherKey"));
        EXPECT_TRUE(store.saved());
    }
}
