#pragma once
#include <cstdint>

namespace rs {

// What one side asks of its fighter for one fixed step: which of its four controls are held.
// Every input source (keys, touch buttons, pads, the autoplay, scripts, the bot driver, a
// recording, the network) ends in one of these per side per step.
struct FighterCommand {
    bool stepBack = false;
    bool stepForward = false;
    bool leftFist = false;
    bool rightFist = false;

    // Four bits, stepBack lowest: the form recordings and the network carry.
    constexpr uint8_t bits() const {
        return static_cast<uint8_t>((stepBack ? 1 : 0) | (stepForward ? 2 : 0) |
                                    (leftFist ? 4 : 0) | (rightFist ? 8 : 0));
    }
    // Bits above the fourth are not commands; a reader refuses them before calling this.
    static constexpr FighterCommand fromBits(uint8_t b) {
        return {(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0};
    }
    static constexpr uint8_t kValidBits = 0x0F;

    friend constexpr bool operator==(const FighterCommand&, const FighterCommand&) = default;
};

}  // namespace rs
