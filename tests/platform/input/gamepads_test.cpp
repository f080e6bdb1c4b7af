// Game controllers through SDL's own virtual pads: plugged in mid-run, two at once, a slot
// given back on unplug, buttons and sticks read once a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/Gamepads.hpp"

using namespace rs;

namespace {

// A pad as SDL sees one plugged in; unplugged when it goes.
struct VirtualPad {
    int index = -1;
    SDL_JoystickID id = -1;
    SDL_Joystick* joy = nullptr;
    explicit VirtualPad(const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        index = SDL_JoystickAttachVirtualEx(&d);
        id = SDL_JoystickGetDeviceInstanceID(index);
        joy = SDL_JoystickOpen(index);  // our own handle, to move its buttons
    }
    ~VirtualPad() { unplug(); }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joy, a, v); }
    void unplug() {
        if (!joy) return;
        SDL_JoystickClose(joy);
        joy = nullptr;
        // The device index of a virtual pad moves as others leave; find it by instance.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
};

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
