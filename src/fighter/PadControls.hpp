#pragma once
#include <array>
#include <functional>

#include "platform/core/Component.hpp"

namespace rs {

class PlayerFighter;
class Gamepads;

// Gamepads driving the fighters through the same press operations as the on-screen
// buttons: the first pad plays Red, the second Blue (when the scene gives a Blue to play).
// Stick or d-pad left / right steps, left shoulder, left trigger or X punch left, right
// shoulder, right trigger or B punch right. Start asks for the pause; a pad unplugged while
// it drives a fighter lets go of everything it held and asks for the pause too.
class PadControls : public Component {
public:
    PlayerFighter* red = nullptr;   // never null: the scene's builder sets it
    PlayerFighter* blue = nullptr;  // null: Blue is the computer's

    // player 1 (Red) or 2 (Blue); padLost when it comes from an unplug.
    std::function<void(int player, bool padLost)> onPauseRequested;

    // How far the stick must lean to count as a step.
    static constexpr float kStickThreshold = 0.5f;

    void update() override;

private:
    struct Held {
        bool left = false, right = false, punchLeft = false, punchRight = false;
    };
    void drive(int player, PlayerFighter& f, const Gamepads& pads, int slot);
    static void apply(int player, PlayerFighter& f, const Held& was, const Held& now);
    std::array<Held, 2> held_{};
};

}  // namespace rs
