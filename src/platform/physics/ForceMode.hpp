#pragma once

namespace rs {

// How Rigidbody::addForce treats its vector.
enum class ForceMode {
    Force,           // continuous, scaled by mass: applied over the coming physics step
    Acceleration,    // continuous, ignores mass
    Impulse,         // instant, scaled by mass
    VelocityChange,  // instant, ignores mass
};

}  // namespace rs
