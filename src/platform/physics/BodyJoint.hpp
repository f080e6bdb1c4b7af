#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/JointDrive.hpp"

namespace rs {

class Rigidbody;

// The driven body joint of a ragdoll. It sits on an object with a Rigidbody and connects
// that body to connectedBody, or to the world when connectedBody is null.
// Frame: axis is the primary (x) axis and secondaryAxis the y axis, both in the body's
// local space; anchor is in the body's local space. Limits are in degrees about those axes:
// twist about x in [lowTwist, highTwist], swing about y up to swing1, about z up to swing2.
// The drives pull the body's rotation, relative to the connected body (or world), toward
// targetRotation, which is expressed in the joint frame and relative to the rotation the
// joint had when it was created. targetRotation is stored exactly as set and normalised only
// where the drive uses it. Drives can be replaced at any time.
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
