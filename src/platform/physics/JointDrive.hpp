#pragma once
#include <limits>

namespace rs {

// The angular drive of a body joint: torque = spring x angle error - damper x relative
// angular velocity, capped at maximumForce (which may be infinity).
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::infinity();
};

}  // namespace rs
