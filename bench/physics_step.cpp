// One physics step of two 13-part driven rigs on a floor: through our layer (components,
// transform sync, contact reports) and the same rigs built straight on Bullet, so the
// layer's overhead shows as a ratio. Twice: at the world's default settings (four 5 ms
// substeps of 20 iterations), against the same rig on Bullet with our joint constraint; and
// at the fight scenes' settings (PhysicsSettings::fast(): one 20 ms step, its iterations,
// joint error reduction 0.4, and on our side the joint rows started from their last
// impulses, the shuffled contacts and the position passes),
// against stock Bullet: one six-degree constraint a joint with its limits and a servo motor
// on each angular axis for the drive, Bullet's own solver, the same iterations and error
// reduction. The second pair is also run in turns of 20 steps in one benchmark
// (BM_FastStepPaired), whose ratio holds still on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/DriveSolver.hpp"
#include "platform/physics/JointConstraint.hpp"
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

double g_layerNs = 0, g_bareNs = 0, g_layerFastNs = 0, g_stockNs = 0, g_pairedRatio = 0;

// The fight scenes' settings, for the stock world.
void fastSolverInfo(btContactSolverInfo& si) {
    PhysicsSettings f = PhysicsSettings::fast();
    si.m_numIterations = f.iterations;
    si.m_leastSquaresResidualThreshold = f.residualThreshold;
    si.m_erp = f.jointErp;
}

// Through our layer -------------------------------------------------------------------
struct LayerScene {
    Engine e;
    PhysicsWorld& world = e.addSystem<PhysicsWorld>();
    std::vector<Rigidbody*> roots;
    explicit LayerScene(bool fast = false) {
        e.time().fixedDeltaTime = kStep;
        if (fast)
            world.setSettings(PhysicsSettings::fast());
        else
            world.setSubsteps(kSubsteps);
        GameObject& f = e.scene().createObject("floor");
        // Wide: at the fight settings the standing rig creeps (about 7 cm/s, the position
        // pass moving its feet) and would walk off a smaller floor within the run.
        f.addComponent<BoxCollider>().size = {400, 1, 400};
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
    btSequentialImpulseConstraintSolver stockSolver;
    // Stock: Bullet's own solver and constraints at the fight scenes' settings.
    const bool stock;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase,
                                  stock ? static_cast<btConstraintSolver*>(&stockSolver) : &solver,
                                  &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<btRigidBody*> roots;

    explicit BareScene(bool stockFast = false) : stock(stockFast) {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto& si = world.getSolverInfo();
        si.m_numIterations = 20;
        if (stock) fastSolverInfo(si);
        si.m_splitImpulse = 1;
        si.m_splitImpulsePenetrationThreshold = 0;
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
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
            if (stock) {
                addStockJoint(other, *parts[i], fb, fa, p.parent >= 0);
                continue;
            }
            // Our joint constraint: limits and drive in one.
            auto joint = p.parent < 0 ? std::make_unique<JointConstraint>(*parts[i], fa, fb)
                                      : std::make_unique<JointConstraint>(*parts[i], other, fa, fb);
            if (p.parent < 0) {
                joint->setLinear(true, -1);
            } else {
                const float a = 40 * SIMD_RADS_PER_DEG, s = 45 * SIMD_RADS_PER_DEG;
                joint->setAngularLimits(btVector3(-a, -s, -s), btVector3(a, s, s));
            }
            joint->setDrives(kDrive, kDrive);
            world.addConstraint(joint.get(), p.parent >= 0);
            constraints.push_back(std::move(joint));
        }
        roots.push_back(parts[0]);
    }
    // One six-degree constraint: the limits (a locked anchor unless the part is the root)
    // and a servo motor toward the rest pose on each angular axis.
    void addStockJoint(btRigidBody& other, btRigidBody& self, const btTransform& fb,
                       const btTransform& fa, bool limited) {
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(other, self, fb, fa);
        if (limited) {
            const float a = 40 * SIMD_RADS_PER_DEG, s = 45 * SIMD_RADS_PER_DEG;
            c->setAngularLowerLimit(btVector3(-a, -s, -s));
            c->setAngularUpperLimit(btVector3(a, s, s));
        } else {
            c->setLinearLowerLimit(btVector3(1, 1, 1));
            c->setLinearUpperLimit(btVector3(-1, -1, -1));
            c->setAngularLowerLimit(btVector3(1, 1, 1));
            c->setAngularUpperLimit(btVector3(-1, -1, -1));
        }
        for (int axis = 3; axis < 6; ++axis) {
            c->enableMotor(axis, true);
            c->setServo(axis, true);
            c->setServoTarget(axis, 0);
            c->setTargetVelocity(axis, 10);
            c->setMaxMotorForce(axis, 1000);
        }
        world.addConstraint(c.get(), limited);
        constraints.push_back(std::move(c));
    }
    void step() {
        if (stock) {
            for (auto* r : roots) r->applyCentralForce(toBt(kLift)), r->activate(true);
            world.stepSimulation(kStep, 0);
            return;
        }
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
void run(benchmark::State& state, double& record, bool fast = false) {
    S scene(fast);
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

void BM_StockBulletFastStep(benchmark::State& state) {
    run<BareScene>(state, g_stockNs, true);
}
void BM_LayerFastStep(benchmark::State& state) {
    run<LayerScene>(state, g_layerFastNs, true);
}

// Both at the fight settings in one run, in turns of a few steps each: on a shared machine
// whose speed drifts from second to second, the two benchmarks above run a second apart and
// their ratio wanders (0.73 to 0.91 over five runs); taken turn by turn it holds still. The
// median of the turns' ratios.
void BM_FastStepPaired(benchmark::State& state) {
    constexpr int kTurn = 20;
    LayerScene layer(true);
    BareScene stock(true);
    for (int i = 0; i < 50; ++i) layer.step(), stock.step();
    std::vector<double> ratios;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kTurn; ++i) stock.step();
        auto t1 = Clock::now();
        for (int i = 0; i < kTurn; ++i) layer.step();
        auto t2 = Clock::now();
        ratios.push_back(std::chrono::duration<double>(t2 - t1).count() /
                         std::chrono::duration<double>(t1 - t0).count());
    }
    if (ratios.empty()) return;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    g_pairedRatio = ratios[ratios.size() / 2];
    state.counters["layer_per_stock"] = g_pairedRatio;
}

BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StockBulletFastStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_LayerFastStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FastStepPaired)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bareNs > 0 && g_layerNs > 0)
        std::printf("layer / bare Bullet per step: %.3f (goal <= 1.2)\n", g_layerNs / g_bareNs);
    if (g_stockNs > 0 && g_layerFastNs > 0)
        std::printf(
            "layer at the fight settings / stock Bullet (6-DoF + servo motors), per step: "
            "%.3f (goal <= 0.75)\n",
            g_layerFastNs / g_stockNs);
    if (g_pairedRatio > 0)
        std::printf("the same, in turns of 20 steps (median of the turns): %.3f (goal <= 0.75)\n",
                    g_pairedRatio);
    return 0;
}
