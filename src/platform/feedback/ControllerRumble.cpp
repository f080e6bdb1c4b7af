/*
 * Opens the connected controllers as needed and sends the same rumble to each one still attached.
 * rumble() looks for new controllers first, so one plugged in later joins at the next call, while
 * release() closes each open made here.
 */
#include "platform/feedback/ControllerRumble.hpp"

#include <SDL.h>

#include <algorithm>

namespace rs {

int ControllerRumble::rumble(float low, float high, float seconds) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
    openConnected();
    auto strength = [](float s) {
        // A strength of 0.7 becomes 45874 of 65535, the fraction being cut off.
        return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 65535.0f);
    };
    auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f);
    int n = 0;
    for (auto* gc : open_)
        if (SDL_GameControllerGetAttached(gc) &&
            SDL_GameControllerRumble(gc, strength(low), strength(high), ms) == 0)
            ++n;
    return n;
}

void ControllerRumble::stop() {
    for (auto* gc : open_)
        if (SDL_GameControllerGetAttached(gc)) SDL_GameControllerRumble(gc, 0, 0, 0);
}

void ControllerRumble::release() {
    for (auto* gc : open_) SDL_GameControllerClose(gc);
    open_.clear();
}

void ControllerRumble::openConnected() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* gc =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // The lookup also finds controllers opened by other code; those are opened here too, so
        // that this object holds its own count.
        if (gc && std::find(open_.begin(), open_.end(), gc) != open_.end()) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(i)) open_.push_back(opened);
    }
}

}  // namespace rs
