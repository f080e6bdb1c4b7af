#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/JointDrive.hpp"

namespace rs {

class Rigidbody;

// The driven body joint of a ragdoll. It sits on an object with a Rigidbody and connects
// that body to connectedBody, or to the world when connectedBody is null.
//
// Frame: x = axis, z = axis x secondaryAxis, y = z x x (normalised), all in the body's local
// space; anchor is a point in the body's local space (scaled with the object). With the
// default axes the joint frame is the body's own.
//
// Target: with T = targetRotation normalised, the drive turns the body until its joint
// frame, seen from the connected body's joint frame (the two coincide when the joint is
// built), is rotated by T. So for a joint to the world with default axes the body's
// rotation goes to q0 * T (q0 = its rotation at creation), and
// T = Quaternion::angleAxis(+a, {1, 0, 0}) turns the body by +a about its joint x axis, in
// the sense of Quaternion::angleAxis (which is also the sense of angularVelocity).
//
// Drives: angularXDrive acts about the target frame's x axis, angularYZDrive about its y and
// z axes; each is torque = spring x angle error (radians) - damper x relative angular
// velocity, capped at maximumForce. Drives and target are read before every physics step, so
// they can be replaced at any time (a change wakes both bodies).
//
// Limits, degrees, in the joint frame relative to the creation pose: twist about x in
// [lowTwistLimit, highTwistLimit] (a span of 360 or more is free), swing about y within
// +-swing1Limit (90 or more is free), about z within +-swing2Limit (180 or more is free).
// The anchor is held to the connected body (or its world point) unless linearFree.
// Joined bodies do not collide with each other.
//
// The joint is built in start, from the poses the bodies have then; later changes to
// anchor, axes, limits or connectedBody are not picked up.
class BodyJoint : public Component {
public:
    Rigidbody* connectedBody = nullptr;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    float lowTwistLimit = -180, highTwistLimit = 180;
    float swing1Limit = 180, swing2Limit = 180;
    // Linear motion of the anchor relative to the connected body: locked (a ball joint)
    // or free (the root "hand" that only holds rotation).
    bool linearFree = false;
    // With linearFree, the anchor may still be held within +-linearXLimit (metres) of where
    // the joint was built along the connected side's joint x axis: a body kept near a plane
    // while it moves freely in it. Negative leaves that axis free too.
    float linearXLimit = -1;

    Quaternion targetRotation() const { return target_; }
    void setTargetRotation(const Quaternion& q) { target_ = q; }
    const JointDrive& angularXDrive() const { return xDrive_; }
    const JointDrive& angularYZDrive() const { return yzDrive_; }
    void setAngularXDrive(const JointDrive& d);
    void setAngularYZDrive(const JointDrive& d);
    // Both drives at once, as a drive preset is applied.
    void setDrives(const JointDrive& d) {
        setAngularXDrive(d);
        setAngularYZDrive(d);
    }

    // Physics side: the joint is built in start (after every body of the scene exists).
    void start() override;
    void onDestroy() override;
    void* impl = nullptr;

private:
    Quaternion target_;
    JointDrive xDrive_, yzDrive_;
};

}  // namespace rs
