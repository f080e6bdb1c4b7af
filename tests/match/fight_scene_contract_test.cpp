/*
 * Loads each real fight scene through the scene registry and checks what the loaded objects hold.
 * One test follows the controller's references to its bars, stars, fighters, buttons and camera;
 * the other compares the damage set on the hit detectors with the tuning values. Both put the
 * settings, the systems and the scene list in place before the load, and run one frame before
 * reading anything. The scene name is the test parameter and decides which two-player or bot
 * fields must be filled.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "cameras/FightCamera.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/FightTuning.hpp"
#include "scenes/SceneRegistry.hpp"

namespace rs::test {

// What the match controller needs from the game's real fight scenes. A bar whose top is not
// 99 can leave a fighter exhausted for good (the recovery ends only at exactly 99), and a
// missing star, text or body object breaks the round logic.
class FightSceneContract : public ::testing::TestWithParam<const char*> {
protected:
    // Declared before the store, whose path is built from it; members are initialised in this
    // order.
    std::filesystem::path dir = makeDir();
    SettingsStore store{(dir / "settings.txt").string()};
    Engine engine;
    LogCapture log;

    static std::filesystem::path makeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rs_contract_XXXXXX").string();
        // A failed mkdtemp gives an empty path, which each test checks before it does anything
        // else.
        return mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_P(FightSceneContract, ControllerIsFullyWired) {
    ASSERT_FALSE(dir.empty());
    // Held as a std::string so that the comparison below is by text, not by pointer.
    std::string scene = GetParam();
    bool two = scene == scene_names::twoPlayer;
    engine.setPrefs(&store);
    engine.screen().setSize(1280, 720);
    engine.addSystem<PhysicsWorld>();
    engine.addSystem<EventSystem>();
    registerScenes(engine.scenes());
    setUpDirectFight(store, scene);
    ASSERT_TRUE(engine.scenes().loadNow(scene));
    engine.runFrames(1);

    auto* c = engine.scene().findObjectOfType<MatchController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name, object_names::matchController);
    EXPECT_FALSE(c->inMainMenu);
    EXPECT_EQ(c->playMode, two ? 2 : 1);
    EXPECT_EQ(c->blueIsBot, !two);
    // Blue's energy sits in a different field in each mode: the side's own bar for a second
    // player, botEnergyBar for the bot.
    for (Slider* bar :
         {c->sides[Side::Red].energyBar, two ? c->sides[Side::Blue].energyBar : c->botEnergyBar}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->maxValue, 99);
        EXPECT_GE(bar->minValue, 0);
    }
    EXPECT_GE(c->sides[Side::Red].starMarks.size(), 5u);
    EXPECT_GE(c->sides[Side::Blue].starMarks.size(), 5u);
    EXPECT_FALSE(c->texts.empty());
    EXPECT_NE(c->roundText, nullptr);
    EXPECT_NE(c->winText, nullptr);
    EXPECT_NE(c->mainCam, nullptr);
    EXPECT_NE(c->sides[Side::Red].healthBar, nullptr);
    EXPECT_NE(c->sides[Side::Blue].healthBar, nullptr);
    // Asserted rather than expected, because the button check further down compares against this
    // pointer and two nulls would count as equal.
    ASSERT_NE(c->redFighter, nullptr);
    EXPECT_NE(c->player1Body, nullptr);
    if (two) {
        ASSERT_NE(c->bluePlayer, nullptr);
        EXPECT_NE(c->player2Body, nullptr);
    } else {
        ASSERT_NE(c->bot, nullptr);
        EXPECT_NE(c->botBody, nullptr);
        EXPECT_NE(c->botDriver, nullptr);
    }
    ASSERT_NE(c->fightButtons, nullptr);
    EXPECT_EQ(c->fightButtons->redFighter, c->redFighter);
    // The cast gives null both for a missing camera and for one of another type, so the next check
    // covers both.
    auto* cam = dynamic_cast<FightCamera*>(c->fightCamera);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->match, c);
    EXPECT_NE(cam->redRoot, nullptr);
    EXPECT_NE(two ? cam->blueRoot : cam->botRoot, nullptr);
    EXPECT_NE(cam->redLookAt, nullptr);
    EXPECT_NE(two ? cam->blueLookAt : cam->botLookAt, nullptr);
    // Equal limits are accepted; crossed ones would leave no valid X.
    EXPECT_LE(cam->minX, cam->maxX);
    if (two) {
        EXPECT_NE(c->fightButtons->l1attack, nullptr);
        EXPECT_NE(c->fightButtons->r1attack, nullptr);
        EXPECT_NE(c->fightButtons->l2attack, nullptr);
        EXPECT_NE(c->fightButtons->r2attack, nullptr);
    }
    // Every fight button a player of this mode can see is there by its stable name.
    for (const auto& b : FightButtons::fightButtons()) {
        // A 2 in the name marks a second player's button, so the one-player scene skips it. The
        // two-player scene skips the two right fist buttons instead, which aren't expected to be
        // visible there.
        bool player2 = std::string(b.name).find('2') != std::string::npos;
        bool hiddenPunch = std::string(b.name) == object_names::redRightFistButton ||
                           std::string(b.name) == object_names::blueRightFistButton;
        if ((player2 && !two) || (two && hiddenPunch)) continue;
        EXPECT_TRUE(locateUiObject(engine, b.name).has_value()) << b.name;
    }
}

// What a fist takes from each part, as the scene sets it: body hits less than head hits, and
// in the one-player scene the bot's fists take more from Red than a player's would.
TEST_P(FightSceneContract, HitDamageBySceneSideAndPart) {
    ASSERT_FALSE(dir.empty());
    const std::string scene = GetParam();
    engine.setPrefs(&store);
    engine.addSystem<PhysicsWorld>();
    engine.addSystem<EventSystem>();
    registerScenes(engine.scenes());
    setUpDirectFight(store, scene);
    ASSERT_TRUE(engine.scenes().loadNow(scene));
    engine.runFrames(1);
    // Expected values come from the tuning defaults, so a change of balance needs no change here;
    // the test checks which value went to which detector.
    const FightTuning t;
    struct Case {
        const char* scene;
        // The side that takes the hit, not the one that throws it. That is why Red's rows in the
        // one-player scene hold the bot's damage.
        Side struck;
        Part part;
        float damage;
    } cases[] = {
        {"3_singlePlayer", Side::Red, Part::Head, t.botHeadDamage},
        {"3_singlePlayer", Side::Red, Part::Body, t.botBodyDamage},
        {"3_singlePlayer", Side::Blue, Part::Head, t.headHealth},
        {"3_singlePlayer", Side::Blue, Part::Body, t.bodyHealth},
        {"2_twoPlayer", Side::Red, Part::Head, t.headHealth},
        {"2_twoPlayer", Side::Red, Part::Body, t.bodyHealth},
        {"2_twoPlayer", Side::Blue, Part::Head, t.headHealth},
        {"2_twoPlayer", Side::Blue, Part::Body, t.bodyHealth},
    };
    auto hits = engine.scene().findObjectsOfType<HitDetector>();
    // Two sides with a head and a body each.
    EXPECT_EQ(hits.size(), 4u);
    for (const Case& k : cases) {
        if (scene != k.scene) continue;
        SCOPED_TRACE(::testing::Message() << (k.struck == Side::Red ? "red " : "blue ")
                                          << (k.part == Part::Head ? "head" : "body"));
        int found = 0;
        for (HitDetector* h : hits)
            if (h->side == k.struck && h->part == k.part) {
                ++found;
                EXPECT_FLOAT_EQ(h->hitDamage, k.damage);
            }
        // A missing detector would skip the damage check above and a duplicate would run it twice,
        // so the count has to be exactly one.
        EXPECT_EQ(found, 1);
    }
    // The numbers themselves: a body hit is the lighter one everywhere.
    EXPECT_LT(t.bodyHealth, t.headHealth);
    EXPECT_LT(t.botBodyDamage, t.botHeadDamage);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FightSceneContract,
                         ::testing::Values(scene_names::singlePlayer, scene_names::twoPlayer));

}  // namespace rs::test
