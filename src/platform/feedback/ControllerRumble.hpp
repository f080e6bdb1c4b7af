#pragma once
#include <vector>

struct _SDL_GameController;

namespace rs {

// Rumbles every connected game controller. Controllers are opened on first use and held
// until this object goes (SDL counts the opens, so other users are not disturbed). Without
// the game-controller subsystem (headless runs, tests) or without controllers it does
// nothing. SDL stays inside the .cpp, so users of the feedback player never see it.
class ControllerRumble {
public:
    ControllerRumble() = default;
    ~ControllerRumble() { release(); }
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Strengths in [0, 1] for the low- and high-frequency motors; returns how many
    // controllers took the rumble.
    int rumble(float low, float high, float seconds);
    // Stops the motors of the controllers this object rumbled.
    void stop();
    void release();

private:
    void openConnected();
    std::vector<_SDL_GameController*> open_;
};

}  // namespace rs
