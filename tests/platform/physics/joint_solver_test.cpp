#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsContext.hpp"
#include "platform/physics/DriveSolver.hpp"
#include "platform/physics/JointConstraint.hpp"
#include "platform/physics/PhysicsWatcher.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// A chain of eight links hanging from the world with a last link five times the others, at two
// iterations and no position pass, for two seconds: what the solver leaves of the pull shows as how
// far the last link hangs below where the rigid chain puts it.
float chainStretch(float warmStart) {
    constexpr int kLinks = 8;
    constexpr float kLength = 0.5f;
    Engine e;
    auto& world = e.addSystem<PhysicsWorld>();
    e.time().fixedDeltaTime = 0.02f;
    PhysicsSettings s;
    s.iterations = 2;
    s.maxSubstep = 0.02f;
    s.jointWarmStart = warmStart;
    world.setSettings(s);
    Rigidbody* prev = nullptr;
    GameObject* last = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        GameObject& o = e.scene().createObject("link" + std::to_string(i));
        o.transform().setPosition({0, 10 - kLength * (float(i) + 0.5f), 0});
        o.addComponent<SphereCollider>().radius = 0.1f;
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(i == kLinks - 1 ? 5.0f : 1.0f);
        auto& j = o.addComponent<BodyJoint>();
        j.anchor = {0, kLength / 2, 0};
        j.connectedBody = prev;
        prev = &rb;
        last = &o;
    }
    for (int i = 0; i < 100; ++i) e.frame(0.02f);
    return (10 - kLength * (float(kLinks) - 0.5f)) - last->transform().position().y;
}

}  // namespace

// A fighter's joints carry much the same load from step to step; started from the last
// step's impulses, a few iterations a step hold them where from rest they give.
TEST(JointWarmStart, HoldsAHeavyChainTighterThanSolvesFromRest) {
    float cold = chainStretch(0), warm = chainStretch(0.85f);
    EXPECT_GT(cold, 0.3f);  // about 0.64 m from rest, 0.12 m started warm
    EXPECT_LT(warm, cold / 3) << "from rest " << cold;
}

namespace {

// Eight links let go along a slope, each joined at its upper end, a heavy last link, two
// iterations a step and no position pass: the worst gap any joint opens while the chain
// swings down. Off the vertical, an anchor's three rows pull on each other through the
// links' turning.
float swingingChainGap(bool anchorBlocks, int links = 8, int iterations = 2) {
    Engine e;
    auto& world = e.addSystem<PhysicsWorld>();
    e.time().fixedDeltaTime = 0.02f;
    PhysicsSettings s;
    s.iterations = iterations;
    s.maxSubstep = 0.02f;
    s.anchorBlocks = anchorBlocks;
    world.setSettings(s);
    PhysicsWatcher& watch = e.addSystem<PhysicsWatcher>();
    const Vector3 down = Vector3{0.6f, -0.8f, 0} * 0.5f;  // a link's length along the slope
    Rigidbody* prev = nullptr;
    for (int i = 0; i < links; ++i) {
        GameObject& o = e.scene().createObject("link" + std::to_string(i));
        o.transform().setPosition(Vector3{0, 10, 0} + down * (float(i) + 0.5f));
        o.addComponent<SphereCollider>().radius = 0.1f;
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(i == links - 1 ? 5.0f : 1.0f);
        auto& j = o.addComponent<BodyJoint>();
        j.anchor = down * -0.5f;
        j.connectedBody = prev;
        prev = &rb;
    }
    for (int i = 0; i < 60; ++i) e.frame(0.02f);
    float gap = 0;
    for (const PhysicsWatcher::Worst& w : watch.perFrame()) gap = std::max(gap, w.gap);
    return gap;
}

}  // namespace

// Solved as one point, an anchor takes its exact impulse for that joint each iteration,
// where its three rows one after another leave part of it to the next.
TEST(AnchorBlocks, HoldASwingingChainTighterThanRowByRow) {
    float rows = swingingChainGap(false), blocks = swingingChainGap(true);
    EXPECT_GT(rows, 0.05f);
    EXPECT_LT(blocks, rows * 0.8f) << "row by row " << rows;
    // A single link is held exactly by one iteration: what opens is the arc of the step.
    float one = swingingChainGap(true, 1, 1), oneRows = swingingChainGap(false, 1, 1);
    EXPECT_LT(one, 0.01f) << "row by row " << oneRows;  // 0.003 m, row by row 0.086
}

namespace {

// Two driven limbs on a world joint and a free-anchored third body, straight on Bullet:
// the solver's own loop over the joint rows must give the answer of Bullet's generic one.
struct BareRig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    DriveSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<JointConstraint>> joints;

    explicit BareRig(bool ownRows) {
        solver.setOwnJointRows(ownRows);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 5;
        btRigidBody& upper = body(btVector3(0, 9, 0), 5);
        btRigidBody& lower = body(btVector3(0, 7, 0), 3);
        btRigidBody& loose = body(btVector3(2, 7, 0), 2);
        btTransform top(btQuaternion::getIdentity(), btVector3(0, 1, 0));
        joint(std::make_unique<JointConstraint>(
            upper, top, btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0))));
        joint(std::make_unique<JointConstraint>(
                  lower, upper, top, btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0))))
            .setAngularLimits(btVector3(-0.3f, -0.3f, -0.3f), btVector3(0.3f, 0.3f, 0.3f));
        // Free anchor with a limited x: one linear row now and then, drive rows always.
        JointConstraint& free = joint(std::make_unique<JointConstraint>(
            loose, lower, top, btTransform(btQuaternion::getIdentity(), btVector3(1.5f, 0, 0))));
        free.setLinear(true, 0.2f);
        joints[0]->setTarget(btQuaternion(btVector3(1, 0, 0), 1.0f));
        joints[1]->setTarget(btQuaternion(btVector3(0, 0, 1), 0.8f));
    }
    btRigidBody& body(const btVector3& at, float mass) {
        shapes.push_back(std::make_unique<btCapsuleShape>(0.2f, 1.6f));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shapes.back().get(), inertia);
        ci.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }
    JointConstraint& joint(std::unique_ptr<JointConstraint> j) {
        j->setDrives(JointDrive{3000, 20, 400}, JointDrive{3000, 20, 400});
        world.addConstraint(j.get(), true);
        joints.push_back(std::move(j));
        return *joints.back();
    }
    std::vector<btVector3> run(int steps) {
        std::vector<btVector3> at;
        for (int i = 0; i < steps; ++i) {
            world.stepSimulation(0.02f, 0);
            for (auto& b : bodies) at.push_back(b->getCenterOfMassPosition());
        }
        return at;
    }
    ~BareRig() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

TEST(DriveSolver, OwnJointRowLoopGivesBulletsAnswer) {
    BareRig own(true), bullets(false);
    std::vector<btVector3> a = own.run(150), b = bullets.run(150);
    ASSERT_EQ(a.size(), b.size());
    float worst = 0, moved = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, (a[i] - b[i]).length());
        moved = std::max(moved, (a[i] - a[i % 3]).length());
    }
    EXPECT_GT(moved, 0.5f);  // the rig swings: the rows do work
    EXPECT_LT(worst, 1e-3f);
}

}  // namespace
