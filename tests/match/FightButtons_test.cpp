/*
 * Checks the path from a finger on a fight button to the flags on the fighters. A test picks a
 * mode through load, which stores it and loads the scene, then looks up a button's position, puts
 * a finger down or lifts it there, runs a frame and reads the result from held or from which
 * buttons are active. The fixture's router and fighter pointers are filled when the scene is
 * built, so a test reads them after load and again after each later load.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/PressHandler.hpp"
#include "names/ObjectNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/ads/HouseAdService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/FighterRig.hpp"
#include "support/InputFeed.hpp"

namespace rs::test {

// Two real fighters, the router and the eight named fight buttons on a canvas, pressed by
// pointers through the real event system as thumbs press them. Player 1's buttons on the
// left half, player 2's on the right; the second punch button of each player starts hidden.
class FightButtonsTest : public ::testing::Test {
protected:
    // Declaration order matters here: the store's path is made from dir, and the store is
    // destroyed after the engine that SetUp points at it.
    std::filesystem::path dir = makeDir();
    SettingsStore store{(dir / "settings.txt").string()};
    Engine engine;
    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    InputFeed& fingers = engine.addSystem<InputFeed>();
    EventSystem& events = engine.addSystem<EventSystem>();
    FightButtons* router = nullptr;
    PlayerFighter *red = nullptr, *blue = nullptr;

    // mkdtemp writes the unique suffix into tmpl itself, so the same string is returned as the
    // path. On failure the result is empty, which SetUp turns into a failed test.
    static std::filesystem::path makeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_buttons_XXXXXX").string();
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        engine.setPrefs(&store);
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, and the code is
        // ignored, so leftover files do not fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The mode goes into the store before the scene loads. Tests that loop over both modes call
    // this twice on one engine, hence the check that registers the builder once. A fatal assertion
    // in here leaves only this helper, not the calling test.
    void load(int mode) {
        store.setInt(settings_keys::player, mode);
        if (!engine.scenes().has("buttons"))
            engine.scenes().add("buttons", [this](Scene& s) { build(s); });
        ASSERT_TRUE(engine.scenes().loadNow("buttons"));
        engine.runFrames(1);
    }
    void build(Scene& s) {
        red = &makeFighter(s, FighterSide::Red, {-3.5f, 0, 0});
        blue = &makeFighter(s, FighterSide::Blue, {3.5f, 0, 0});
        router = &s.createObject(object_names::fightButtons).addComponent<FightButtons>();
        router->redFighter = red;
        router->bluePlayer = blue;
        GameObject& canvas = createCanvas(s, object_names::fightCanvas);
        int i = 0;
        for (const auto& b : FightButtons::fightButtons()) {
            Button& button = createButton(s, b.name, canvas, b.name, Color::blue());
            // Buttons 0 to 3 stand at x 100, 210, 320 and 430, and buttons 4 to 7 at 760 to 1090.
            // Each is 100 wide on a step of 110, so neighbours keep a gap of 10 and one point
            // cannot press two of them.
            float x = (i < 4 ? 100.0f : 760.0f) + static_cast<float>(i % 4) * 110.0f;
            rectOf(button.gameObject()).place({0, 1}, {x, -100}, {100, 100});
            router->bind(button.gameObject(), b);
            ++i;
        }
        // The four punch buttons are looked up while all are still active, because find does not
        // return a hidden object. Hiding the second ones first would leave r1attack and r2attack
        // null.
        router->l1attack = s.find(object_names::redLeftFistButton);
        router->r1attack = s.find(object_names::redRightFistButton);
        router->l2attack = s.find(object_names::blueLeftFistButton);
        router->r2attack = s.find(object_names::blueRightFistButton);
        router->r1attack->setActive(false);
        router->r2attack->setActive(false);
    }
    // A button that can't be located records a failure and yields a default point, so the caller
    // goes on without reading an empty optional.
    Vector2 at(const char* name) {
        auto p = locateUiObject(engine, name);
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or(Vector2{});
    }
    // Maps a button name to the flag it should set. The last return takes whatever name is left,
    // so a name outside the eight would read right2.
    static bool flag(PlayerFighter& f, const std::string& name) {
        if (name == object_names::redLeftFistButton) return f.attackL1;
        if (name == object_names::redRightFistButton) return f.attackR1;
        if (name == object_names::redLeftStepButton) return f.left1;
        if (name == object_names::redRightStepButton) return f.right1;
        if (name == object_names::blueLeftFistButton) return f.attackL2;
        if (name == object_names::blueRightFistButton) return f.attackR2;
        if (name == object_names::blueLeftStepButton) return f.left2;
        return f.right2;
    }
    // Every button's flag on both fighters, as "r:attackL1Button " etc.
    std::string held() {
        // Both fighters are asked about every button, so a press that reached the wrong one shows
        // up under the other prefix. The order is that of fightButtons(), and each entry ends in a
        // space, which expected strings must match.
        std::string out;
        for (const auto& b : FightButtons::fightButtons()) {
            if (flag(*red, b.name)) out += std::string("r:") + b.name + " ";
            if (flag(*blue, b.name)) out += std::string("b:") + b.name + " ";
        }
        return out;
    }
};

// Each named button routes to its own flag: control set 1 on Red, set 2 on Blue, both modes.
TEST_F(FightButtonsTest, EachButtonHoldsItsFlagOnItsPlayersFighter) {
    for (int mode : {1, 2}) {
        load(mode);
        for (const auto& b : FightButtons::fightButtons()) {
            GameObject* obj = engine.scene().find(b.name);
            if (!obj) {  // the hidden punch button: show it and hide its partner
                for (auto [x, y] :
                     {std::pair{object_names::redRightFistButton, object_names::redLeftFistButton},
                      std::pair{object_names::blueRightFistButton,
                                object_names::blueLeftFistButton}})
                    if (std::strcmp(b.name, x) == 0) {
                        engine.scene().find(y)->setActive(false);
                        // The hidden button has to be picked out of the full object list by name,
                        // since find has just returned null for it.
                        for (auto& o : engine.scene().objects())
                            if (o->name == x) o->setActive(true);
                    }
                engine.runFrames(1);
            }
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " " << b.name);
            Vector2 p = at(b.name);
            fingers.down(0, p);
            engine.runFrames(1);
            // The player's digit stands right before the six letters of "Button". For
            // "attackL1Button", 14 characters long, index 7 holds '1', so the expected text is
            // "r:attackL1Button ". Comparing the whole string also proves that no other flag was
            // set.
            bool one = b.name[std::strlen(b.name) - 7] == '1';
            EXPECT_EQ(held(), std::string(one ? "r:" : "b:") + b.name + " ");
            fingers.up(0, p);
            engine.runFrames(1);
            EXPECT_EQ(held(), "");
        }
    }
}

// Two-player mode: a released punch button gives way to the other one, on every release.
// One-player mode: the punch buttons never swap.
TEST_F(FightButtonsTest, PunchButtonsSwapOnReleaseInTwoPlayerModeOnly) {
    for (int mode : {1, 2}) {
        load(mode);
        for (int round = 0; round < 2; ++round) {
            for (auto [l, r] : {std::pair{router->l1attack, router->r1attack},
                                std::pair{router->l2attack, router->r2attack}}) {
                // Presses whichever of the pair is showing. In mode 2 the first round presses l
                // and the second r, so the swap is tested in both directions; in mode 1 both
                // rounds press l.
                GameObject* press = l->activeSelf() ? l : r;
                GameObject* other = press == l ? r : l;
                Vector2 p = at(press->name.c_str());
                fingers.down(0, p);
                engine.runFrames(1);
                // Still active while held: the swap belongs to the release, not the press.
                EXPECT_TRUE(press->activeSelf());
                fingers.up(0, p);
                engine.runFrames(1);
                SCOPED_TRACE(::testing::Message() << "mode " << mode << " " << press->name);
                EXPECT_EQ(press->activeSelf(), mode != 2);
                EXPECT_EQ(other->activeSelf(), mode == 2);
            }
        }
    }
}

// Two thumbs, one per player, press and release in the same frames: both act.
TEST_F(FightButtonsTest, TwoFingersOnTheTwoPlayersButtonsBothAct) {
    load(2);
    Vector2 a = at(object_names::redLeftFistButton), b = at(object_names::blueLeftFistButton);
    Vector2 m = at(object_names::redLeftStepButton), n = at(object_names::blueRightStepButton);
    // All four fingers land before a single frame runs, each with its own id, so one frame must
    // handle them together.
    fingers.down(0, a);
    fingers.down(1, b);
    fingers.down(2, m);
    fingers.down(3, n);
    engine.runFrames(1);
    EXPECT_EQ(held(), "r:attackL1Button r:left1Button b:attackL2Button b:right2Button ");
    EXPECT_TRUE(red->firstattackL1);
    EXPECT_TRUE(blue->firstattackL2);
    fingers.up(0, a);
    fingers.up(1, b);
    engine.runFrames(1);
    // Lifting the two punch fingers clears only their flags; the step buttons stay held by fingers
    // 2 and 3.
    EXPECT_EQ(held(), "r:left1Button b:right2Button ");
    EXPECT_FALSE(router->l1attack->activeSelf());
    EXPECT_FALSE(router->l2attack->activeSelf());
    EXPECT_TRUE(router->r1attack->activeSelf());
    EXPECT_TRUE(router->r2attack->activeSelf());
    fingers.up(2, m);
    fingers.up(3, n);
    engine.runFrames(1);
    EXPECT_EQ(held(), "");
}

// Holding a finger for five frames must raise OnPress once, and lifting it must not raise it
// again. The second pass shows that the handler is ready for a new press after a release.
TEST_F(FightButtonsTest, PressHandlerRaisesOncePerPress) {
    load(1);
    GameObject* button = engine.scene().find(object_names::redLeftStepButton);
    int presses = 0;
    button->getComponent<PressHandler>()->OnPress.addListener([&] { ++presses; });
    Vector2 p = at(object_names::redLeftStepButton);
    for (int press = 1; press <= 2; ++press) {
        fingers.down(0, p);
        engine.runFrames(5);
        EXPECT_EQ(presses, press);
        fingers.up(0, p);
        engine.runFrames(2);
        EXPECT_EQ(presses, press);
    }
}

// The banner is the service's state: the router hides it in every frame of a fight.
TEST_F(FightButtonsTest, NoBannerDuringAFight) {
    auto& ads = engine.addSystem<HouseAdService>();
    ads.initialise();
    load(1);
    for (int i = 0; i < 3; ++i) {
        ads.showBanner();
        // Proves the banner was up before the frame, so the check after it can't pass on a banner
        // that never appeared. Showing it anew in each pass would expose a router that hides it
        // only once.
        ASSERT_TRUE(ads.isBannerShown());
        engine.runFrames(1);
        EXPECT_FALSE(ads.isBannerShown());
    }
}

}  // namespace rs::test
