// Pads on the real fighters: a pad plugged in mid-fight is taken, two pads drive the right
// fighters through their own press operations, and an unplug lets go and asks for the pause.
#include <SDL.h>

#include <memory>
#include <vector>

#include "FighterWorld.hpp"
#include "fighter/PadControls.hpp"
#include "platform/input/Gamepads.hpp"
#include "support/VirtualPad.hpp"

using namespace rs;
using namespace rs::test;

namespace {

class Pads : public FighterWorld {
protected:
    Gamepads& pads = engine.addSystem<Gamepads>();
    PadControls* controls = nullptr;
    std::vector<std::pair<int, bool>> pauses;

    void SetUp() override {
        load();
        controls = engine.scene().findObjectOfType<PadControls>();
        ASSERT_NE(controls, nullptr);
        controls->onPauseRequested = [this](int p, bool lost) { pauses.push_back({p, lost}); };
    }
    // Every press flag a pad can set, Red's then Blue's.
    std::vector<bool> flags() {
        return {red().left1,  red().right1,  red().attackL1,  red().attackR1,
                blue().left2, blue().right2, blue().attackL2, blue().attackR2};
    }
};

TEST_F(Pads, PadPluggedInMidFightIsTakenAndTwoPadsDriveTheirOwnFighters) {
    red().fighting = blue().fighting = true;
    seconds(1.0);  // the fight is on before any pad arrives
    VirtualPad first;
    frames(1);
    first.stickX(-32767);  // Red steps left (back)
    first.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    frames(2);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false, true, false, false, false, false}));

    VirtualPad second;
    frames(1);
    second.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    second.button(SDL_CONTROLLER_BUTTON_X, true);  // Blue's left punch
    first.stickX(0);
    first.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    frames(2);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false, false, false, true, true, false}));
    // The press reached the fighter as a new punch, like a button's.
    EXPECT_TRUE(blue().firstattackL2 || blue().inPunchLeft2);

    second.button(SDL_CONTROLLER_BUTTON_START, true);
    frames(1);
    EXPECT_EQ(pauses, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(Pads, UnplugMidFightLetsGoAndAsksForThePause) {
    red().fighting = blue().fighting = true;
    VirtualPad first, second;
    frames(1);
    second.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    second.stickX(32767);
    first.button(SDL_CONTROLLER_BUTTON_B, true);
    frames(2);
    ASSERT_TRUE(blue().attackL2 && blue().right2 && red().attackR1);
    second.unplug();
    frames(1);
    EXPECT_FALSE(blue().attackL2);
    EXPECT_FALSE(blue().right2);
    EXPECT_TRUE(red().attackR1);  // the other player's pad goes on
    EXPECT_EQ(pauses, (std::vector<std::pair<int, bool>>{{2, true}}));
}

}  // namespace
