#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/ForceMode.hpp"

namespace rs {

// A dynamic (or kinematic) rigid body on its object. After each physics step the object's
// transform follows the body; setting the transform's position or rotation teleports the
// body and its colliders before the next step. Set the properties before or after awake;
// changes take effect at once.
class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    // Locks rotation about world axes (x, y, z).
    void setFreezeRotation(bool x, bool y, bool z);
    bool freezeRotation(int axis) const { return axis >= 0 && axis < 3 && freeze_[axis]; }
    // Centre of mass in the object's local frame. By default it follows the colliders
    // (their volume-weighted centre); setting it pins it there.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);

    // Velocity of the centre of mass; zero without a physics world.
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vector3& w);
    // World-space centre of mass.
    Vector3 worldCenterOfMass() const;
    Vector3 position() const;
    Quaternion rotation() const;

    // Force and Acceleration act over the coming physics step (all its substeps) and are
    // then cleared; Impulse and VelocityChange change the velocity at once.
    void addForce(const Vector3& v, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& v, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // Physics side.
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void* impl = nullptr;

private:
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freeze_[3] = {false, false, false};
};

}  // namespace rs
