#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cameras/FightCamera.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/FighterRig.hpp"

namespace rs::test {

// A fight scene cut down to the match controller and what it drives: the HUD objects (all
// hidden, as the scene set-up leaves them), the button sets, the router, the fight camera
// on the main camera, and either two real fighters or two plain body objects that stand in
// for them where only the distance matters. Registered as "3_singlePlayer" and
// "2_twoPlayer" (plus an empty "WinnerScene"), so the controller's reloads really happen.
// Settings live in a temp folder of the test's own; frames are 1/60 s, physics 50 Hz.
class MatchWorld : public ::testing::Test {
protected:
    struct Setup {
        bool realFighters = false;  // two player fighters (mode 2 scenes)
        float distance = 7.0f;      // between the body objects, along x
        float health = 100;
        bool menu = false;   // the controller's menu flag
        bool webGL = false;  // its hideButtonsWhenIdle flag
    };

    std::filesystem::path dir = makeDir();
    SettingsStore store{(dir / "settings.txt").string()};
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    Setup setup;
    int loads = 0;
    // Keeps the per-frame distance lines of one-player fights out of the test output.
    LogCapture log;

    static std::filesystem::path makeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_match_XXXXXX").string();
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        engine.setPrefs(&store);
        engine.time().fixedDeltaTime = 0.02f;
        engine.scenes().add(scene_names::singlePlayer, [this](Scene& s) { build(s); });
        engine.scenes().add(scene_names::twoPlayer, [this](Scene& s) { build(s); });
        engine.scenes().add(scene_names::winner, [](Scene& s) { s.createObject("Winner"); });
        engine.scenes().add(scene_names::mainMenu, [this](Scene& s) { build(s); });
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Stores the mode and loads the scene of the mode (mode 2: "2_twoPlayer").
    void load(int storedMode, const char* sceneName = nullptr) {
        store.setInt(settings_keys::player, storedMode);
        const char* name = sceneName         ? sceneName
                           : storedMode == 2 ? scene_names::twoPlayer
                                             : scene_names::singlePlayer;
        ASSERT_TRUE(engine.scenes().loadNow(name));
    }
    void frames(int n) { engine.runFrames(n); }
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }

    MatchController& gc() { return *engine.scene().findObjectOfType<MatchController>(); }
    GameObject& obj(const char* name) {
        GameObject* o = engine.scene().find(name);
        if (!o) {
            // Hidden objects are not found by name; look through every object.
            for (auto& p : engine.scene().objects())
                if (p->name == name) return *p;
        }
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool shown(const char* name) { return obj(name).activeSelf(); }
    int litStars(const std::vector<GameObject*>& stars) {
        int n = 0;
        for (auto* s : stars) n += s->activeSelf();
        return n;
    }
    // Puts the two body objects d apart along x (plain bodies only).
    void placeBodies(float d) {
        MatchController& c = gc();
        GameObject* other = c.playMode == 2 ? c.player2Body : c.botBody;
        c.player1Body->transform().setPosition({-d * 0.5f, 0, 0});
        other->transform().setPosition({d * 0.5f, 0, 0});
    }

private:
    static GameObject& hidden(Scene& s, const char* name, GameObject* parent = nullptr) {
        GameObject& o = s.createObject(name, parent ? &parent->transform() : nullptr);
        o.setActive(false);
        return o;
    }

    void build(Scene& s) {
        ++loads;
        GameObject& root = s.createObject(object_names::matchController);
        MatchController& c = root.addComponent<MatchController>();
        c.sides[Side::Red].health = c.sides[Side::Blue].health = setup.health;
        c.inMainMenu = setup.menu;
        c.hideButtonsWhenIdle = setup.webGL;

        GameObject& canvas = createCanvas(s, "GameControlCanvas");
        c.roundText = &createText(s, object_names::roundText, canvas, "", 30);
        c.winText = &createText(s, object_names::winText, canvas, "", 30);
        c.sides[Side::Red].healthBar = &createImage(s, "Health1Bar", canvas, Color::red());
        c.sides[Side::Blue].healthBar = &createImage(s, "Health2Bar", canvas, Color::blue());
        c.sides[Side::Red].energyBar = &createSlider(s, "Energy1Bar", canvas, 0, 99, 0);
        c.sides[Side::Blue].energyBar = &createSlider(s, "Energy2Bar", canvas, 0, 99, 0);
        c.botEnergyBar = &createSlider(s, "EnergyBotBar", canvas, 0, 99, 0);
        for (int i = 0; i < 5; ++i) {
            c.sides[Side::Red].starMarks.push_back(
                &hidden(s, ("RedStar" + std::to_string(i)).c_str()));
            c.sides[Side::Blue].starMarks.push_back(
                &hidden(s, ("BlueStar" + std::to_string(i)).c_str()));
        }
        c.texts = {&hidden(s, "Text0"), &hidden(s, "Text1")};
        c.sides[Side::Red].scoreMark = &hidden(s, "sides[Side::Red].scoreMark");
        c.sides[Side::Blue].scoreMark = &hidden(s, "sides[Side::Blue].scoreMark");
        c.finishObject = &hidden(s, "Finish");
        c.sides[Side::Red].winParticle = &hidden(s, "RedWinParticle");
        c.sides[Side::Blue].winParticle = &hidden(s, "sides[Side::Blue].winParticle");
        c.healthPanel = &hidden(s, object_names::healthPanel);
        c.buttonPanel = &s.createObject(object_names::buttonPanel);
        c.redTwoPlayerButtons = &s.createObject(object_names::redButtons);
        c.blueTwoPlayerButtons = &s.createObject(object_names::blueButtons);
        c.onePlayerButtons = &s.createObject(object_names::singlePlayerButtons);
        c.redSpot = &hidden(s, "RedSpot");
        c.blueSpot = &hidden(s, "BlueSpot");
        c.tvScreen = &hidden(s, "TvMain");
        c.tvCameraObject = &hidden(s, "TvCam");
        c.threeText = &hidden(s, "Three");
        c.twoText = &hidden(s, "Two");
        c.oneText = &hidden(s, "One");
        c.fightText = &hidden(s, "Fight");

        GameObject& routerObj = s.createObject(object_names::fightButtons);
        c.fightButtons = &routerObj.addComponent<FightButtons>();
        // The punch buttons the router swaps, as a fight scene has them.
        c.fightButtons->l1attack = &s.createObject(object_names::redLeftFistButton);
        c.fightButtons->r1attack = &hidden(s, object_names::redRightFistButton);
        c.fightButtons->l2attack = &s.createObject(object_names::blueLeftFistButton);
        c.fightButtons->r2attack = &hidden(s, object_names::blueRightFistButton);

        GameObject& cam = s.createObject(object_names::mainCamera);
        cam.transform().setPosition({0, 5.5f, -13});
        c.mainCam = &cam.addComponent<Camera>();
        c.mainCam->fieldOfView = 30;
        auto& follow = cam.addComponent<FightCamera>();
        follow.match = &c;
        follow.minX = -2;
        follow.maxX = 2;
        c.fightCamera = &follow;

        int mode = store.getInt(settings_keys::player, 1) == 2 ? 2 : 1;
        if (setup.realFighters) {
            c.redFighter = &makeFighter(s, FighterSide::Red, {-setup.distance * 0.5f, 0, 0});
            c.bluePlayer = &makeFighter(s, FighterSide::Blue, {setup.distance * 0.5f, 0, 0});
        } else {
            s.createObject(object_names::redBody)
                .transform()
                .setPosition({-setup.distance * 0.5f, 0, 0});
            s.createObject(mode == 2 ? object_names::blueBody : object_names::botBody)
                .transform()
                .setPosition({setup.distance * 0.5f, 0, 0});
        }
    }
};

}  // namespace rs::test
