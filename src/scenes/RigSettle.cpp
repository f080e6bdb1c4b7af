/*
 * start() saves each joint's guard and sets its target to identity; update() then blends back,
 * dropping a joint whose target is no longer the one last written.
 */
#include "scenes/RigSettle.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/physics/BodyJoint.hpp"

namespace rs {

void RigSettle::start() {
    held_.clear();
    for (BodyJoint* j : joints) {
        if (!j) continue;
        held_.push_back({j, j->targetRotation(), Quaternion()});
        j->setTargetRotation(Quaternion());
    }
    elapsed_ = 0;
}

void RigSettle::update() {
    elapsed_ += time().deltaTime;
    // With raiseTime 1 and 0.25 s elapsed, f = 0.0625 * 2.5 = 0.156; a raiseTime of 0 or less
    // finishes on the first update.
    float t = raiseTime > 0 ? std::clamp(elapsed_ / raiseTime, 0.0f, 1.0f) : 1.0f;
    // Smoothstep: no jerk at either end.
    float f = t * t * (3 - 2 * t);
    for (Held& h : held_) {
        if (!h.joint || !(h.joint->targetRotation() == h.last)) {
            h.joint = nullptr;
            continue;
        }
        h.last = t >= 1 ? h.guard : Quaternion::slerp(Quaternion(), h.guard.normalized(), f);
        h.joint->setTargetRotation(h.last);
    }
    if (t >= 1) setEnabled(false);
}

}  // namespace rs
