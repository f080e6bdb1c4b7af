#include <cmath>

#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

struct ForceCase {
    ForceMode mode;
    Vector3 push;
    float dt;
    Vector3 expectedVelocity;  // after one step, from v = F dt / m, a dt, J / m, dv
};

class ForceModes : public PhysicsContext, public ::testing::WithParamInterface<ForceCase> {};

}  // namespace

TEST_P(ForceModes, OneStepChangesVelocityByTheLaw) {
    const ForceCase& c = GetParam();
    setStep(c.dt);
    GameObject& b = box({0, 10, 0}, {1, 1, 1}, 2);
    rb(b).setUseGravity(false);
    rb(b).addForce(c.push, c.mode);
    simulate(c.dt);
    Vector3 v = rb(b).velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
    // Continuous modes act for one step only; instant ones do not repeat either.
    simulate(c.dt * 3);
    EXPECT_NEAR(rb(b).velocity().x, c.expectedVelocity.x, 1e-4f);
    // The body moved with that velocity for the last three steps.
    EXPECT_GT(b.transform().position().x, c.expectedVelocity.x * c.dt * 3 * 0.99f);
}

INSTANTIATE_TEST_SUITE_P(
    Mass2, ForceModes,
    ::testing::Values(ForceCase{ForceMode::Force, {10, 4, 0}, 0.02f, {0.1f, 0.04f, 0}},
                      ForceCase{ForceMode::Force, {10, 0, 0}, 0.04f, {0.2f, 0, 0}},
                      ForceCase{ForceMode::Acceleration, {10, 0, 0}, 0.02f, {0.2f, 0, 0}},
                      ForceCase{ForceMode::Impulse, {10, -2, 0}, 0.02f, {5, -1, 0}},
                      ForceCase{ForceMode::VelocityChange, {10, 0, 0}, 0.02f, {10, 0, 0}}));

TEST_F(PhysicsContext, FallingBoxFollowsBallisticsLandsAndRests) {
    floor();
    GameObject& b = box({0, 5, 0});
    auto& log = b.addComponent<ContactLog>();
    // Free fall: y = 5 - g t^2 / 2 (substeps at 200 Hz keep the error near g t h / 2).
    simulate(0.5);
    EXPECT_NEAR(b.transform().position().y, 5 - 0.5f * kG * 0.25f, 0.02f);
    EXPECT_NEAR(rb(b).velocity().y, -kG * 0.5f, 0.01f);
    simulate(3.5);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(rb(b).velocity().magnitude(), 0.05f);
    EXPECT_LT(Quaternion::angle(b.transform().rotation(), Quaternion()), 1.0f);
    // It touched the floor once, when the fall of 4.5 predicts.
    ASSERT_EQ(log.count(false), 1);
    EXPECT_NEAR(log.entries[0].time, std::sqrt(2 * 4.5f / kG), 0.03);
    simulate(3);
    EXPECT_TRUE(rb(b).isSleeping());
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
}
