#include <cmath>

#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

const JointDrive kStiff{5000, 0, std::numeric_limits<float>::infinity()};
const JointDrive kWeak{25, 0, std::numeric_limits<float>::infinity()};

// Two capsule limbs (the size of a fighter's upper and lower leg) hanging from a
// world-anchored joint, the lower one joined to the upper.
class Chain : public PhysicsContext, public ::testing::WithParamInterface<float> {
protected:
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    BodyJoint* root = nullptr;
    BodyJoint* knee = nullptr;

    GameObject& limb(const std::string& name, float y, float mass) {
        GameObject& o = e.scene().createObject(name);
        o.transform().setPosition({0, y, 0});
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.3f;
        c.height = 1.5f;
        o.addComponent<Rigidbody>().setMass(mass);
        return o;
    }
    void build(const Quaternion& target) {
        upper = &limb("upper", 10 - 0.75f, 5);
        lower = &limb("lower", 10 - 2.25f, 3);
        root = &upper->addComponent<BodyJoint>();
        root->anchor = {0, 0.75f, 0};
        root->setDrives(kStiff);
        root->setTargetRotation(target);
        knee = &lower->addComponent<BodyJoint>();
        knee->connectedBody = &rb(*upper);
        knee->anchor = {0, 0.75f, 0};
        knee->setDrives(kStiff);
    }
    float rootError() const {
        return Quaternion::angle(upper->transform().rotation(),
                                 root->targetRotation().normalized());
    }
};

}  // namespace

TEST_P(Chain, StiffDriveHoldsTargetSixtyDegreesOffRestForAMinute) {
    setStep(GetParam());
    build(Quaternion::angleAxis(60, Vector3::right()));
    // Undamped, the limbs ring about the target at first; the implicit spring then settles.
    float worst = 0;
    for (int tenth = 0; tenth < 600; ++tenth) {
        simulate(0.1);
        ASSERT_TRUE(upper->transform().position().isFinite());
        ASSERT_TRUE(lower->transform().rotation().isFinite());
        if (tenth >= 50) worst = std::max(worst, rootError());
        // The anchor stays where it was pinned to the world.
        Vector3 top = upper->transform().transformPoint(root->anchor);
        ASSERT_LT(Vector3::distance(top, {0, 10, 0}), 0.05f) << "at " << tenth / 10.0 << " s";
    }
    // Gravity on the limbs (about 120 N m at most) bends a 5000 N m/rad spring ~1.4 degrees.
    EXPECT_LT(worst, 4.0f);
    EXPECT_LT(Quaternion::angle(lower->transform().rotation(), upper->transform().rotation()),
              4.0f);
    EXPECT_LT(rb(*lower).angularVelocity().magnitude(), 0.5f);
}

TEST_P(Chain, WeakDriveLetsTheChainSag) {
    setStep(GetParam());
    build(Quaternion::angleAxis(60, Vector3::right()));
    simulate(5);
    ASSERT_LT(rootError(), 4.0f);
    root->setDrives(kWeak);
    knee->setDrives(kWeak);
    simulate(4);
    // 25 N m/rad cannot hold eight kilograms out at 60 degrees: the limbs hang back down.
    EXPECT_GT(rootError(), 25.0f);
    EXPECT_TRUE(upper->transform().position().isFinite());
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, Chain, ::testing::Values(0.01f, 0.02f, 0.04f));

namespace {

struct PlaneCase {
    float limit;      // linearXLimit
    float maxAcross;  // how far the body may end up along the joint's x axis
    float minAcross;  // and how far it must get (a free axis)
};

class LinearXLimit : public PhysicsContext, public ::testing::WithParamInterface<PlaneCase> {};

}  // namespace

// A body on a linearly free world joint, thrown sideways and forward while it falls: the
// joint's x axis (turned here to world z) keeps it within the limit; the other axes stay free.
TEST_P(LinearXLimit, HoldsOnlyTheJointXAxis) {
    setStep(0.02f);
    floor(0);
    GameObject& b = box({0, 3, 0});
    b.transform().setRotation(Quaternion::euler(0, 90, 0));
    auto& j = b.addComponent<BodyJoint>();
    j.linearFree = true;
    j.linearXLimit = GetParam().limit;
    simulate(0.1);
    rb(b).addForce({3, 0, 6}, ForceMode::VelocityChange);
    simulate(1.0);
    Vector3 p = b.transform().position();
    EXPECT_GT(p.x, 1.5f) << "along the line stays free";
    EXPECT_LT(p.y, 1.0f) << "falling stays free";
    EXPECT_LE(std::fabs(p.z), GetParam().maxAcross);
    EXPECT_GE(std::fabs(p.z), GetParam().minAcross);
}

INSTANTIATE_TEST_SUITE_P(FreeLimitedLocked, LinearXLimit,
                         ::testing::Values(PlaneCase{-1, 100, 2}, PlaneCase{0.3f, 0.33f, 0.25f},
                                           PlaneCase{0, 0.02f, 0}));
