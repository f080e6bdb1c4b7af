#pragma once
#include <cstdint>

namespace rs {

// What one side asks of its fighter for one frame: which of its four controls are held, and
// whether a fist was newly pressed since the last frame (a press on a fist already held
// punches again, so it is not the same as a fist going from up to held). Every input source
// (keys, touch buttons, pads, the autoplay, scripts, the bot driver, a recording, the
// network) ends in one of these per side per frame.
struct FighterCommand {
    bool stepBack = false;
    bool stepForward = false;
    bool leftFist = false;
    bool rightFist = false;
    bool leftFistPressed = false;
    bool rightFistPressed = false;

    // Six bits, stepBack lowest: the form recordings and the network carry.
    constexpr uint8_t bits() const {
        return static_cast<uint8_t>((stepBack ? 1 : 0) | (stepForward ? 2 : 0) |
                                    (leftFist ? 4 : 0) | (rightFist ? 8 : 0) |
                                    (leftFistPressed ? 16 : 0) | (rightFistPressed ? 32 : 0));
    }
    // Bits above the sixth are not commands; a reader refuses them before calling this.
    static constexpr FighterCommand fromBits(uint8_t b) {
        return {(b & 1) != 0, (b & 2) != 0,  (b & 4) != 0,
                (b & 8) != 0, (b & 16) != 0, (b & 32) != 0};
    }
    static constexpr uint8_t kValidBits = 0x3F;

    friend constexpr bool operator==(const FighterCommand&, const FighterCommand&) = default;
};

}  // namespace rs
