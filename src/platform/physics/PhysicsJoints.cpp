/*
 * Turns each BodyJoint into a Bullet constraint and keeps the two in step. syncJoint drives it: a
 * joint is built once its bodies are in the world, its constraint is made again when a centre of
 * mass changes, and it enters or leaves the world with its component and bodies. The frames in
 * JointRec are measured once, relative to the objects; createConstraints shifts them to the
 * centres of mass, so making a constraint again does not measure the pose anew.
 */
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

// The joint frame in the body's local space: x along axis, y from secondaryAxis,
// z = x cross y.
btMatrix3x3 jointBasis(const BodyJoint& j) {
    Vector3 x = j.axis.normalized();
    if (x.sqrMagnitude() == 0) x = Vector3::right();
    Vector3 z = Vector3::cross(x, j.secondaryAxis).normalized();
    // A secondary axis parallel to x gives no z, so a helper well away from x stands in: x = (0,
    // 1, 0) takes forward, giving z = (1, 0, 0) and y = (0, 0, 1).
    if (z.sqrMagnitude() == 0) {
        Vector3 other = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        z = Vector3::cross(x, other).normalized();
    }
    Vector3 y = Vector3::cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

btTransform comShift(const BodyRec* b) {
    return btTransform(btQuaternion::getIdentity(), b ? -toBt(b->com) : btVector3(0, 0, 0));
}

bool twistFree(const BodyJoint& j) {
    return j.highTwistLimit - j.lowTwistLimit >= 360.0f ||
           (j.lowTwistLimit <= -180 && j.highTwistLimit >= 180);
}

void setLimits(JointConstraint& c, const BodyJoint& j) {
    c.setLinear(j.linearFree, j.linearXLimit >= 0 ? j.linearXLimit : -1);
    // Lower above upper leaves an axis free.
    btVector3 lo(1, 1, 1), hi(-1, -1, -1);
    if (!twistFree(j)) lo[0] = j.lowTwistLimit * kDeg, hi[0] = j.highTwistLimit * kDeg;
    // The middle axis of the x-y-z angle order cannot pass 90 degrees: wider is free.
    if (j.swing1Limit < 90) hi[1] = std::fmax(j.swing1Limit, 0.0f) * kDeg, lo[1] = -hi[1];
    // Without fmax, here and for swing1, a limit of -10 would give lower 10 above upper -10 and
    // free the axis instead of holding it at 0.
    if (j.swing2Limit < 180) hi[2] = std::fmax(j.swing2Limit, 0.0f) * kDeg, lo[2] = -hi[2];
    c.setAngularLimits(lo, hi);
}

}  // namespace

bool PhysicsWorld::Impl::buildJoint(JointRec& r) {
    BodyJoint& j = *r.j;
    auto* rbA = j.getComponent<Rigidbody>();
    BodyRec* a = rbA ? static_cast<BodyRec*>(rbA->impl) : nullptr;
    BodyRec* b = j.connectedBody ? static_cast<BodyRec*>(j.connectedBody->impl) : nullptr;
    // A missing body is final: broken stops syncJoint from trying again. A body merely outside the
    // world, below, leaves the joint unbuilt for the next sync.
    if (!a || (j.connectedBody && !b)) {
        Log::warn("BodyJoint on " + j.gameObject().name + " has no body to join");
        r.broken = true;
        return false;
    }
    if (!a->inWorld || (b && !b->inWorld)) return false;
    r.a = a;
    r.b = b;
    r.toWorld = !b;
    btVector3 anchor = toBt(Vector3::scale(j.transform().lossyScale(), j.anchor));
    r.frameA = btTransform(jointBasis(j), anchor);
    btTransform ta = a->objectPose().bt();
    btTransform tb = b ? b->objectPose().bt() : btTransform::getIdentity();
    // The current pose becomes the joint's rest pose. Unrotated, with A at x = 2, B at x = 5 and
    // the anchor at 1, B sees the anchor at -2; without B this is a world frame.
    r.frameB = tb.inverse() * ta * r.frameA;
    r.built = true;
    createConstraints(r);
    return true;
}

void PhysicsWorld::Impl::createConstraints(JointRec& r) {
    dropConstraints(r);
    const BodyJoint& j = *r.j;
    btRigidBody& self = *r.a->body;
    btTransform fa = comShift(r.a) * r.frameA;
    btTransform fb = comShift(r.b) * r.frameB;
    r.constraint = r.b ? std::make_unique<JointConstraint>(self, *r.b->body, fa, fb)
                       : std::make_unique<JointConstraint>(self, fa, fb);
    setLimits(*r.constraint, j);
    r.comA = r.a->comVersion;
    r.comB = r.b ? r.b->comVersion : 0;
    // A normalized target never equals this, so the comparison in syncJoint fails.
    r.target = Quaternion(0, 0, 0, 0);  // pushes the drive settings at the next sync
}

void PhysicsWorld::Impl::syncJoint(JointRec& r) {
    if (r.broken) return;
    if (!r.built && !buildJoint(r)) return;
    if (!r.a) return;
    // This also leaves inWorld false, so the new constraint is added below.
    if (r.comA != r.a->comVersion || (r.b && r.comB != r.b->comVersion)) createConstraints(r);
    bool want = r.j->isActiveAndEnabled() && r.a->inWorld && (!r.b || r.b->inWorld);
    if (want != r.inWorld) {
        // Bodies joined to the world are left to collide with it; joined bodies are not.
        if (want)
            world->addConstraint(r.constraint.get(), !r.toWorld);
        else
            world->removeConstraint(r.constraint.get());
        r.inWorld = want;
    }
    Quaternion t = r.j->targetRotation();
    t = t.norm() > 1e-6f ? t.normalized() : Quaternion();
    const JointDrive& x = r.j->angularXDrive();
    const JointDrive& yz = r.j->angularYZDrive();
    auto same = [](const JointDrive& p, const JointDrive& q) {
        return p.positionSpring == q.positionSpring && p.positionDamper == q.positionDamper &&
               p.maximumForce == q.maximumForce;
    };
    if (t == r.target && same(x, r.x) && same(yz, r.yz)) return;
    r.target = t;
    r.x = x;
    r.yz = yz;
    r.constraint->setTarget(toBt(t));
    r.constraint->setDrives(x, yz);
    // A sleeping body would not follow the new target.
    r.a->body->activate(true);
    if (r.b) r.b->body->activate(true);
}

}  // namespace rs
