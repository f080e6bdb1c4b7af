#pragma once
#include <SDL.h>

namespace rs::test {

// A game controller as SDL sees one plugged in (SDL's own virtual device), unplugged when
// it goes. Needs the game-controller subsystem up (the Gamepads system holds it).
struct VirtualPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* joy = nullptr;

    explicit VirtualPad(const char* name = "Test Pad") {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        int index = SDL_JoystickAttachVirtualEx(&d);
        id = SDL_JoystickGetDeviceInstanceID(index);
        joy = SDL_JoystickOpen(index);  // our own handle, to move its buttons and sticks
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joy, a, v); }
    void stickX(Sint16 v) { axis(SDL_CONTROLLER_AXIS_LEFTX, v); }
    void unplug() {
        if (!joy) return;
        SDL_JoystickClose(joy);
        joy = nullptr;
        // A virtual pad's device index moves as others leave; find it by instance.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
};

}  // namespace rs::test
