#include "platform/physics/PhysicsWorld.hpp"

#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

PhysicsWorld::PhysicsWorld(Engine& engine) : System(engine), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Impl& PhysicsWorld::impl() {
    return *impl_;
}
Layers& PhysicsWorld::layers() {
    return impl_->layers;
}
Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vector3& g) {
    impl_->gravity = g;
    impl_->world->setGravity(toBt(g));
    // Bodies keep their own copy of gravity.
    for (auto& b : impl_->bodies) b->dirty = true;
    impl_->markDirty();
}

void PhysicsWorld::setSubsteps(int n) {
    impl_->substeps = n > 0 ? n : 0;
}
int PhysicsWorld::substeps() const {
    return impl_->substeps;
}

PhysicsSettings PhysicsSettings::fast() {
    PhysicsSettings s;
    // A 20 ms step lets the joints drift further apart before the solver pulls them back,
    // so they take a firmer error reduction than Bullet's 0.2: 0.4 (at 0.6, with the joint
    // constraint, the forward walk passed from 95 % of the robustness starts and the
    // recovery from 93 %). The fighters' drives are tuned for it in FighterTuning. In one
    // fixed contact order the idle fighter's feet creep up to two thirds of a metre in a
    // minute at this step; shuffled they keep within half a metre. A body that turns fast
    // against its neighbour (a foot flicked by the floor at 40 rad/s, a punched forearm)
    // leaves its joint along the arc of one long step: three position passes after the step
    // put it back (40 whole matches: no joint more than 0.09 m apart or 12 degrees past a
    // limit, against 0.7 m and 137 degrees before; 30 iterations instead left 0.5 m).
    // Seven iterations every solve, each joint row starting from 0.85 of the impulse it
    // ended the last step at: a fighter's joints carry much the same load from step to
    // step, so the solve starts near its answer. From rest, eight were needed (six let the
    // idle fighter creep 0.52 m in a minute, five 0.64 m and a quarter of the recoveries
    // failed). Each locked anchor is solved as one point (its three rows at once), which
    // off the vertical holds a chain several times tighter than its rows one by one. So
    // set, the idle fighter keeps within 0.13 m a minute, every behaviour passes from 99 to
    // 100 % of the robustness starts (scripts/robustness --fast, seeds 1 and 2) and 80 whole
    // matches kept within 0.050 m and 8.3 degrees past a limit (99 % of their frames within
    // 0.034 m and 3.1 degrees); at six iterations 2 recoveries in 100 failed. No early
    // exit: a solve in the fighters' exchange still ends at a residual of about 5.5
    // (bench_fighter_step prints it), far from converged.
    s.iterations = 7;
    s.jointWarmStart = 0.85f;
    s.anchorBlocks = true;
    s.residualThreshold = 0;
    s.staticPairs = false;
    s.maxSubstep = 0.02f;
    s.jointErp = 0.4f;
    s.shuffleContacts = true;
    s.positionPasses = 3;
    return s;
}

void PhysicsWorld::setSettings(const PhysicsSettings& s) {
    bool pairsChange = s.staticPairs != impl_->settings.staticPairs;
    impl_->settings = s;
    impl_->applySettings();
    // Existing pairs stay until their objects re-enter the broadphase: make them all.
    if (pairsChange) impl_->layersSeen = ~0u, impl_->markDirty();
}
const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}

double PhysicsWorld::iterationsPerSolve() const {
    if (!impl_->solver) return 0;
    const DriveSolver::Counts& c = impl_->solver->counts();
    return c.solves > 0 ? double(c.iterations) / double(c.solves) : 0;
}

double PhysicsWorld::residualAtTheEnd() const {
    if (!impl_->solver) return 0;
    const DriveSolver::Counts& c = impl_->solver->counts();
    return c.solves > 1 ? c.lastResidual / double(c.solves - 1) : 0;
}

int PhysicsWorld::broadphasePairs() const {
    return impl_->world ? impl_->world->getPairCache()->getNumOverlappingPairs() : 0;
}

void PhysicsWorld::fixedStep(float dt) {
    auto* draw = engine().system<DrawInterpolation>();
    impl_->takePosesBeforeStep(draw);
    impl_->step(dt);
    impl_->publishDrawPoses(draw);
}

void PhysicsWorld::ignoreCollisionsWithin(const GameObject& root) {
    int group = ++impl_->selfGroups;
    impl_->selfGroupRoots.emplace_back(&root, group);
    for (Rigidbody* rb : root.getComponentsInChildren<Rigidbody>(true)) {
        auto* b = static_cast<BodyRec*>(rb->impl);
        if (!b) continue;
        b->selfGroup = group;
        b->dirty = true;  // back into the broadphase, leaving its pairs behind
    }
    impl_->markDirty();
}

void PhysicsWorld::afterSceneUnload() {
    impl_->destroyWorld();
    impl_->layers.reset();
    impl_->selfGroupRoots.clear();
    impl_->createWorld();
}

namespace {
// Closest hit that is not a trigger and lies on one of the wanted layers.
struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& a, const btVector3& b, unsigned mask, const PhysicsWorld::Impl& w)
        : ClosestRayResultCallback(a, b), layerMask(mask), world(w) {}
    unsigned layerMask;
    const PhysicsWorld::Impl& world;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        int layer = 0;
        if (auto* ref = static_cast<ObjectRef*>(o->getUserPointer())) {
            if (ref->body) layer = ref->body->layer;
            if (ref->collider) layer = ref->collider->key.layer;
        }
        return (layerMask >> layer) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};
}  // namespace

bool PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit& hit, unsigned layerMask) {
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    impl_->syncStructure();
    btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
    RayFilter cb(from, to, layerMask, *impl_);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    ColliderRec* c = impl_->colliderOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.collider = c->c;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

}  // namespace rs
