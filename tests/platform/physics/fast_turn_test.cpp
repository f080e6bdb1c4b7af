// A part that turns fast against its neighbour within one long step: a forearm given a
// punch's velocity change and a foot spun by a kick, at the fight settings (one 20 ms step).
// The joint must not come apart or pass its limits, as the watcher sees them at its
// thresholds, in any frame.
#include <algorithm>
#include <string>
#include <vector>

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

// A leg of four parts, each joint limited, its second part spun hard every step: one
// correction moves the next joint's parts out, so the pass must go on while its last
// corrections are large, until the whole chain is back inside its limits.
class FastTurnChain : public PhysicsContext {};

// A leg of four parts, each joint limited, two middle parts turned far past their limits at
// once, with a single position pass asked for: a correction moves the next joint's parts
// out, so the pass goes on while its last corrections were large.
TEST_F(FastTurnChain, PassesGoOnWhileTheLastMadeALargeCorrection) {
    setStep(0.02f);
    PhysicsSettings s = PhysicsSettings::fast();
    s.positionPasses = 1;
    world.setSettings(s);
    PhysicsWatcher& watch = e.addSystem<PhysicsWatcher>();
    Rigidbody* above = nullptr;
    std::vector<GameObject*> parts;
    for (int i = 0; i < 4; ++i) {
        GameObject& part = box({0, 8 - 0.5f * float(i), 0}, {0.15f, 0.45f, 0.15f}, 1.5f,
                               "part" + std::to_string(i));
        BodyJoint& j = part.addComponent<BodyJoint>();
        j.connectedBody = above;
        j.anchor = {0, 0.25f, 0};
        j.setDrives({300, 0, std::numeric_limits<float>::infinity()});
        j.lowTwistLimit = -20;
        j.highTwistLimit = 20;
        j.swing1Limit = j.swing2Limit = 15;
        above = &rb(part);
        parts.push_back(&part);
    }
    simulate(0.5);
    ASSERT_EQ(watch.failures(), 0) << watch.lastFailure();
    // Two middle parts turned far past their limits at once, as a wild step leaves them.
    parts[1]->transform().rotate({0, 0, 100});
    parts[2]->transform().rotate({80, 0, 0});
    simulate(0.02);
    float past = 0, gap = 0;
    for (const PhysicsWatcher::Worst& w : watch.perFrame()) {
        past = std::max(past, w.past);
        gap = std::max(gap, w.gap);
    }
    // Within what the pass calls a large correction (0.04 m, 6 degrees): 0.031 m here, one
    // pass alone left 0.056 m.
    EXPECT_LT(gap, 0.04f) << watch.figures();
    EXPECT_LT(past, 6.0f) << watch.figures();
}
