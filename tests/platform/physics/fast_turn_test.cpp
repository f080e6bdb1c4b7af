// A part that turns fast against its neighbour within one long step: a forearm given a
// punch's velocity change and a foot spun by a kick, at the fight settings (one 20 ms step).
// The joint must not come apart or pass its limits, as the watcher sees them at its
// thresholds, in any frame.
#include <algorithm>

#include "PhysicsContext.hpp"
#include "platform/physics/PhysicsWatcher.hpp"

using namespace rs;
using namespace rs::test;

namespace {

struct Kick {
    const char* what;
    bool limited;      // the lower part has angular limits (a foot) or none (a forearm)
    Vector3 velocity;  // given to the lower part at once
    Vector3 spin;      // radians a second, likewise
};

class FastTurn : public PhysicsContext, public ::testing::WithParamInterface<Kick> {};

}  // namespace

TEST_P(FastTurn, KeepsTheJointTogetherAndInsideItsLimits) {
    const Kick& k = GetParam();
    setStep(0.02f);
    world.setSettings(PhysicsSettings::fast());
    PhysicsWatcher& watch = e.addSystem<PhysicsWatcher>();
    // A limb of fighter size hanging from the world: an upper part, and the lower one
    // joined to it at its top.
    GameObject& upper = box({0, 8, 0}, {0.3f, 1.25f, 0.3f}, 1.5f, "upper");
    BodyJoint& shoulder = upper.addComponent<BodyJoint>();
    shoulder.anchor = {0, 0.625f, 0};
    shoulder.setDrives({500, 0, std::numeric_limits<float>::infinity()});
    GameObject& lower = box({0, 8 - 1.325f, 0}, {0.3f, 1.4f, 0.3f}, 1.5f, "lower");
    BodyJoint& elbow = lower.addComponent<BodyJoint>();
    elbow.connectedBody = &rb(upper);
    elbow.anchor = {0, 0.7f, 0};
    elbow.setDrives({300, 0, std::numeric_limits<float>::infinity()});
    if (k.limited) {
        elbow.lowTwistLimit = -40;
        elbow.highTwistLimit = 40;
        elbow.swing1Limit = elbow.swing2Limit = 20;
    }
    simulate(0.5);
    ASSERT_EQ(watch.failures(), 0) << watch.lastFailure();
    // Kicked again every step for a fifth of a second, as a part held against the floor or
    // punched again and again is, then left to settle.
    for (int i = 0; i < 3; ++i) {
        for (int f = 0; f < 10; ++f) {
            rb(lower).addForce(k.velocity, ForceMode::VelocityChange);
            rb(lower).addTorque(k.spin, ForceMode::VelocityChange);
            simulate(0.02);
        }
        simulate(0.5);
    }
    float gap = 0, past = 0;
    for (const PhysicsWatcher::Worst& w : watch.perFrame()) {
        gap = std::max(gap, w.gap);
        past = std::max(past, w.past);
    }
    EXPECT_EQ(watch.failures(), 0) << watch.lastFailure();
    EXPECT_LT(gap, watch.anchorSlack) << watch.figures();
    EXPECT_LT(past, watch.angleSlack) << watch.figures();
}

INSTANTIATE_TEST_SUITE_P(
    Kicks, FastTurn,
    ::testing::Values(Kick{"punched forearm", false, {0, 0, 15}, {}},
                      Kick{"foot spun about its twist axis", true, {}, {45, 0, 0}},
                      Kick{"foot spun about a swing axis", true, {}, {0, 0, 45}}),
    [](const auto& p) {
        std::string n = p.param.what;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });
