#include <gtest/gtest.h>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/SceneNames.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "scenes/HeadlessGame.hpp"

namespace rs::test {

namespace {

bool anyHeld(const PlayerFighter& f, bool red) {
    return red ? f.left1 || f.right1 || f.attackL1 || f.attackR1
               : f.left2 || f.right2 || f.attackL2 || f.attackR2;
}

}  // namespace

// Autoplay on both sides of the two-player scene, watched through the fighters' button
// flags (which only the router's buttons set): nothing before the fight starts, then each
// walks in on its own forward button, and both players' fingers act in the same frames.
TEST(Autoplay, PressesLikeTwoPlayersOnlyOnceTheFightIsOn) {
    HeadlessGame game(3, true, true);
    ASSERT_TRUE(game.startFight(scene_names::twoPlayer));
    MatchController* gc = game.engine().scene().findObjectOfType<MatchController>();
    ASSERT_NE(gc, nullptr);
    PlayerFighter& red = *gc->redFighter;
    PlayerFighter& blue = *gc->bluePlayer;
    int early = 0, redForward = 0, blueForward = 0, together = 0, punches = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        game.frame();
        bool r = anyHeld(red, true), b = anyHeld(blue, false);
        if (!gc->fighting) early += r || b;
        redForward += red.right1;
        blueForward += blue.left2;
        together += r && b;
        punches += red.attackL1 || red.attackR1;
    }
    std::printf("12 s: red forward %d frames, blue forward %d, both at once %d, red fists %d\n",
                redForward, blueForward, together, punches);
    EXPECT_EQ(early, 0);
    EXPECT_GT(redForward, 0);
    EXPECT_GT(blueForward, 0);
    EXPECT_GT(together, 0);
    EXPECT_GT(punches, 0);
}

// A round change destroys the buttons under the fingers: the driver lifts them all.
TEST(Autoplay, LetsGoOfEveryFingerWhenTheSceneChanges) {
    HeadlessGame game(3, true, false);
    ASSERT_TRUE(game.startFight(scene_names::singlePlayer));
    Input& in = game.engine().input();
    auto down = [&] {
        int n = 0;
        for (const Input::Pointer& p : in.pointers()) n += p.down;
        return n;
    };
    int most = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        game.frame();
        most = std::max(most, down());
        if (down() > 0 && i > 60 * 4) break;
    }
    ASSERT_GT(most, 0) << "autoplay never pressed";
    // Lifted as the new scene arrives, before any button of it could take the press.
    game.engine().scenes().loadNow(scene_names::singlePlayer);
    EXPECT_EQ(down(), 0);
}

}  // namespace rs::test
