// Game controllers through SDL's own virtual pads: plugged in mid-run, two at once, a slot
// given back on unplug, buttons and sticks read once a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/Gamepads.hpp"
#include "support/VirtualPad.hpp"

using namespace rs;
using rs::test::VirtualPad;

namespace {

class GamepadsTest : public ::testing::Test {
protected:
    Engine e;
    Gamepads& pads = e.addSystem<Gamepads>();
    std::vector<std::string> events;
    void SetUp() override {
        pads.onConnected = [this](int s, const std::string& n) {
            events.push_back("+" + std::to_string(s) + " " + n);
        };
        pads.onDisconnected = [this](int s, const std::string& n) {
            events.push_back("-" + std::to_string(s) + " " + n);
        };
        e.frame(1.0 / 60);
    }
};

TEST_F(GamepadsTest, PadsPluggedInMidRunTakeTheLowestFreeSlot) {
    EXPECT_FALSE(pads.connected(0));
    e.frame(1.0 / 60);
    VirtualPad first("First Pad");
    e.frame(1.0 / 60);
    EXPECT_TRUE(pads.connected(0));
    EXPECT_TRUE(pads.connectedThisFrame(0));
    EXPECT_EQ(pads.name(0), "First Pad");
    e.frame(1.0 / 60);
    EXPECT_FALSE(pads.connectedThisFrame(0));  // one frame only

    auto second = std::make_unique<VirtualPad>("Second Pad");
    auto third = std::make_unique<VirtualPad>("Third Pad");
    e.frame(1.0 / 60);
    EXPECT_EQ(pads.name(1), "Second Pad");
    EXPECT_EQ(pads.name(0), "First Pad");  // the first keeps its slot

    first.unplug();
    e.frame(1.0 / 60);
    // The freed slot is reported and goes to the pad that was waiting.
    EXPECT_EQ(pads.name(0), "Third Pad");
    EXPECT_EQ(pads.name(1), "Second Pad");
    second.reset();
    e.frame(1.0 / 60);
    EXPECT_TRUE(pads.disconnectedThisFrame(1));
    EXPECT_FALSE(pads.connected(1));
    std::vector<std::string> expect = {"+0 First Pad", "+1 Second Pad", "-0 First Pad",
                                       "+0 Third Pad", "-1 Second Pad"};
    EXPECT_EQ(events, expect);
}

TEST_F(GamepadsTest, ButtonsTriggersAndSticksPerPad) {
    VirtualPad one("One"), two("Two");
    e.frame(1.0 / 60);
    ASSERT_TRUE(pads.connected(0) && pads.connected(1));
    two.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    two.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    one.axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
    e.frame(1.0 / 60);
    EXPECT_TRUE(pads.pressed(1, Gamepads::Button::RightShoulder));
    EXPECT_TRUE(pads.held(1, Gamepads::Button::LeftTrigger));
    EXPECT_FALSE(pads.held(0, Gamepads::Button::RightShoulder));
    EXPECT_FLOAT_EQ(pads.axis(0, Gamepads::Axis::LeftX), -1.0f);
    EXPECT_FLOAT_EQ(pads.axis(1, Gamepads::Axis::LeftX), 0.0f);
    e.frame(1.0 / 60);
    EXPECT_FALSE(pads.pressed(1, Gamepads::Button::RightShoulder));
    EXPECT_TRUE(pads.held(1, Gamepads::Button::RightShoulder));
    two.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    // A raw trigger runs -32768..32767 for the mapped 0..32767: this is a quarter way.
    two.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16000);
    e.frame(1.0 / 60);
    EXPECT_TRUE(pads.released(1, Gamepads::Button::RightShoulder));
    EXPECT_FALSE(pads.held(1, Gamepads::Button::LeftTrigger));
    EXPECT_FALSE(pads.held(7, Gamepads::Button::A));  // no such slot
}

}  // namespace
