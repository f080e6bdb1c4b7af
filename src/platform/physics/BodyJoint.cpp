/*
 * Ties the component to the physics world's joint record: start obtains it, onDestroy gives it
 * back, and the drive setters only store values.
 */
#include "platform/physics/BodyJoint.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace rs {

// The world picks up new drives before its next step.
void BodyJoint::setAngularXDrive(const JointDrive& d) {
    xDrive_ = d;
}
void BodyJoint::setAngularYZDrive(const JointDrive& d) {
    yzDrive_ = d;
}

void BodyJoint::start() {
    if (impl) return;
    if (auto* w = engine().system<PhysicsWorld>()) impl = w->impl().addJoint(*this);
}

void BodyJoint::onDestroy() {
    if (auto* j = static_cast<JointRec*>(impl)) {
        // Without a physics world there is nothing to unregister from.
        if (auto* w = engine().system<PhysicsWorld>()) w->impl().removeJoint(j);
    }
    impl = nullptr;
}

}  // namespace rs
