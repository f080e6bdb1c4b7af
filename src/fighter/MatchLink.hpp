#pragma once
#include <cstdint>

namespace rs {

// The three energy bars a fight can show: Red's, the second player's and the bot's.
enum class EnergyBar : uint8_t { Red, Blue, Bot };

// What a fighter asks of the match it fights in. The match controller implements it, and
// the fighter finds it at creation; a fighter without one (the fighter scene) has no mode,
// spends nothing on punches and raises no flag.
class MatchLink {
public:
    // 1: one player against the bot; 2: two players (never anything else).
    virtual int mode() const = 0;
    // The fighter's energy ran out: the match shows the bar recovering and gives the fists
    // back when it is full.
    virtual void raiseExhaustion(EnergyBar bar) = 0;

protected:
    ~MatchLink() = default;
};

}  // namespace rs
