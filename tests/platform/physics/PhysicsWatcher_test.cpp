/*
 * Breaks a small physics scene in one way at a time and checks that the watcher logs it. Set-up
 * builds a sound scene and lets it settle; one test runs it on and expects silence, the others
 * cause a fault, run frames and read the captured log. Each fault must name its frame and body,
 * and be logged once however long it lasts.
 */
#include <cmath>
#include <limits>

#include "PhysicsContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWatcher.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// A floor, a resting box and a two-link arm hanging from a joint: nothing to report until a
// case breaks one of them.
class Watcher : public PhysicsContext {
public:
    PhysicsWatcher& watch = e.addSystem<PhysicsWatcher>();
    GameObject* resting = nullptr;
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    BodyJoint* elbow = nullptr;

    // The lower link's top and the upper link's bottom meet at y 2.5, so the elbow starts closed.
    // The joint is set up fully before the first step, and the second of simulation lets the scene
    // settle before a case touches it.
    void SetUp() override {
        setStep(0.02f);
        floor();
        resting = &box({0, 0.5f, 0}, {1, 1, 1}, 1, "crate");
        upper = &box({3, 3, 0}, {0.2f, 1, 0.2f}, 2, "upper");
        upper->addComponent<BodyJoint>().anchor = {0, 0.5f, 0};
        lower = &box({3, 2, 0}, {0.2f, 1, 0.2f}, 1, "lower");
        elbow = &lower->addComponent<BodyJoint>();
        elbow->connectedBody = &rb(*upper);
        elbow->anchor = {0, 0.5f, 0};
        elbow->lowTwistLimit = -10;
        elbow->highTwistLimit = 10;
        simulate(1);
    }
};

}  // namespace

TEST_F(Watcher, AQuietSceneHasNothingToReport) {
    LogCapture log;
    simulate(3);
    EXPECT_EQ(watch.failures(), 0) << watch.lastFailure();
    // Three seconds are 150 steps, so this shows that the watcher was looking and not merely
    // silent.
    EXPECT_GT(watch.framesChecked(), 100);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Each fault: how to cause it, the body named and what the line says.
struct Fault {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and reach the scene through the
    // Watcher's public members.
    void (*cause)(Watcher&);
    const char* body;
    const char* says;
};

class WatcherFault : public Watcher, public ::testing::WithParamInterface<Fault> {};

TEST_P(WatcherFault, IsOneLineWithTheFrameAndTheBody) {
    const Fault& f = GetParam();
    LogCapture log;
    f.cause(*this);
    e.frame(0.02);
    // Read after the frame that ran with the fault, as this is the number the line must give.
    int64_t frame = e.time().frameCount;
    // A body that stays wrong is not reported again.
    for (int i = 0; i < 20; ++i) {
        // x 150 is past the floor's edge at x 100, where the crate would fall, so it is put back
        // before each frame.
        if (std::string(f.what) == "outside the arena") f.cause(*this);
        e.frame(0.02);
    }
    ASSERT_GE(watch.failures(), 1);
    ASSERT_FALSE(log.lines().empty());
    const std::string& line = log.lines()[0].text;
    EXPECT_NE(line.find("frame " + std::to_string(frame) + ":"), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("body '") + f.body + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(f.says), std::string::npos) << line;
    EXPECT_EQ(log.count(f.says), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WatcherFault,
    ::testing::Values(Fault{"not finite",
                            [](Watcher& w) {
                                (*w.resting->getComponent<Rigidbody>())
                                    .setVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
                            },
                            "crate", "not finite"},
                      Fault{"outside the arena",
                            [](Watcher& w) {
                                w.resting->transform().setPosition({150, 0.5f, 0});
                            },
                            "crate", "outside the arena"},
                      Fault{"joint pulled apart",
                            [](Watcher& w) {
                                // The anchor goes to y 0 and z 4 while the upper link's end is at
                                // y 2.5 and z 0, a gap of about 4.7.
                                w.lower->transform().setPosition({3, -0.5f, 4});
                            },
                            "lower", "pulled"},
                      Fault{
                          "joint past its limit",
                          [](Watcher& w) {
                              w.lower->transform().setRotation(
                                  Quaternion::angleAxis(120, Vector3::up()));
                              (*w.lower->getComponent<Rigidbody>()).setAngularVelocity({0, 40, 0});
                          },
                          "lower", "past its limit"}),
    [](const ::testing::TestParamInfo<Fault>& i) {
        // GoogleTest takes only letters, digits and underscores in these names.
        std::string n = i.param.what;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });
