#include <cstring>

#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// A driven three-link chain swinging into a heap of boxes: many joint and contact rows, so
// every solver setting shows in the poses.
std::vector<float> chainIntoHeap(const PhysicsSettings& settings, int steps, int substeps = 0) {
    Engine e;
    auto& world = e.addSystem<PhysicsWorld>();
    world.setSettings(settings);
    world.setSubsteps(substeps);
    Scene& s = e.scene();
    s.createObject("floor").addComponent<BoxCollider>().size = {50, 1, 50};
    s.find("floor")->transform().setPosition({0, -0.5f, 0});
    std::vector<Rigidbody*> bodies;
    GameObject* prev = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = s.createObject("link" + std::to_string(i));
        o.transform().setPosition({0, 5 - 1.2f * i, 0});
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.25f;
        c.height = 1.2f;
        bodies.push_back(&o.addComponent<Rigidbody>());
        bodies.back()->setMass(4.0f - float(i));
        auto& j = o.addComponent<BodyJoint>();
        j.anchor = {0, 0.6f, 0};
        j.connectedBody = prev ? prev->getComponent<Rigidbody>() : nullptr;
        j.setDrives(JointDrive{5000, 10, 1e4f});
        j.setTargetRotation(Quaternion::angleAxis(50, {1, 0, 0}));
        prev = &o;
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& o = s.createObject("box" + std::to_string(i));
        o.transform().setPosition({0.3f * float(i % 3) - 0.3f, 0.5f + 1.05f * float(i / 3), 1});
        o.addComponent<BoxCollider>().size = {0.6f, 1, 0.6f};
        bodies.push_back(&o.addComponent<Rigidbody>());
    }
    std::vector<float> poses;
    for (int i = 0; i < steps; ++i) {
        e.frame(e.time().fixedDeltaTime);
        for (auto* b : bodies) {
            Vector3 p = b->transform().position();
            poses.insert(poses.end(), {p.x, p.y, p.z});
        }
    }
    return poses;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

PhysicsSettings solver(int iterations, float threshold) {
    PhysicsSettings s;
    s.iterations = iterations;
    s.residualThreshold = threshold;
    return s;
}

}  // namespace

// The iteration count and the early exit reach the solver: a residual no iteration can miss
// stops after the first one, exactly as a single iteration does.
TEST(PhysicsSettings, IterationsAndResidualExitReachTheSolver) {
    auto one = chainIntoHeap(solver(1, 0), 150);
    EXPECT_TRUE(sameBits(chainIntoHeap(solver(20, 1e9f), 150), one));
    EXPECT_FALSE(sameBits(chainIntoHeap(solver(20, 0), 150), one));
    EXPECT_FALSE(sameBits(chainIntoHeap(PhysicsSettings::fast(), 150), one));
    // The default is the full twenty iterations, no early exit.
    EXPECT_TRUE(sameBits(chainIntoHeap(PhysicsSettings{}, 150), chainIntoHeap(solver(20, 0), 150)));
}

// The longest substep sets how many substeps a fixed step takes (two of 10 ms at 0.02, as
// many as asked for by number), and the joint error reduction reaches the solver; the
// default is four substeps and Bullet's 0.2.
TEST(PhysicsSettings, SubstepLengthAndJointErrorReductionReachTheStep) {
    PhysicsSettings longer;
    longer.maxSubstep = 0.01f;
    auto two = chainIntoHeap(PhysicsSettings{}, 100, 2);
    EXPECT_TRUE(sameBits(chainIntoHeap(longer, 100), two));
    EXPECT_TRUE(sameBits(chainIntoHeap(PhysicsSettings{}, 100), chainIntoHeap(longer, 100, 4)));
    EXPECT_FALSE(sameBits(chainIntoHeap(PhysicsSettings{}, 100), two));
    PhysicsSettings firm;
    firm.jointErp = 0.4f;
    PhysicsSettings bullets;
    bullets.jointErp = 0.2f;
    EXPECT_FALSE(sameBits(chainIntoHeap(firm, 100), chainIntoHeap(PhysicsSettings{}, 100)));
    EXPECT_TRUE(sameBits(chainIntoHeap(bullets, 100), chainIntoHeap(PhysicsSettings{}, 100)));
}

// Contacts solved in a shuffled order give other poses than the fixed order, and the same
// poses again in a new world: the order comes from the solver's own sequence.
TEST(PhysicsSettings, ShuffledContactsReachTheSolverAndRepeat) {
    PhysicsSettings shuffled;
    shuffled.shuffleContacts = true;
    auto once = chainIntoHeap(shuffled, 150);
    EXPECT_TRUE(sameBits(chainIntoHeap(shuffled, 150), once));
    EXPECT_FALSE(sameBits(chainIntoHeap(PhysicsSettings{}, 150), once));
}

class StaticPairs : public PhysicsContext {};

// Three overlapping static slabs and a box resting on them: by default the slabs pair with
// each other; without static pairs only the box's pairs are left, and the box still rests.
TEST_F(StaticPairs, LeftOutOfTheBroadphaseOnlyWhenAsked) {
    floor(0, 1, "a");
    floor(0, 1, "b").transform().setPosition({1, -0.5f, 0});
    floor(0, 1, "c").transform().setPosition({-1, -0.5f, 0});
    GameObject& b = box({0, 0.5f, 0});
    simulate(0.5);
    EXPECT_EQ(world.broadphasePairs(), 3 + 3);
    PhysicsSettings s;
    s.staticPairs = false;
    world.setSettings(s);
    simulate(0.5);
    EXPECT_EQ(world.broadphasePairs(), 3);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    world.setSettings(PhysicsSettings{});
    simulate(0.1);
    EXPECT_EQ(world.broadphasePairs(), 6);
}

// Kinematic bodies are not static: moved onto a static collider, a kinematic body's trigger
// still reports the enter with static pairs left out.
class KinematicTrigger : public PhysicsContext, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicTrigger, EntersAStaticCollider) {
    if (GetParam()) world.setSettings(PhysicsSettings::fast());
    floor();
    GameObject& zone = e.scene().createObject("zone");
    zone.transform().setPosition({0, 5, 0});
    zone.addComponent<Rigidbody>().setKinematic(true);
    zone.addComponent<BoxCollider>().setTrigger(true);
    auto& log = zone.addComponent<ContactLog>();
    simulate(0.1);
    EXPECT_EQ(log.count(true), 0);
    zone.transform().setPosition({0, 0.2f, 0});
    simulate(0.1);
    EXPECT_EQ(log.count(true), 1);
}

INSTANTIATE_TEST_SUITE_P(DefaultAndFast, KinematicTrigger, ::testing::Bool());
