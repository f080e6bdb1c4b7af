#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/JointDrive.hpp"

namespace rs {

// A body joint as one Bullet constraint: the anchor rows (locked, or one limited linear
// axis), the angular limit rows and the drive rows, from one relative rotation worked out
// once per step. It takes the place of a six-degree limits constraint plus a separate drive
// constraint, each of which rebuilt the joint's frames every step; a joint without angular
// limits (the arms) gets only the rows it needs.
//
// Frames are in each body's centre-of-mass frame (frameB in world space when the joint holds
// a body to the world). The relative rotation is R = (qB frameB)^-1 (qA frameA); its angles
// are read in the x-y-z order, about the axes a six-degree joint uses (A's x, B's z and
// their cross product), so a limit bounds the same angles it did there.
//
// Limits: lower above upper leaves an axis free. A limit row is made while the angle is past
// the limit or would pass it within the step at the current speed; short of the limit it
// only keeps the approach to what reaches the limit at the end of the step, so a fast body
// does not fly through a limit in one long step and bounce back over the next.
//
// Drive: each angular row is a soft constraint (the spring and damper become the row's error
// reduction and constraint force mixing, the implicit spring-damper, stable at any
// stiffness), its impulse capped at maximumForce x h. DriveSolver folds the mixing into the
// row's effective mass, so the joint needs that solver.
class JointConstraint : public btTypedConstraint {
public:
    JointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                    const btTransform& frameB);
    JointConstraint(btRigidBody& a, const btTransform& frameA, const btTransform& frameWorld);

    static constexpr btTypedConstraintType kType = btTypedConstraintType(MAX_CONSTRAINT_TYPE + 1);

    // The anchor: locked (linearFree false) or free, with the joint's x axis then limited
    // to +-linearXLimit when that is 0 or more.
    void setLinear(bool free, btScalar xLimit) {
        linearFree_ = free;
        linearXLimit_ = xLimit;
    }
    void setAngularLimits(const btVector3& lower, const btVector3& upper);
    void getAngularLimits(btVector3& lower, btVector3& upper) const {
        lower = lower_, upper = upper_;
    }
    bool hasAngularLimits() const { return limited_; }
    void setTarget(const btQuaternion& unitTarget) { target_ = unitTarget; }
    void setDrives(const JointDrive& x, const JointDrive& yz) {
        drive_[0] = x;
        drive_[1] = drive_[2] = yz;
    }

    // The joint's state for the bodies' poses now: angles (radians, x-y-z order) and their
    // world axes, and both anchors in world space.
    struct State {
        btQuaternion self;    // qA frameA
        btQuaternion frameB;  // qB frameB
        btQuaternion relative;
        btVector3 angles, axes[3];
        btVector3 anchorA, anchorB;
        bool axesKnown = false;
    };
    State state() const;
    // The relative rotation and its angles alone (no axes, no anchors): what a check of the
    // limits needs first. axesOf adds the axes to it when some angle calls for them.
    State angles() const;
    // The same for the bodies' rotations as the caller already has them (those of their
    // centre-of-mass bases now, getRotation() of each): the position pass works out each
    // body's once for all the joints it is in.
    State angles(const btQuaternion& rotationA, const btQuaternion& rotationB) const;
    void axesOf(State& st) const;

    // One row of the joint this step: J is (linear, angularA) for body A and (-linear,
    // angularB) for body B; error is the wanted J v; compliance the soft row's gamma (0 for
    // a hard row); kind names what the row holds, the same from step to step (below).
    struct Row {
        btVector3 linear, angularA, angularB;
        btScalar error, compliance, lower, upper;
        int kind;
    };
    // The kinds of row: a limit about each of the three axes, the locked anchor along each
    // world axis, the free anchor's x limit, the drive about each of the target's axes.
    static constexpr int kFirstLimitKind = 0, kFirstAnchorKind = 3, kFreeAnchorKind = 6,
                         kFirstDriveKind = 7, kKinds = 10;
    static constexpr int kMostRows = 9;
    // This step's rows (after getInfo1) for a step of h and the error reduction erp: how many
    // were written to out (room for kMostRows).
    int rows(btScalar h, btScalar erp, Row* out);
    // Rows made by DriveSolver straight from rows(): Bullet is then told of none.
    void setRowsBySolver(bool on) { rowsBySolver_ = on; }

    // What each kind of row ended the last solve at, so that the next step's solve can start
    // from it (0 for a kind the last step lacked).
    void clearImpulses() {
        for (auto& i : impulses_) i = 0;
    }
    void keepImpulse(int kind, btScalar impulse) { impulses_[kind] = impulse; }
    btScalar keptImpulseOfKind(int kind) const { return impulses_[kind]; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    static bool active(const JointDrive& d) { return d.positionSpring > 0 || d.positionDamper > 0; }
    // Which way a limit row of the axis pushes this step: 0 none, +1 up from the lower
    // limit, -1 down from the upper one.
    int limitSide(int axis, btScalar h);
    int linearXSide() const;
    State anglesFrom(const btQuaternion& qa, const btQuaternion& qb) const;
    State withAnchors(State st) const;  // st with both anchors where the bodies are now
    bool kept(const btTransform& ta, const btTransform& tb) const;
    const State& keep(const btTransform& ta, const btTransform& tb, const btQuaternion& qa,
                      const btQuaternion& qb) const;
    btScalar linearX() const;

    btTransform frameA_, frameB_;
    btQuaternion frameARotation_, frameBRotation_;  // the frames' rotations, worked out once
    bool linearFree_ = false;
    btScalar linearXLimit_ = -1;
    bool limited_ = false;
    btVector3 lower_{1, 1, 1}, upper_{-1, -1, -1};
    btQuaternion target_{0, 0, 0, 1};
    JointDrive drive_[3];
    // Worked out in getInfo1, read in getInfo2 of the same step.
    State now_;
    // The last angles worked out and the bodies' poses they were worked out at: the
    // position pass's last look at a joint is at the poses the next step starts from.
    mutable State kept_;
    mutable btMatrix3x3 keptA_, keptB_;
    mutable bool keptValid_ = false;
    bool rowsBySolver_ = false;
    btScalar impulses_[kKinds] = {};
    int sides_[3] = {0, 0, 0};
    int xSide_ = 0;
    // The step of the last solve: getInfo1, which picks the limit rows a step needs, is not
    // told the step.
    btScalar stepGuess_ = btScalar(0.02);
};

}  // namespace rs
