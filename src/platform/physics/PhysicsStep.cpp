/*
 * Advances the physics by one game step: takes structure and poses from the game objects, runs
 * equal substeps, then writes the simulated poses back. Kinematic bodies and moving colliders are
 * led from their previous pose to the new one across the substeps, while dynamic bodies are left
 * to the solver and then to projectJoints. The fields last and lastAt hold the pose both sides
 * agreed on, so a later difference means the object was moved from outside.
 */
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

Pose operator*(const Pose& a, const Pose& b) {
    return {a.p + a.q * b.p, a.q * b.q};
}

Pose lerp(const Pose& a, const Pose& b, float t) {
    return {Vector3::lerp(a.p, b.p, t), Quaternion::slerp(a.q, b.q, t)};
}

int PhysicsWorld::Impl::substepsFor(float dt) const {
    if (substeps > 0) return substeps;
    // At most maxSubstep per substep; the small tolerance keeps 0.02 at exactly four of 5 ms.
    float most = settings.maxSubstep > 0 ? settings.maxSubstep : 0.005f;
    // By default 0.021 s gives 4.2 and so five substeps. The cap of 64 means that a step beyond
    // 0.32 s gets longer substeps, not more of them.
    int n = static_cast<int>(std::ceil(dt / most - 1e-3f));
    return n < 1 ? 1 : (n > 64 ? 64 : n);
}

void PhysicsWorld::Impl::step(float dt) {
    if (!(dt > 0) || !world) return;
    syncStructure();
    syncTransforms();
    const int n = substepsFor(dt);
    const float h = dt / float(n);
    begunThisStep.clear();
    for (int i = 1; i <= n; ++i) {
        beforeSubstep(i, n);
        // With 0 as the maximum, Bullet advances by exactly h instead of collecting time for fixed
        // steps of its own.
        world->stepSimulation(h, 0);
        projectJoints();
        refreshSleepingBounds();
        collectContacts();
    }
    for (auto& b : bodies) b->force = b->torque = Vector3();
    writeBack();
    deliver();
}

// Bullet updates only active objects' bounds here, as createWorld turns the forced update off, yet
// projectJoints can move a sleeping body.
void PhysicsWorld::Impl::refreshSleepingBounds() {
    for (auto& b : bodies)
        if (b->inWorld && !b->kinematic && !b->body->isActive())
            world->updateSingleAabb(b->body.get());
}

void PhysicsWorld::Impl::syncTransforms() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.inWorld) continue;
        Pose cur = objectWorldPoseSince(b.rb->gameObject(), b.last, b.lastAt);
        if (b.kinematic) {
            // Done even when nothing moved: from then equals to, and the last motion is not
            // repeated.
            b.from = b.last;
            b.to = cur;
            b.last = cur;
            b.lastAt = Transform::clock();
            continue;
        }
        if (cur == b.last) continue;
        // Moved by game code: the body jumps there and keeps its velocity.
        b.body->setCenterOfMassTransform(cur.bt() *
                                         btTransform(btQuaternion::getIdentity(), toBt(b.com)));
        b.body->activate(true);
        b.last = cur;
        b.lastAt = Transform::clock();
    }
    for (auto& cp : colliders) {
        ColliderRec& c = *cp;
        if (!c.inWorld || c.key.body) continue;
        Pose cur = objectWorldPoseSince(c.c->gameObject(), c.last, c.lastAt);
        // A collider already moving goes on even at rest, so that from catches up with to.
        if (cur == c.last && !c.moving) continue;
        Pose prev = c.last;
        if (!c.moving) {
            // A static collider that moves becomes kinematic, so it pushes what it meets.
            c.moving = true;
            rebuildOwn(c);
        }
        c.from = prev;
        c.to = cur;
        c.last = cur;
        c.lastAt = Transform::clock();
    }
}

void PhysicsWorld::Impl::beforeSubstep(int i, int n) {
    // With n = 4 this runs 0.25, 0.5, 0.75, 1, so the last substep ends on the target pose.
    const float t = float(i) / float(n);
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.inWorld) continue;
        if (b.kinematic) {
            if (b.from == b.to) continue;
            btTransform com(btQuaternion::getIdentity(), toBt(b.com));
            b.body->setWorldTransform(lerp(b.from, b.to, t).bt() * com);
            continue;
        }
        b.preVelocity = b.body->getLinearVelocity();
        // Bullet clears its forces after each step, so they are applied again every substep;
        // step() empties the record's own after the last.
        if (!(b.force == Vector3())) b.body->applyCentralForce(toBt(b.force));
        if (!(b.torque == Vector3())) b.body->applyTorque(toBt(b.torque));
    }
    for (auto& cp : colliders) {
        ColliderRec& c = *cp;
        if (!c.inWorld || !c.moving) continue;
        // An attached collider follows its body's simulated pose, not the game object's, which
        // stays behind until writeBack.
        if (BodyRec* b = c.key.body) {
            if (b->body) c.own->setWorldTransform((b->objectPose() * c.key.local).bt());
        } else if (!(c.from == c.to)) {
            c.own->setWorldTransform((lerp(c.from, c.to, t) * c.key.local).bt());
        }
    }
}

void PhysicsWorld::Impl::writeBack() {
    // Parents first, so a child's world pose is written against its parent's new one.
    for (BodyRec* b : writeOrder) {
        if (!b->inWorld || b->kinematic) continue;
        Pose p = b->objectPose();
        b->rb->transform().setPositionAndRotation(p.p, p.q);
    }
    for (BodyRec* b : writeOrder)
        if (b->inWorld) {
            // Read back rather than kept from the body: rounding on the way through the parents
            // would otherwise look like a move by game code.
            b->last = objectWorldPose(b->rb->gameObject());
            b->lastAt = Transform::clock();
        }
}

}  // namespace rs
