// The controls panel: a key per action per player, kept in the store, refused when it would
// make one key do two things, back to the defaults on demand, and played by the fighters.
#include <string>

#include "fighter/KeyBindings.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/ControlsPanel.hpp"
#include "frontend/GameWorld.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"

using namespace rs;

namespace {

using V = KeyBindings::Verdict;
using A = KeyAction;

TEST(KeyBindingRules, WhatMayShareAKey) {
    const KeyBindings b = KeyBindings::defaults();
    struct Case {
        A action;
        const char* key;
        V verdict;
        A holder;
    } cases[] = {
        {A::RedBack, "x", V::Bound, A::RedBack},
        {A::RedBack, "z", V::Bound, A::RedBack},             // its own key again
        {A::RedBack, "c", V::Taken, A::RedForward},          // same player
        {A::BlueLeftFist, "w", V::Taken, A::BlueRightFist},  // same player
        {A::BlueLeftFist, "s", V::Bound, A::RedBack},        // fists across players
        {A::RedRightFist, "s", V::Taken, A::RedLeftFist},
        {A::BlueBack, "z", V::Taken, A::RedBack},            // a step is never shared
        {A::RedLeftFist, "left", V::Taken, A::BlueForward},  // nor a fist with a step
        {A::RedBack, "escape", V::Reserved, A::RedBack},
        {A::BlueBack, "f11", V::Reserved, A::BlueBack},
    };
    for (const Case& c : cases) {
        KeyBindings::Result r = b.check(c.action, Input::codeOf(c.key));
        EXPECT_EQ(r.verdict, c.verdict) << KeyBindings::describe(c.action) << " " << c.key;
        if (c.verdict == V::Taken) {
            EXPECT_EQ(r.holder, c.holder) << c.key;
        }
    }
    EXPECT_EQ(b.check(A::RedBack, 500).verdict, V::Unknown);
    // The defaults pass their own rules: nothing a player who never remaps has is refused.
    for (int i = 0; i < KeyBindings::kCount; ++i)
        EXPECT_EQ(b.check(static_cast<A>(i), b.codes[static_cast<size_t>(i)]).verdict, V::Bound);
}

TEST(KeyBindingRules, DefaultsAreTheFightersOwnKeys) {
    PlayerFighter plain, mapped;
    KeyBindings::defaults().apply(mapped);
    for (auto field :
         {&PlayerFighter::back1, &PlayerFighter::forward1, &PlayerFighter::back2,
          &PlayerFighter::forward2, &PlayerFighter::punchLeft1, &PlayerFighter::punchRight1,
          &PlayerFighter::punchLeft2, &PlayerFighter::punchRight2})
        EXPECT_EQ(mapped.*field, plain.*field);
}

class Controls : public test::GameWorld {
protected:
    void open() {
        load(scene_names::mainMenu);
        seconds(1.6);
        tap(object_names::settingsButton);
        tap(object_names::controlsButton);
        ASSERT_TRUE(shown(object_names::controlsPanel));
        ASSERT_FALSE(shown(object_names::settingsPanel));
    }
    std::string keyText(const std::string& row) {
        return component<Text>("Key" + row + "ButtonText")->text;
    }
    std::string message() { return component<Text>(object_names::controlsMessage)->text; }
    void bind(const char* row, const char* key) {
        tap((std::string("Key") + row + "Button").c_str());
        press(key);
        engine.runFrames(1);
    }
};

TEST_F(Controls, ABindingIsStoredAndSurvivesARestart) {
    open();
    bind("BlueLeftFist", "k");
    EXPECT_EQ(keyText("BlueLeftFist"), "K");
    EXPECT_EQ(store.getInt(settings_keys::keyBlueLeftFist, 0), Input::codeOf("k"));
    // A second run reads the same file.
    SettingsStore again(store.path());
    EXPECT_EQ(KeyBindings::read(again).name(A::BlueLeftFist), "k");
    EXPECT_EQ(KeyBindings::read(again).name(A::RedLeftFist), "s");
    // None of the game's own keys was written.
    for (const char* k : {settings_keys::music, settings_keys::speed, settings_keys::mass,
                          settings_keys::sound, settings_keys::player})
        EXPECT_FALSE(store.hasKey(k)) << k;
}

TEST_F(Controls, ADuplicateIsRefusedWithAMessageAndChangesNothing) {
    open();
    bind("RedBack", "c");
    EXPECT_EQ(keyText("RedBack"), "Z");
    EXPECT_FALSE(store.hasKey(settings_keys::keyRedBack));
    EXPECT_NE(message().find("already Red's step forward"), std::string::npos) << message();
    bind("BlueBack", "z");
    EXPECT_EQ(keyText("BlueBack"), "RIGHT");
    EXPECT_NE(message().find("already Red's step back"), std::string::npos) << message();
}

TEST_F(Controls, DefaultKeysClearEveryBinding) {
    open();
    bind("RedBack", "x");
    bind("BlueRightFist", "l");
    ASSERT_TRUE(store.hasKey(settings_keys::keyRedBack) &&
                store.hasKey(settings_keys::keyBlueRightFist));
    tap(object_names::controlsResetButton);
    for (int i = 0; i < KeyBindings::kCount; ++i)
        EXPECT_FALSE(store.hasKey(KeyBindings::storeKey(static_cast<A>(i))));
    EXPECT_EQ(keyText("RedBack"), "Z");
    EXPECT_EQ(keyText("BlueRightFist"), "W");
    tap(object_names::controlsBackButton);
    EXPECT_TRUE(shown(object_names::settingsPanel));
    EXPECT_FALSE(shown(object_names::controlsPanel));
}

// The remapped key plays Blue's left fist in a two-player fight, and the old one no longer.
TEST_F(Controls, TheFighterPunchesWithTheNewKey) {
    KeyBindings b = KeyBindings::read(store);
    ASSERT_EQ(b.bind(A::BlueLeftFist, Input::codeOf("k"), store).verdict, V::Bound);
    ASSERT_EQ(b.bind(A::RedLeftFist, Input::codeOf("q"), store).verdict, V::Bound);
    store.setInt(settings_keys::player, 2);
    load(scene_names::twoPlayer);
    seconds(2.5);
    auto* gc = engine.scene().findObjectOfType<MatchController>();
    ASSERT_TRUE(gc && gc->redFighter && gc->bluePlayer && gc->fighting);
    PlayerFighter& red = *gc->redFighter;
    PlayerFighter& blue = *gc->bluePlayer;
    feed.key("s", true);
    engine.runFrames(2);
    EXPECT_FALSE(blue.inPunchLeft2);
    EXPECT_FALSE(red.inPunchLeft1);
    feed.key("s", false);
    feed.key("k", true);
    engine.runFrames(2);
    EXPECT_TRUE(blue.inPunchLeft2);
    EXPECT_FALSE(red.inPunchLeft1);
}

}  // namespace

namespace {

// The intro's play control runs at every start of the game: it clears the match a former
// run left behind and keeps every setting of the player's (sound, music, speed, mass,
// quality, bot level, keys, switches).
TEST_F(Controls, TheIntroClearsTheMatchAndKeepsThePlayersSettings) {
    namespace k = settings_keys;
    struct Kept {
        const char* key;
        float value;
    };
    const Kept kept[] = {{k::sound, 0},    {k::music, 80},    {k::speed, 1.5f},
                         {k::mass, 4.5f},  {k::blood, 2},     {k::graphicsQuality, 0},
                         {k::botLevel, 2}, {k::sideMarks, 1}, {k::reducedFlashing, 1}};
    for (const Kept& c : kept) store.setFloat(c.key, c.value);
    store.setInt(settings_keys::keyRedBack, Input::codeOf("x"));
    for (const char* key : {k::round, k::score1, k::score2, k::winner, k::player})
        store.setInt(key, 2);
    load(scene_names::intro);
    tap(object_names::introPlayButton);
    for (const Kept& c : kept) EXPECT_EQ(store.getFloat(c.key, -1), c.value) << c.key;
    for (const char* key : {k::round, k::score1, k::score2, k::winner, k::player})
        EXPECT_FALSE(store.hasKey(key)) << key;
    SettingsStore again(store.path());
    EXPECT_EQ(again.getFloat(k::speed, -1), 1.5f);
    EXPECT_EQ(KeyBindings::read(again).name(A::RedBack), "x");
}

}  // namespace

namespace {

// Remapped from the pause's settings, the key plays as soon as the fight resumes.
TEST_F(Controls, AKeyBoundInAPausedFightPlaysOnResume) {
    store.setInt(settings_keys::player, 2);
    load(scene_names::twoPlayer);
    seconds(2.5);
    auto* gc = engine.scene().findObjectOfType<MatchController>();
    ASSERT_TRUE(gc && gc->bluePlayer && gc->fighting);
    tap(object_names::pauseButton);
    seconds(0.3);
    tap(object_names::pauseSettingsButton);
    tap(object_names::controlsButton);
    ASSERT_TRUE(shown(object_names::controlsPanel));
    bind("BlueLeftFist", "k");
    tap(object_names::controlsBackButton);
    tap(object_names::settingsBackButton);
    tap(object_names::resumeButton);
    seconds(0.3);
    ASSERT_TRUE(gc->fighting);
    feed.key("k", true);
    engine.runFrames(2);
    EXPECT_TRUE(gc->bluePlayer->inPunchLeft2);
}

}  // namespace
