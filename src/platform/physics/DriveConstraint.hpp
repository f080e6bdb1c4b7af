#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/JointDrive.hpp"

namespace rs {

// The angular drive of a body joint as a Bullet constraint of its own: three angular rows
// (the joint frame's x axis for the X drive, y and z for the YZ drive) toward the target.
//
// Why not the springs Bullet has: btGeneric6DofSpring2Constraint's springs are explicit, so
// a stiffness like 5000 on a light arm at our steps either explodes or, with limitIfNeeded,
// is clamped down to a few units; plain PD torques explode the same way. Here each row is a
// soft constraint: the spring and damper become the row's error reduction and constraint
// force mixing (ERP = h k / (h k + c), CFM = 1 / (h (h k + c)) in impulse terms), which is
// the implicit (backward Euler) spring-damper, stable at any stiffness, and the row's
// impulse is capped at maximumForce x h so a finite maximum really limits the torque.
//
// Bullet's solver leaves a row's constraint force mixing out of the row's effective mass,
// which only converges for small mixing; DriveSolver puts it back for these rows, so the
// drive needs that solver (the world and the benchmark's bare rig both use it).
//
// Frames are rotations in each body's centre-of-mass frame (frameB in world space when the
// drive holds a body to the world). The drive pulls the bodies until
// (qB frameB)^-1 (qA frameA) equals the target (a unit quaternion).
class DriveConstraint : public btTypedConstraint {
public:
    DriveConstraint(btRigidBody& a, btRigidBody& b, const btQuaternion& frameA,
                    const btQuaternion& frameB);
    DriveConstraint(btRigidBody& a, const btQuaternion& frameA, const btQuaternion& frameWorld);

    void setTarget(const btQuaternion& unitTarget) { target_ = unitTarget; }
    const btQuaternion& target() const { return target_; }
    void setDrives(const JointDrive& x, const JointDrive& yz) {
        drive_[0] = x;
        drive_[1] = drive_[2] = yz;
    }
    // World-space rotation (axis x angle, radians) that would take body A to the target.
    btVector3 error() const;

    static constexpr btTypedConstraintType kType = MAX_CONSTRAINT_TYPE;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    static bool active(const JointDrive& d);
    btQuaternion frameA_, frameB_;
    btQuaternion target_{0, 0, 0, 1};
    JointDrive drive_[3];
};

// The sequential impulse solver with the soft rows of DriveConstraint solved as the
// regularised system (J M^-1 J^T + gamma) lambda = error - J v, which converges for any
// stiffness. Optionally it solves the contact and friction rows in a new order each
// iteration (Bullet's own shuffle would reorder the joint rows too, and a shuffled arm
// chain rattles its fist on whatever it touches); the order comes from the solver's own
// sequence, so the same world gives the same steps.
class DriveSolver : public btSequentialImpulseConstraintSolver {
public:
    void setShuffleContacts(bool on) { shuffleContacts_ = on; }

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* draw) override;

private:
    void shuffle(btAlignedObjectArray<int>& order);
    bool shuffleContacts_ = false;
    unsigned seed_ = 1;
};

}  // namespace rs
