#pragma once
#include "fighter/FighterCommand.hpp"
#include "fighter/Side.hpp"

namespace rs {

// The seam between a fighter's inputs and the fighter: each frame a fighter gathers what
// its side's controls ask (keys, touch buttons, pads and the drivers all end in its press
// handlers and keys) into one FighterCommand, hands it to the tap, and acts only on what the
// tap gives back. A recorder keeps it and gives it back unchanged; a replay gives back the
// recorded command instead.
class CommandTap {
public:
    virtual FighterCommand pass(Side side, const FighterCommand& live) = 0;

protected:
    ~CommandTap() = default;
};

}  // namespace rs
