/*
 * Keeps a body's settings on the component and forwards them to a Bullet body reached through the
 * BodyRec in impl. awake() obtains that record and onDestroy() gives it back. In between, a change
 * either goes straight to Bullet through refresh() or marks the record and its world dirty through
 * touch(), for a later ensure() to pick up. Calls that need the current body use live(), which
 * runs ensure() first. Without a record, setters such as setDrag() still store their value, while
 * velocity reads give zero.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace rs {

namespace {

// Null until awake() has found a physics world and again after onDestroy(), so callers must test
// the result.
BodyRec* rec(const Rigidbody& r) {
    return static_cast<BodyRec*>(r.impl);
}

// The Bullet body, brought up to date, or null when there is no world or it is not live.
btRigidBody* live(const Rigidbody& r) {
    BodyRec* b = rec(r);
    if (!b) return nullptr;
    b->world->ensure();
    return b->inWorld ? b->body.get() : nullptr;
}

void touch(const Rigidbody& r) {
    if (BodyRec* b = rec(r)) {
        b->dirty = true;
        b->world->markDirty();
    }
}

// Changes that need no rebuild go straight to the Bullet body.
void refresh(const Rigidbody& r) {
    BodyRec* b = rec(r);
    if (b && b->body && b->inWorld) b->world->applyProps(*b);
}

}  // namespace

void Rigidbody::setMass(float m) {
    mass_ = m;
    BodyRec* b = rec(*this);
    // Only a live body with no pending change takes the mass directly; otherwise touch() leaves it
    // for the next ensure().
    if (b && b->body && b->inWorld && !b->dirty) {
        b->world->applyMass(*b);
        b->world->applyProps(*b);  // gravity is stored as a force
    } else {
        touch(*this);
    }
}

void Rigidbody::setDrag(float d) {
    drag_ = d;
    refresh(*this);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    refresh(*this);
}

void Rigidbody::setKinematic(bool k) {
    if (k == kinematic_) return;
    kinematic_ = k;
    touch(*this);
}

void Rigidbody::setUseGravity(bool g) {
    useGravity_ = g;
    refresh(*this);
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    freeze_[0] = x;
    freeze_[1] = y;
    freeze_[2] = z;
    refresh(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    if (BodyRec* b = rec(*this)) {
        // The default centre follows the colliders, so pending changes are applied before it is
        // read.
        b->world->ensure();
        return b->com;
    }
    return {};
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    if (BodyRec* b = rec(*this)) {
        b->comSet = true;
        b->com = local;
        ++b->comVersion;
        touch(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    auto* b = live(*this);
    return b ? fromBt(b->getLinearVelocity()) : Vector3();
}

void Rigidbody::setVelocity(const Vector3& v) {
    if (auto* b = live(*this)) {
        b->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would wait until
        // something else woke it.
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    auto* b = live(*this);
    return b ? fromBt(b->getAngularVelocity()) : Vector3();
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (auto* b = live(*this)) {
        // Bullet applies the angular factor to torques but not to a velocity set directly.
        // Multiplying here keeps locked axes still: (1, 2, 3) with factor (1, 0, 1) becomes (1, 0,
        // 3).
        b->setAngularVelocity(toBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    auto* b = live(*this);
    return b ? fromBt(b->getCenterOfMassPosition()) : transform().position();
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::addForce(const Vector3& v, ForceMode mode) {
    auto* b = live(*this);
    if (!b || kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            rec(*this)->force += v;
            break;
        case ForceMode::Acceleration:
            // Scaled by mass because the record sums plain forces: at mass 2, an acceleration of
            // (0, 3, 0) adds (0, 6, 0).
            rec(*this)->force += v * mass_;
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(v));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + toBt(v));
            break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(const Vector3& v, ForceMode mode) {
    auto* b = live(*this);
    if (!b || kinematic_) return;
    btVector3 t = toBt(v);
    // The world inertia tensor turns an angular acceleration into a torque.
    btMatrix3x3 r = b->getWorldTransform().getBasis();
    btVector3 inertia = rec(*this)->unitInertia * mass_;
    // scaled() multiplies the columns of r, so this is R * diag(inertia) * R^T. Unrotated, with
    // inertia (2, 3, 4), an acceleration of (0, 1, 0) needs a torque of (0, 3, 0).
    btMatrix3x3 world = r.scaled(inertia) * r.transpose();
    switch (mode) {
        case ForceMode::Force:
            rec(*this)->torque += v;
            break;
        case ForceMode::Acceleration:
            rec(*this)->torque += fromBt(world * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    auto* b = live(*this);
    if (!b || kinematic_) return;
    // Mass-free modes act as if the body's own mass received them.
    Vector3 f = force;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f = force * mass_;
    ForceMode m = (mode == ForceMode::Force || mode == ForceMode::Acceleration)
                      ? ForceMode::Force
                      : ForceMode::Impulse;
    Vector3 arm = worldPoint - fromBt(b->getCenterOfMassPosition());
    addForce(f, m);
    // An arm of (1, 0, 0) and a force of (0, 2, 0) give a torque of (0, 0, 2); a force through the
    // centre of mass gives none.
    addTorque(Vector3::cross(arm, f), m);
}

void Rigidbody::sleep() {
    if (auto* b = live(*this)) b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (auto* b = live(*this)) b->activate(true);
}

bool Rigidbody::isSleeping() const {
    auto* b = live(*this);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::awake() {
    // A repeated awake() must not add a second record for the same body.
    if (impl) return;
    if (auto* w = engine().system<PhysicsWorld>()) impl = w->impl().addBody(*this);
}

void Rigidbody::onEnable() {
    touch(*this);
}
void Rigidbody::onDisable() {
    touch(*this);
}

void Rigidbody::onDestroy() {
    if (BodyRec* b = rec(*this)) b->world->removeBody(b);
    // Later calls then find no record instead of using one already handed back to the world.
    impl = nullptr;
}

}  // namespace rs
