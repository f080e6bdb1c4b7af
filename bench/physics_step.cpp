// One physics step of two 13-part driven rigs on a floor: through our layer (components,
// transform sync, contact reports) and the same rigs built straight on Bullet, so the
// layer's overhead shows as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/DriveConstraint.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

using namespace rs;

namespace {

constexpr float kStep = 0.02f;
constexpr int kSubsteps = 4;
constexpr int kRigs = 2;

// A humanoid of about 4.5 units: kind 0 box (size), 1 sphere (x radius), 2 capsule
// (x radius, y height, z axis); anchor in the part's frame, on the parent's side.
struct Part {
    int kind;
    Vector3 dims;
    Vector3 pos;
    float mass;
    int parent;
    Vector3 anchor;
};
const Part kParts[13] = {
    {0, {1.0f, 0.5f, 0.6f}, {0, 2.4f, 0}, 10, -1, {}},
    {0, {1.1f, 1.0f, 0.6f}, {0, 3.15f, 0}, 8, 0, {0, -0.5f, 0}},
    {1, {0.4f, 0, 0}, {0, 4.05f, 0}, 3, 1, {0, -0.4f, 0}},
    {2, {0.18f, 0.9f, 0}, {0.95f, 3.5f, 0}, 2, 1, {-0.45f, 0, 0}},
    {2, {0.16f, 0.9f, 0}, {1.85f, 3.5f, 0}, 1.5f, 3, {-0.45f, 0, 0}},
    {2, {0.18f, 0.9f, 0}, {-0.95f, 3.5f, 0}, 2, 1, {0.45f, 0, 0}},
    {2, {0.16f, 0.9f, 0}, {-1.85f, 3.5f, 0}, 1.5f, 5, {0.45f, 0, 0}},
    {2, {0.22f, 1.0f, 1}, {0.3f, 1.65f, 0}, 4, 0, {0, 0.5f, 0}},
    {2, {0.2f, 1.0f, 1}, {0.3f, 0.65f, 0}, 3, 7, {0, 0.5f, 0}},
    {2, {0.22f, 1.0f, 1}, {-0.3f, 1.65f, 0}, 4, 0, {0, 0.5f, 0}},
    {2, {0.2f, 1.0f, 1}, {-0.3f, 0.65f, 0}, 3, 9, {0, 0.5f, 0}},
    {0, {0.35f, 0.15f, 0.7f}, {0.3f, 0.075f, 0.15f}, 1, 8, {0, 0.075f, -0.15f}},
    {0, {0.35f, 0.15f, 0.7f}, {-0.3f, 0.075f, 0.15f}, 1, 10, {0, 0.075f, -0.15f}},
};
// Arms lie along x; legs stand along y.
int capsuleAxis(const Part& p) {
    return p.dims.z == 1 ? 1 : 0;
}
const JointDrive kDrive{5000, 0, 1e30f};
const Vector3 kLift{0, 20, 0};

Vector3 rigOffset(int r) {
    return {0, 0, 3.0f * float(r)};
}

double g_layerNs = 0, g_bareNs = 0;

// Through our layer -------------------------------------------------------------------
struct LayerScene {
    Engine e;
    PhysicsWorld& world = e.addSystem<PhysicsWorld>();
    std::vector<Rigidbody*> roots;
    LayerScene() {
        e.time().fixedDeltaTime = kStep;
        world.setSubsteps(kSubsteps);
        GameObject& f = e.scene().createObject("floor");
        f.addComponent<BoxCollider>().size = {60, 1, 60};
        f.transform().setPosition({0, -0.5f, 0});
        for (int r = 0; r < kRigs; ++r) buildRig(r);
        // The joints are built when their components start, in the first frame.
        e.frame(kStep);
    }
    void buildRig(int r) {
        Rigidbody* bodies[13];
        for (int i = 0; i < 13; ++i) {
            const Part& p = kParts[i];
            GameObject& o = e.scene().createObject("part");
            o.transform().setPosition(p.pos + rigOffset(r));
            if (p.kind == 0) o.addComponent<BoxCollider>().size = p.dims;
            if (p.kind == 1) o.addComponent<SphereCollider>().radius = p.dims.x;
            if (p.kind == 2) {
                auto& c = o.addComponent<CapsuleCollider>();
                c.radius = p.dims.x;
                c.height = p.dims.y;
                c.direction = capsuleAxis(p);
            }
            bodies[i] = &o.addComponent<Rigidbody>();
            bodies[i]->setMass(p.mass);
            auto& j = o.addComponent<BodyJoint>();
            j.anchor = p.anchor;
            j.setDrives(kDrive);
            if (p.parent < 0) {
                j.linearFree = true;
            } else {
                j.connectedBody = bodies[p.parent];
                j.lowTwistLimit = -40;
                j.highTwistLimit = 40;
                j.swing1Limit = j.swing2Limit = 45;
            }
        }
        roots.push_back(bodies[0]);
    }
    void step() {
        for (auto* r : roots) r->addForce(kLift);
        world.fixedStep(kStep);
    }
};

// Straight on Bullet ------------------------------------------------------------------
struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    DriveSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<btRigidBody*> roots;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto& si = world.getSolverInfo();
        si.m_numIterations = 20;
        si.m_splitImpulse = 1;
        si.m_splitImpulsePenetrationThreshold = 0;
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30)));
        addBody(shapes.back().get(), 0, btVector3(0, -0.5f, 0));
        for (int r = 0; r < kRigs; ++r) buildRig(r);
        step();
    }
    btRigidBody* addBody(btCollisionShape* s, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, s, inertia);
        ci.m_startWorldTransform.setOrigin(at);
        ci.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        btRigidBody* b = bodies.back().get();
        world.addRigidBody(b);
        return b;
    }
    static std::unique_ptr<btCollisionShape> shapeOf(const Part& p) {
        if (p.kind == 0) return std::make_unique<btBoxShape>(toBt(p.dims * 0.5f));
        if (p.kind == 1) return std::make_unique<btSphereShape>(p.dims.x);
        float cyl = p.dims.y - 2 * p.dims.x;
        if (capsuleAxis(p) == 1) return std::make_unique<btCapsuleShape>(p.dims.x, cyl);
        return std::make_unique<btCapsuleShapeX>(p.dims.x, cyl);
    }
    void buildRig(int r) {
        btRigidBody* parts[13];
        for (int i = 0; i < 13; ++i) {
            const Part& p = kParts[i];
            shapes.push_back(shapeOf(p));
            parts[i] = addBody(shapes.back().get(), p.mass, toBt(p.pos + rigOffset(r)));
            parts[i]->setSleepingThresholds(0.1f, 0.1f);
            float thin = p.kind == 0 ? std::min({p.dims.x, p.dims.y, p.dims.z}) / 2 : p.dims.x;
            parts[i]->setCcdMotionThreshold(thin * 0.5f);
            parts[i]->setCcdSweptSphereRadius(thin * 0.8f);
            btTransform fa(btQuaternion::getIdentity(), toBt(p.anchor));
            btRigidBody& other =
                p.parent < 0 ? btTypedConstraint::getFixedBody() : *parts[p.parent];
            btTransform fb = other.getCenterOfMassTransform().inverse() *
                             parts[i]->getCenterOfMassTransform() * fa;
            if (p.parent >= 0) {
                auto lim =
                    std::make_unique<btGeneric6DofSpring2Constraint>(other, *parts[i], fb, fa);
                const float a = 40 * SIMD_RADS_PER_DEG, s = 45 * SIMD_RADS_PER_DEG;
                lim->setAngularLowerLimit(btVector3(-a, -s, -s));
                lim->setAngularUpperLimit(btVector3(a, s, s));
                world.addConstraint(lim.get(), true);
                constraints.push_back(std::move(lim));
            }
            auto drive = std::make_unique<DriveConstraint>(*parts[i], other, fa.getRotation(),
                                                           fb.getRotation());
            drive->setDrives(kDrive, kDrive);
            world.addConstraint(drive.get(), p.parent >= 0);
            constraints.push_back(std::move(drive));
        }
        roots.push_back(parts[0]);
    }
    void step() {
        for (int i = 0; i < kSubsteps; ++i) {
            // As a game's force does, the push keeps the rig awake.
            for (auto* r : roots) r->applyCentralForce(toBt(kLift)), r->activate(true);
            world.stepSimulation(kStep / kSubsteps, 0);
        }
    }
    ~BareScene() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

template <class S>
void run(benchmark::State& state, double& record) {
    S scene;
    for (int i = 0; i < 50; ++i) scene.step();
    auto start = std::chrono::steady_clock::now();
    int64_t n = 0;
    for (auto _ : state) {
        scene.step();
        ++n;
    }
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (n > 0) record = ns / double(n);
    state.counters["per_body"] = benchmark::Counter(
        double(n) * 13 * kRigs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LayerStep(benchmark::State& state) {
    run<LayerScene>(state, g_layerNs);
}
void BM_BareBulletStep(benchmark::State& state) {
    run<BareScene>(state, g_bareNs);
}

BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareNs > 0 && g_layerNs > 0)
        std::printf("layer / bare Bullet per step: %.3f (goal <= 1.2)\n", g_layerNs / g_bareNs);
    return 0;
}
