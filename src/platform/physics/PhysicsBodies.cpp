/*
 * Turns collider and rigidbody records into Bullet bodies. rebuildBody gathers a body's live solid
 * colliders, derives the centre of mass and the inertia per unit mass, picks a shape, then runs
 * applyMass, adds the body to the world and runs applyProps. rebuildOwn does the like for
 * colliders that need a collision object of their own: those without a body, and triggers. Both
 * take the object out of the world before changing it. Bullet puts a body's origin at its centre
 * of mass, so shapes are shifted by minus that centre and the body's transform by plus it.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

// Kind 0 has its smallest dimension halved, so 0.2 x 1 x 0.5 gives 0.1; other kinds use dims.x as
// it is.
float halfThickness(const ShapeKey& k) {
    if (k.kind == 0) return std::min({k.dims.x, k.dims.y, k.dims.z}) / 2;
    return k.dims.x;
}

// Volume-weighted centre of the solid colliders.
Vector3 centreOf(const std::vector<ColliderRec*>& solids) {
    Vector3 sum;
    float total = 0;
    for (auto* s : solids) {
        sum += s->key.local.p * s->volume;
        total += s->volume;
    }
    // Volumes 1 and 3 at x = 0 and x = 4 give (0 + 12) / 4 = 3. When the volumes add up to nothing
    // the plain average stands in, which avoids dividing by zero.
    if (total > 0) return sum / total;
    if (solids.empty()) return {};
    for (auto* s : solids) sum += s->key.local.p;
    return sum / float(solids.size());
}

// Principal inertia per unit mass about the centre of mass (off-diagonal terms of
// several rotated or offset colliders are dropped; the body's axes stay the object's).
btVector3 unitInertiaOf(const std::vector<ColliderRec*>& solids, const Vector3& com) {
    // Bullet inverts inertia per axis and keeps zero as zero, so a body without solids needs some
    // inertia to be able to turn.
    if (solids.empty()) return {0.1f, 0.1f, 0.1f};
    float total = 0;
    for (auto* s : solids) total += s->volume;
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (auto* s : solids) {
        // Each collider's share of a unit mass; the shares add up to 1, and applyMass scales the
        // result by the real mass.
        btScalar f = total > 0 ? s->volume / total : btScalar(1) / btScalar(solids.size());
        btVector3 li;
        s->shape->calculateLocalInertia(f, li);
        btMatrix3x3 r(toBt(s->key.local.q));
        btMatrix3x3 d(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
        // Turns the shape's own principal inertia into the object's axes before the terms are
        // added.
        btMatrix3x3 rot = r * d * r.transpose();
        btVector3 o = toBt(s->key.local.p - com);
        // Parallel-axis term for a shape away from the centre of mass: an offset of (2, 0, 0) with
        // share 0.5 adds 0.5 x 4 = 2 about y and z, and nothing about x.
        btMatrix3x3 shift(o.dot(o) - o.x() * o.x(), -o.x() * o.y(), -o.x() * o.z(), -o.y() * o.x(),
                          o.dot(o) - o.y() * o.y(), -o.y() * o.z(), -o.z() * o.x(), -o.z() * o.y(),
                          o.dot(o) - o.z() * o.z());
        for (int i = 0; i < 3; ++i) sum[i] += rot[i] + shift[i] * f;
    }
    return {sum[0][0], sum[1][1], sum[2][2]};
}

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

void PhysicsWorld::Impl::applyMass(BodyRec& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a body of mass 0 as static, so the flags have to be put right after
        // that call, not before it.
        int f = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        body.setCollisionFlags(f | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btScalar m = std::max(b.rb->mass(), 1e-4f);
        body.setMassProps(m, b.unitInertia * m);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // setMassProps changes only the local inertia; this carries it into the world-space tensor the
    // solver reads.
    body.updateInertiaTensor();
}

void PhysicsWorld::Impl::applyProps(BodyRec& b) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rb;
    // Per-second drag as Bullet's per-second damping fraction.
    auto damping = [](float d) {
        // Bullet scales velocity by (1 - damping)^dt, so this form decays it as exp(-drag x dt):
        // drag 1 gives damping 0.632, leaving 0.368 of the speed after one second. Negative drag
        // counts as 0.
        return std::clamp(1.0f - std::exp(-std::max(d, 0.0f)), 0.0f, 1.0f);
    };
    body.setDamping(damping(rb.drag()), damping(rb.angularDrag()));
    body.setAngularFactor(btVector3(rb.freezeRotation(0) ? 0 : 1, rb.freezeRotation(1) ? 0 : 1,
                                    rb.freezeRotation(2) ? 0 : 1));
    int flags = body.getFlags();
    if (rb.useGravity() && !b.kinematic) {
        body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        // Without the flag Bullet would give the body the world's gravity again each time it is
        // added to the world.
        body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::rebuildBody(BodyRec& b) {
    Pose cur = objectWorldPose(b.rb->gameObject());
    const uint64_t readAt = Transform::clock();
    // Keep the simulated pose unless game code has moved the transform since.
    Pose pose = (b.body && b.inWorld && cur == b.last) ? b.objectPose() : cur;
    if (b.inWorld) removeFromWorld(*b.body);
    b.inWorld = false;
    b.dirty = false;
    b.solids.clear();
    if (!b.live) return;
    b.kinematic = b.rb->isKinematic();
    for (auto& c : colliders)
        if (c->live && c->key.body == &b && !c->key.trigger && c->shape)
            b.solids.push_back(c.get());
    Vector3 com = b.comSet ? b.com : centreOf(b.solids);
    // Compared before b.com is overwritten, so the version moves only when the centre does.
    if (!(com == b.com)) ++b.comVersion;
    b.com = com;
    b.unitInertia = unitInertiaOf(b.solids, com);

    btCollisionShape* shape = nullptr;
    // The body still points at the old compound until setCollisionShape below, so it is parked
    // rather than destroyed here.
    if (b.compound) shapeGraveyard.push_back(std::move(b.compound));
    // A lone shape can be used directly only when it is unrotated and centred on the centre of
    // mass; otherwise a compound has to carry the offset.
    const bool single = b.solids.size() == 1 && b.solids[0]->key.local.q == Quaternion() &&
                        b.solids[0]->key.local.p == com;
    if (b.solids.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (single) {
        shape = b.solids[0]->shape.get();
    } else {
        // Children go in the order of b.solids, because colliderOf uses a contact's child index as
        // an index into that list.
        b.compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
        for (auto* s : b.solids)
            b.compound->addChildShape(btTransform(toBt(s->key.local.q), toBt(s->key.local.p - com)),
                                      s->shape.get());
        shape = b.compound.get();
    }
    if (!b.body) {
        // Mass and inertia here are placeholders that applyMass replaces below.
        btRigidBody::btRigidBodyConstructionInfo ci(1, nullptr, shape, btVector3(1, 1, 1));
        b.body = std::make_unique<btRigidBody>(ci);
        b.body->setUserPointer(&b.ref);
    } else {
        b.body->setCollisionShape(shape);
    }
    btRigidBody& body = *b.body;
    applyMass(b);
    if (!b.solids.empty()) {
        // The first solid's friction and restitution serve for the whole body.
        body.setFriction(b.solids[0]->key.friction);
        body.setRestitution(b.solids[0]->key.restitution);
        // Small fast parts (fists) sweep a sphere so they cannot pass through thin walls.
        float thin = halfThickness(b.solids[0]->key);
        for (auto* s : b.solids) thin = std::min(thin, halfThickness(s->key));
        // A thinnest half of 0.1 starts the sweep once a step moves the body further than 0.1,
        // with a sphere of radius 0.08 that stays inside the shape's thinnest part.
        body.setCcdMotionThreshold(thin);
        body.setCcdSweptSphereRadius(thin * 0.8f);
    }
    body.setSleepingThresholds(0.1f, 0.1f);
    body.setCenterOfMassTransform(pose.bt() * btTransform(btQuaternion::getIdentity(), toBt(com)));
    addToWorld(body, b.layer);
    b.inWorld = true;
    applyProps(b);
    if (b.kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else
        body.forceActivationState(ACTIVE_TAG), body.activate(true);
    // Stores the transform as read, even if the body kept its simulated pose, so the next rebuild
    // can still tell whether game code moved the object.
    b.last = b.from = b.to = cur;
    b.lastAt = readAt;
    b.depth = depthOf(b.rb->transform());
}

void PhysicsWorld::Impl::rebuildOwn(ColliderRec& c) {
    bool need = c.live && c.shape && (!c.key.body || c.key.trigger);
    if (c.inWorld) removeFromWorld(*c.own);
    c.inWorld = false;
    if (!need) {
        if (c.own) objectGraveyard.push_back(std::move(c.own));
        c.moving = false;
        return;
    }
    // A trigger on a body rides along with it.
    if (c.key.body) c.moving = true;
    if (!c.own) {
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, c.shape.get());
        c.own = std::make_unique<btRigidBody>(ci);
        c.own->setUserPointer(&c.ref);
    } else {
        c.own->setCollisionShape(c.shape.get());
    }
    btRigidBody& o = *c.own;
    // The object may be reused after its trigger or moving state changed, so all three flags are
    // cleared and then set afresh.
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (c.key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |=
        c.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setFriction(c.key.friction);
    o.setRestitution(c.key.restitution);
    BodyRec* body = c.key.body;
    // A trigger on a built body is placed from the simulated pose, which may differ from the
    // object's transform; otherwise the transform is used.
    Pose base = body && body->body ? body->objectPose() : objectWorldPose(c.c->gameObject());
    btTransform t = (base * c.key.local).bt();
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    addToWorld(o, c.key.layer);
    c.inWorld = true;
    if (c.moving) o.forceActivationState(DISABLE_DEACTIVATION);
    // Keeps a trigger from meeting the very body it rides on.
    if (body && body->body) o.setIgnoreCollisionCheck(body->body.get(), true);
    c.last = c.from = c.to = objectWorldPose(c.c->gameObject());
    c.lastAt = Transform::clock();
}

}  // namespace rs
