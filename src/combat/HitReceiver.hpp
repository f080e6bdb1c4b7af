#pragma once
#include "combat/Hit.hpp"

namespace rs {

// What takes a fighter's hits: the match controller of a fight scene. Kept here so the hit
// path does not reach up into the match.
class HitReceiver {
public:
    // Takes the health the hit costs and decides the round.
    virtual void applyHit(const Hit& hit) = 0;
    // Health left on a side (a full bar is 100; at or below 0 the side has lost the round).
    virtual float healthOf(Side side) const = 0;

protected:
    ~HitReceiver() = default;
};

}  // namespace rs
