#pragma once
#include "fighter/Part.hpp"
#include "fighter/Side.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

// What struck a fighter's head or body.
enum class HitCause : uint8_t {
    Fist,           // the other side's fist, while it punches
    HeadOnFloor,    // the struck fighter's head touched the floor
    HeadOutOfRing,  // the struck fighter's head entered a zone outside the ring
};

// One hit as the hit detector of the struck part sees it. The match controller applies it
// (health and the round decision); effects, sounds and shakes follow the same value.
struct Hit {
    Side struck = Side::Red;
    Part part = Part::Body;  // Head or Body
    HitCause cause = HitCause::Fist;
    // The fist's side for a fist hit; for a head down, the struck side itself.
    Side striker = Side::Blue;
    // The struck part's damage per hit (the match controller turns a Red head down into a
    // finished round).
    float damage = 0;
    Vector3 point;  // where the fist met the part (the last fist contact for a head down)
};

}  // namespace rs
