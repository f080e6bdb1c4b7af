// The position pass after each substep: joined bodies moved back together and back inside
// their angular limits.
//
// Why: the solver makes the joints hold at the velocity level, for the bodies' motion as it
// stands at the start of the substep. A body that turns fast relative to its neighbour (a
// foot flicked by the floor at 40 rad/s, a forearm given a punch's 15 m/s) turns far within
// one 20 ms substep: its anchor leaves along the arc the velocity rows only see as a tangent,
// an angular limit that was not yet reached at the start is passed by the whole turn, and
// Bullet shortens any turn of more than 45 degrees a substep outright. The velocity rows'
// error reduction pulls such errors back only over the following steps, by adding speed;
// this pass removes them at once by moving the bodies, as the solver would if the step
// were cut short, and leaves the velocities alone.
#include <cmath>
#include <cstdint>

#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace rs {

namespace {

// A body as the pass moves it: inverse mass and world inverse inertia, 0 for the world,
// static and kinematic bodies.
struct Mover {
    btRigidBody* body = nullptr;
    btScalar invMass = 0;
    btMatrix3x3 invInertia;
    // Where each move is stamped, so a later pass knows which joints may have changed.
    uint64_t* shiftedAt = nullptr;
    uint64_t* clock = nullptr;

    Mover(BodyRec* rec, uint64_t& moves)
        : body(rec ? rec->body.get() : nullptr), invInertia(btMatrix3x3::getIdentity()) {
        btRigidBody* b = body;
        if (b && b->getInvMass() > 0 && !b->isStaticOrKinematicObject()) {
            shiftedAt = &rec->shiftedAt;
            clock = &moves;
            invMass = b->getInvMass();
            invInertia = b->getInvInertiaTensorWorld();
        } else {
            body = nullptr;
            invInertia.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
    bool moves() const { return body != nullptr; }

    void shift(const btVector3& linear, const btVector3& angular) const {
        if (!body) return;
        btTransform t = body->getCenterOfMassTransform();
        t.setOrigin(t.getOrigin() + linear);
        btScalar angle = angular.length();
        if (angle > btScalar(1e-9)) {
            btQuaternion q = btQuaternion(angular / angle, angle) * t.getRotation();
            q.normalize();
            t.setRotation(q);
        }
        body->setCenterOfMassTransform(t);
        *shiftedAt = ++*clock;
    }
};

// What the pass leaves to the solver: moving bodies for the last few millimetres slides a
// standing fighter's feet, which friction cannot hold against a move of position (at no
// slop the idle fighter crept 1.1 m in a minute, at these 0.19 m as without the pass).
constexpr btScalar kGapSlop = btScalar(0.02);
constexpr btScalar kAngleSlop = btScalar(2.0 * SIMD_PI / 180);
// A correction this large in the settings' last pass leaves its neighbours well out too
// (a knee bent far past its limit moves the hip and the ankle with it): a few more passes
// follow while any joint still needs one, which only the rare wild step does.
constexpr btScalar kLargeGap = btScalar(0.04);
constexpr btScalar kLargeAngle = btScalar(6.0 * SIMD_PI / 180);
constexpr int kMorePasses = 3;

// What a pass did: whether it moved anything, and whether some correction was large.
struct PassResult {
    bool moved = false, large = false;
    void add(btScalar size, btScalar largeSize) {
        moved = true;
        large = large || size > largeSize;
    }
};

// Cross-product matrix: skew(a) b = a x b.
btMatrix3x3 skew(const btVector3& a) {
    return btMatrix3x3(0, -a.z(), a.y(), a.z(), 0, -a.x(), -a.y(), a.x(), 0);
}

// Brings the two anchors of a locked joint together (one Newton step of the point
// constraint, exact for a small turn).
void closeGap(const Mover& a, const Mover& b, const btVector3& worldA, const btVector3& worldB,
              PassResult& result) {
    btVector3 gap = worldB - worldA;
    btScalar length = gap.length();
    if (length <= kGapSlop) return;
    gap *= (length - kGapSlop) / length;
    btVector3 ra = worldA - a.body->getCenterOfMassPosition();
    btVector3 rb = b.moves() ? worldB - b.body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    btMatrix3x3 sa = skew(ra), sb = skew(rb);
    btMatrix3x3 k = sa * a.invInertia * sa.transpose() + sb * b.invInertia * sb.transpose();
    for (int i = 0; i < 3; ++i) k[i][i] += a.invMass + b.invMass;
    if (std::fabs(k.determinant()) < btScalar(1e-12)) return;
    btVector3 p = k.inverse() * gap;  // moves A toward B and B toward A
    a.shift(p * a.invMass, a.invInertia * ra.cross(p));
    b.shift(-p * b.invMass, b.invInertia * rb.cross(-p));
    result.add(length - kGapSlop, kLargeGap);
}

// Turns the bodies back inside each limited angle (an angle grows as the connected body
// turns about its axis against this one).
// A body's rotation and object transform as the pass reads them, worked out again only
// after the body moves (within this call): a body is in up to five joints.
struct Views {
    uint64_t start;
    uint64_t& clock;

    void refresh(BodyRec& b) const {
        if (b.keptAt > start && b.keptAt > b.shiftedAt) return;
        const btTransform& t = b.body->getCenterOfMassTransform();
        b.keptRotation = t.getRotation();
        // As objectPose() makes it.
        b.keptObject =
            Pose{fromBt(t.getOrigin() - t.getBasis() * toBt(b.com)), fromBt(b.keptRotation)}.bt();
        b.keptAt = ++clock;
    }
    const btTransform& object(BodyRec& b) const {
        refresh(b);
        return b.keptObject;
    }
    JointConstraint::State angles(const JointConstraint& c, BodyRec& a, BodyRec* b) const {
        refresh(a);
        if (!b)
            return c.angles(a.keptRotation,
                            c.getRigidBodyB().getCenterOfMassTransform().getRotation());
        refresh(*b);
        return c.angles(a.keptRotation, b->keptRotation);
    }
};

// Turns the bodies back inside each limited angle (an angle grows as the connected body
// turns about its axis against this one).
void backInsideLimits(const JointConstraint& c, const Mover& self, const Mover& other,
                      const Views& views, BodyRec& a, BodyRec* b, PassResult& result) {
    btVector3 lower, upper;
    c.getAngularLimits(lower, upper);
    JointConstraint::State st = views.angles(c, a, b);
    for (int i = 0; i < 3; ++i) {
        if (lower[i] > upper[i]) continue;  // a free axis
        btScalar angle = st.angles[i];
        btScalar excess = angle < lower[i] - kAngleSlop   ? angle - (lower[i] - kAngleSlop)
                          : angle > upper[i] + kAngleSlop ? angle - (upper[i] + kAngleSlop)
                                                          : 0;
        if (excess == 0) continue;
        c.axesOf(st);
        const btVector3& axis = st.axes[i];
        btScalar k = axis.dot(self.invInertia * axis) + axis.dot(other.invInertia * axis);
        if (!(k > btScalar(1e-12))) continue;
        btScalar lambda = excess / k;
        self.shift(btVector3(0, 0, 0), self.invInertia * axis * lambda);
        other.shift(btVector3(0, 0, 0), other.invInertia * axis * -lambda);
        st = views.angles(c, a, b);  // the other angles moved with it
        result.add(std::fabs(excess), kLargeAngle);
    }
}

}  // namespace

void PhysicsWorld::Impl::projectJoints() {
    if (settings.positionPasses <= 0) return;
    // A pass that moves nothing leaves nothing for the next.
    PassResult last;
    last.moved = true;
    const Views views{projectionClock, projectionClock};
    for (int pass = 0; pass < settings.positionPasses + kMorePasses && last.moved; ++pass) {
        if (pass >= settings.positionPasses && !last.large) break;
        PassResult result;
        for (auto& jp : joints) {
            JointRec& r = *jp;
            if (!r.inWorld || !r.a || !r.a->body) continue;
            // After the first pass a joint neither of whose bodies moved since it was last
            // looked at is as it was then, inside its slack: most joints, most steps.
            if (pass > 0 && r.checkedAt > r.a->shiftedAt && (!r.b || r.checkedAt > r.b->shiftedAt))
                continue;
            Mover self(r.a, projectionClock);
            Mover other(r.b, projectionClock);
            if (!self.moves()) continue;
            r.checkedAt = ++projectionClock;
            if (r.constraint && r.constraint->hasAngularLimits())
                backInsideLimits(*r.constraint, self, other, views, *r.a, r.b, result);
            if (r.j->linearFree) continue;
            btVector3 worldA = views.object(*r.a) * r.frameA.getOrigin();
            btVector3 worldB =
                r.b ? views.object(*r.b) * r.frameB.getOrigin() : r.frameB.getOrigin();
            closeGap(self, other, worldA, worldB, result);
        }
        last = result;
    }
}

}  // namespace rs
