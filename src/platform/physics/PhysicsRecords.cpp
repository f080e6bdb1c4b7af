#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

Pose objectWorldPose(const GameObject& o) {
    return {o.transform().position(), o.transform().rotation()};
}

Pose objectWorldPoseSince(const GameObject& o, const Pose& read, uint64_t at) {
    return o.transform().worldStamp() <= at ? read : objectWorldPose(o);
}

Pose BodyRec::objectPose() const {
    btTransform t = body->getCenterOfMassTransform();
    t.setOrigin(t.getOrigin() - t.getBasis() * toBt(com));
    return Pose::of(t);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : owner(w) {
    createWorld();
}

PhysicsWorld::Impl::~Impl() {
    destroyWorld();
}

namespace {
// Bullet's own group and mask test, no pair of two bodies of one self-collision group, and
// optionally no pair of two static objects. Called for every overlapping pair of a moving
// object each step, so it reads only fields.
struct PairFilter : btOverlapFilterCallback {
    static int groupOf(const btCollisionObject* o) {
        auto* ref = static_cast<const ObjectRef*>(o->getUserPointer());
        return ref && ref->body ? ref->body->selfGroup : 0;
    }
    explicit PairFilter(const PhysicsSettings& s) : settings(s) {}
    const PhysicsSettings& settings;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        int ga = groupOf(oa);
        if (ga != 0 && ga == groupOf(ob)) return false;
        if (settings.staticPairs) return true;
        return !(oa->isStaticObject() && ob->isStaticObject());
    }
};
}  // namespace

void PhysicsWorld::Impl::createWorld() {
    // Bullet's pools default to 4096 contact manifolds and collision algorithms (3.5 MB); a
    // fight touches a few hundred, and one past the pool comes from the heap instead.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<DriveSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    world->setGravity(toBt(gravity));
    // Chains of thirteen driven parts standing on their feet want more iterations than
    // Bullet's default ten; split impulses keep penetration recovery from adding energy.
    auto& si = world->getSolverInfo();
    si.m_splitImpulse = 1;
    // Every penetration is pushed out without adding velocity: at 200 Hz the usual
    // Baumgarte push throws a landing box back up.
    si.m_splitImpulsePenetrationThreshold = 0;
    si.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_SIMD;
    // Same inputs, same pair order, same simulation.
    world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world->getDispatchInfo().m_useContinuous = true;
    // Static colliders never move: their bounds are made once, as they enter the world.
    world->setForceUpdateAllAabbs(false);
    pairFilter = std::make_unique<PairFilter>(settings);
    world->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    applySettings();
    layersSeen = layers.version();
    for (auto& b : bodies) b->dirty = true;
    for (auto& c : colliders) {
        c->key = ShapeKey{};
        c->keyInUse = false;
    }
    structureDirty = true;
}

void PhysicsWorld::Impl::applySettings() {
    if (!world) return;
    auto& si = world->getSolverInfo();
    si.m_numIterations = settings.iterations > 0 ? settings.iterations : 1;
    si.m_leastSquaresResidualThreshold =
        settings.residualThreshold > 0 ? settings.residualThreshold : 0;
    si.m_erp = settings.jointErp > 0 ? settings.jointErp : btScalar(0.2);
    solver->setShuffleContacts(settings.shuffleContacts);
    solver->setJointWarmStart(settings.jointWarmStart > 0 ? settings.jointWarmStart : 0);
    solver->setAnchorBlocks(settings.anchorBlocks);
}

void PhysicsWorld::Impl::destroyWorld() {
    if (!world) return;
    for (auto& j : joints) {
        if (j->inWorld) {
            if (j->constraint) world->removeConstraint(j->constraint.get());
        }
        j->inWorld = false;
    }
    for (auto& c : colliders) {
        if (c->inWorld) removeFromWorld(*c->own);
        c->inWorld = false;
    }
    for (auto& b : bodies) {
        if (b->inWorld) removeFromWorld(*b->body);
        b->inWorld = false;
    }
    touching.clear();
    touchingNow.clear();
    begunThisStep.clear();
    events.clear();
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
    pairFilter.reset();
}

BodyRec* PhysicsWorld::Impl::addBody(Rigidbody& rb) {
    auto rec = std::make_unique<BodyRec>();
    rec->world = this;
    rec->rb = &rb;
    rec->id = nextId++;
    rec->ref.body = rec.get();
    // A body added below a root of ignoreCollisionsWithin joins that root's group.
    if (!selfGroupRoots.empty())
        for (const Transform* t = &rb.transform(); t && !rec->selfGroup; t = t->parent())
            for (auto& [root, group] : selfGroupRoots)
                if (&t->gameObject() == root) rec->selfGroup = group;
    bodies.push_back(std::move(rec));
    structureDirty = true;
    return bodies.back().get();
}

void PhysicsWorld::Impl::removeBody(BodyRec* b) {
    for (auto& j : joints)
        // A joint not built yet still names the body only through its component.
        if (j->a == b || j->b == b || (!j->built && j->j->connectedBody == b->rb)) {
            dropConstraints(*j);
            j->a = j->b = nullptr;
            j->broken = true;
        }
    for (auto& c : colliders)
        if (c->key.body == b) {
            // The collider goes back to its own object at the next sync.
            c->key = ShapeKey{};
            c->keyInUse = false;
        }
    if (b->inWorld) removeFromWorld(*b->body);
    std::erase(writeOrder, b);
    std::erase_if(bodies, [b](auto& p) { return p.get() == b; });
    structureDirty = true;
}

ColliderRec* PhysicsWorld::Impl::addCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->world = this;
    rec->c = &c;
    rec->id = nextId++;
    rec->ref.collider = rec.get();
    colliderById[rec->id] = rec.get();
    colliders.push_back(std::move(rec));
    structureDirty = true;
    return colliders.back().get();
}

void PhysicsWorld::Impl::removeCollider(ColliderRec* c) {
    if (c->inWorld) removeFromWorld(*c->own);
    if (BodyRec* b = c->key.body) {
        b->dirty = true;
        std::erase(b->solids, c);
    }
    forgetPairs(c->id);
    // A body may still hold the shape until its next rebuild.
    if (c->shape) shapeGraveyard.push_back(std::move(c->shape));
    if (c->own) objectGraveyard.push_back(std::move(c->own));
    colliderById.erase(c->id);
    std::erase_if(colliders, [c](auto& p) { return p.get() == c; });
    structureDirty = true;
}

JointRec* PhysicsWorld::Impl::addJoint(BodyJoint& j) {
    auto rec = std::make_unique<JointRec>();
    rec->j = &j;
    joints.push_back(std::move(rec));
    JointRec* r = joints.back().get();
    // A joint whose bodies are not in the world yet is built as soon as they are.
    syncStructure();
    return r;
}

void PhysicsWorld::Impl::dropConstraints(JointRec& j) {
    if (j.inWorld) {
        if (j.constraint) world->removeConstraint(j.constraint.get());
    }
    j.inWorld = false;
    j.constraint.reset();
}

void PhysicsWorld::Impl::removeJoint(JointRec* j) {
    dropConstraints(*j);
    std::erase_if(joints, [j](auto& p) { return p.get() == j; });
}

void PhysicsWorld::Impl::addToWorld(btRigidBody& o, int layer) {
    world->addRigidBody(&o, int(1u << layer), int(layers.mask(layer)));
    // With the contact margin, as a step would make them (entering, Bullet leaves it out).
    world->updateSingleAabb(&o);
}

void PhysicsWorld::Impl::removeFromWorld(btRigidBody& o) {
    world->removeRigidBody(&o);
}

}  // namespace rs
