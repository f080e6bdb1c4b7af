#pragma once
#include <SDL.h>

#include <algorithm>
#include <vector>

namespace rs {

// Rumbles every connected game controller. Controllers are opened on first use and held
// until this object goes (SDL counts the opens, so other users are not disturbed). Without
// the game-controller subsystem (headless runs, tests) or without controllers it does
// nothing. Defined inline so it links wherever the engine core does.
class ControllerRumble {
public:
    ControllerRumble() = default;
    ~ControllerRumble() { release(); }
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Strengths in [0, 1] for the low- and high-frequency motors; returns how many
    // controllers took the rumble.
    int rumble(float low, float high, float seconds) {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
        openConnected();
        auto strength = [](float s) {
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
    // Stops the motors of the controllers this object rumbled.
    void stop() {
        for (auto* gc : open_)
            if (SDL_GameControllerGetAttached(gc)) SDL_GameControllerRumble(gc, 0, 0, 0);
    }
    void release() {
        for (auto* gc : open_) SDL_GameControllerClose(gc);
        open_.clear();
    }

private:
    void openConnected() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* gc =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (gc && std::find(open_.begin(), open_.end(), gc) != open_.end()) continue;
            if (SDL_GameController* opened = SDL_GameControllerOpen(i)) open_.push_back(opened);
        }
    }
    std::vector<SDL_GameController*> open_;
};

}  // namespace rs
