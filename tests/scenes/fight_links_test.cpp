/*
 * Builds the one-player and two-player fight scenes with chosen pointers set to null and checks
 * how the build reports it. A table row supplies the cut, addFight wraps it in a scene builder
 * under a new name, and the parameterised test loads that scene over a plain marker scene and
 * reads the captured log. The same path with an empty cut is the control: both scenes must load
 * without an error line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "cameras/FightCamera.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PadControls.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/SettingsPanel.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/FightScene.hpp"
#include "scenes/SceneRegistry.hpp"

namespace rs::test {

namespace {

// The search result is dereferenced unchecked, so call this only on a scene that already holds a
// MatchController.
MatchController& controllerOf(Scene& s) {
    return *s.findObjectOfType<MatchController>();
}

// One link a fight builder must make, left out of the built scene just before its check.
struct LinkCut {
    // Also the last part of the gtest test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    // Picks the builder, and with it which links exist to be cut: the bot rows need true, the
    // bluePlayer rows false.
    bool onePlayer;
    std::function<void(Scene&)> cut;
    // The error line's end: what it names as missing.
    const char* missing;
};

// gtest finds this by argument-dependent lookup and prints the row's name; otherwise it would dump
// the struct's raw bytes.
void PrintTo(const LinkCut& c, std::ostream* os) {
    *os << c.name;
}

// Most rows null the very field their error names. BotHeadHits and RedBodyHits instead clear a
// fighter's part, and the expected line names the HitDetector of that side and part.
const LinkCut kCuts[] = {
    {"ControllerRedFighter", true, [](Scene& s) { controllerOf(s).redFighter = nullptr; },
     "link MatchController.redFighter"},
    {"ControllerFightButtons", true, [](Scene& s) { controllerOf(s).fightButtons = nullptr; },
     "link MatchController.fightButtons"},
    {"ControllerFightCamera", false, [](Scene& s) { controllerOf(s).fightCamera = nullptr; },
     "link MatchController.fightCamera"},
    {"ControllerRoundText", true, [](Scene& s) { controllerOf(s).roundText = nullptr; },
     "link MatchController.roundText"},
    {"ControllerBlueHealthBar", false,
     [](Scene& s) { controllerOf(s).sides[Side::Blue].healthBar = nullptr; },
     "link MatchController.sides[Blue].healthBar"},
    {"ControllerBot", true, [](Scene& s) { controllerOf(s).bot = nullptr; },
     "link MatchController.bot"},
    {"ControllerBluePlayer", false, [](Scene& s) { controllerOf(s).bluePlayer = nullptr; },
     "link MatchController.bluePlayer"},
    {"ControllerSettingsControl", false,
     [](Scene& s) { controllerOf(s).settingsControl = nullptr; },
     "link MatchController.settingsControl"},
    {"SettingsMassSlider", true,
     [](Scene& s) { s.findObjectOfType<SettingsPanel>()->massSlider = nullptr; },
     "link SettingsPanel.massSlider"},
    {"RouterRedFighter", true,
     [](Scene& s) { s.findObjectOfType<FightButtons>()->redFighter = nullptr; },
     "link FightButtons.redFighter"},
    {"RouterBluePunchButton", false,
     [](Scene& s) { s.findObjectOfType<FightButtons>()->r2attack = nullptr; },
     "link FightButtons.r2attack"},
    {"RouterBluePlayer", false,
     [](Scene& s) { s.findObjectOfType<FightButtons>()->bluePlayer = nullptr; },
     "link FightButtons.bluePlayer"},
    {"CameraMatch", true, [](Scene& s) { s.findObjectOfType<FightCamera>()->match = nullptr; },
     "link FightCamera.match"},
    {"CameraBlueLookAt", false,
     [](Scene& s) { s.findObjectOfType<FightCamera>()->blueLookAt = nullptr; },
     "link FightCamera.blueLookAt"},
    {"DriverBotRoot", true, [](Scene& s) { s.findObjectOfType<BotDriver>()->botRoot = nullptr; },
     "link BotDriver.botRoot"},
    {"PadsBlue", false, [](Scene& s) { s.findObjectOfType<PadControls>()->blue = nullptr; },
     "link PadControls.blue"},
    {"BotHeadHits", true, [](Scene& s) { controllerOf(s).bot->parts[Part::Head] = nullptr; },
     "link HitDetector.Blue Head"},
    {"RedBodyHits", false,
     [](Scene& s) { controllerOf(s).redFighter->parts[Part::Body] = nullptr; },
     "link HitDetector.Red Body"},
    {"TwoAtOnce", true,
     [](Scene& s) {
         // Two cuts on different objects must still give a single line, with "links" in the plural
         // and the controller's link before the camera's.
         controllerOf(s).roundText = nullptr;
         s.findObjectOfType<FightCamera>()->match = nullptr;
     },
     "links MatchController.roundText, FightCamera.match"},
};

}  // namespace

// Each link a fight builder must make, left out once: the build stops with one error line
// naming the scene and the link, nothing of the fight is left, and the scene that was there
// stays. With nothing left out the scene builds without an error.
class FightLinksWorld : public ::testing::Test {
protected:
    // Declaration order matters: store's path is made from dir, and engine, which is handed a
    // pointer to store, is destroyed before it.
    std::filesystem::path dir = makeDir();
    SettingsStore store{(dir / "settings.txt").string()};
    Engine engine;

    static std::filesystem::path makeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_links_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so tmpl holds the real path afterwards. A failure
        // returns an empty string, which SetUp's first assertion catches.
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        engine.setPrefs(&store);
        engine.screen().setSize(1280, 720);
        engine.addSystem<PhysicsWorld>();
        engine.addSystem<EventSystem>();
        registerScenes(engine.scenes());
        engine.scenes().add("Before", [](Scene& s) { s.createObject("BeforeMark"); });
    }
    void TearDown() override {
        // With the error_code overload a failed removal is ignored instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Registers a fight scene under its own name, with the given cut.
    std::string addFight(bool one, std::function<void(Scene&)> cut) {
        std::string name = std::string(one ? scene_names::singlePlayer : scene_names::twoPlayer) +
                           (cut ? "-cut" : "-whole");
        // Captured by value, since the builder runs when the scene is loaded, after addFight has
        // returned and its parameters are gone.
        engine.scenes().add(name, [one, cut](Scene& s) {
            if (one)
                buildSinglePlayerScene(s, {}, cut);
            else
                buildTwoPlayerScene(s, {}, cut);
        });
        // Takes the plain scene name, not the one with the "-cut" or "-whole" suffix.
        setUpDirectFight(store, one ? scene_names::singlePlayer : scene_names::twoPlayer);
        return name;
    }
};

// The parameter is added in a subclass so that the plain TEST_F below can use the base fixture,
// which gtest would reject on a parameterised one.
class FightLinks : public FightLinksWorld, public ::testing::WithParamInterface<LinkCut> {};

TEST_P(FightLinks, MissingLinkStopsTheBuildWithOneErrorLine) {
    const LinkCut& c = GetParam();
    std::string name = addFight(c.onePlayer, c.cut);
    ASSERT_TRUE(engine.scenes().loadNow("Before"));
    // Created after "Before" has loaded, so the count of one covers just the failing load and its
    // frame.
    LogCapture log;
    engine.scenes().load(name);
    engine.runFrames(1);
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    // The row's text already starts with "link" or "links", so a one-player cut of the bot ends in
    // "missing link MatchController.bot".
    EXPECT_EQ(log.count("Scene '" + name + "' couldn't be built: missing " + c.missing), 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Before");
    EXPECT_NE(engine.scene().find("BeforeMark"), nullptr);
    EXPECT_EQ(engine.scene().find(object_names::matchController), nullptr);
    EXPECT_EQ(engine.scene().findObjectOfType<PlayerFighter>(), nullptr);
}

TEST_F(FightLinksWorld, WholeScenesBuildWithoutAnError) {
    for (bool one : {true, false}) {
        // The empty braces make an empty function, which tests false in addFight and gives the
        // "-whole" name.
        std::string name = addFight(one, {});
        LogCapture log;
        ASSERT_TRUE(engine.scenes().loadNow(name));
        engine.runFrames(1);
        EXPECT_EQ(log.count(LogLevel::Error), 0) << name;
        EXPECT_EQ(engine.scenes().activeSceneName(), name);
        EXPECT_NE(engine.scene().find(object_names::matchController), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, FightLinks, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<LinkCut>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace rs::test
