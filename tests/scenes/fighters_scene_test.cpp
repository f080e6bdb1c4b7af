#include <gtest/gtest.h>

#include <cmath>

#include "fighter/PlayerFighter.hpp"
#include "names/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/System.hpp"
#include "platform/input/Input.hpp"
#include "scenes/HeadlessGame.hpp"

namespace rs::test {

namespace {

// Holds one key down from the first poll on, as a backend would report it.
struct HoldKey : System {
    HoldKey(Engine& e, std::string k) : System(e), key(std::move(k)) {}
    std::string key;
    void pollInput() override { engine().input().setKey(key, true); }
};

}  // namespace

struct KeyCase {
    const char* key;
    bool movesRed;
};

class FightersScene : public ::testing::TestWithParam<KeyCase> {};

// The development scene gives each fighter its own keys, as the README's table says: the
// Red keys walk only Red and the Blue keys only Blue.
TEST_P(FightersScene, EachFighterWalksOnItsOwnKeys) {
    HeadlessGame game(1, false, false);
    ASSERT_TRUE(game.engine().scenes().loadNow(scene_names::fighters));
    auto fighters = game.engine().scene().findObjectsOfType<PlayerFighter>();
    ASSERT_EQ(fighters.size(), 2u);
    PlayerFighter* red = fighters[0]->controlSet == 1 ? fighters[0] : fighters[1];
    PlayerFighter* blue = red == fighters[0] ? fighters[1] : fighters[0];
    for (int i = 0; i < 60; ++i) game.frame();
    float r0 = red->parts[Part::Root]->transform().position().x,
          b0 = blue->parts[Part::Root]->transform().position().x;
    game.engine().addSystem<HoldKey>(GetParam().key);
    for (int i = 0; i < 120; ++i) game.frame();
    float dr = std::fabs(red->parts[Part::Root]->transform().position().x - r0);
    float db = std::fabs(blue->parts[Part::Root]->transform().position().x - b0);
    std::printf("key %s: red moved %.2f, blue %.2f\n", GetParam().key, dr, db);
    EXPECT_GT(GetParam().movesRed ? dr : db, 0.8f);
    EXPECT_LT(GetParam().movesRed ? db : dr, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Keys, FightersScene,
                         ::testing::Values(KeyCase{"z", true}, KeyCase{"c", true},
                                           KeyCase{"left", false}, KeyCase{"right", false}));

}  // namespace rs::test
