/*
 * Builds one physics scene from scratch, steps it, and records the position and rotation of every
 * listed body after each frame. The test does this twice and compares the two records float by
 * float, by their bytes. The scene's inputs come from constants, loop indices and fixed time, so a
 * difference must come from the simulation itself.
 */
#include <cstring>
#include <memory>

#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// A scene with a bit of everything: a driven two-joint chain swinging into a heap of boxes,
// a rolling sphere, forces every step and the chain's target changed as it goes.
struct Scenario : Component {
    std::vector<Rigidbody*> bodies;
    // Must be set before the first frame, since fixedUpdate uses it and bodies[0] unchecked.
    BodyJoint* root = nullptr;
    void fixedUpdate() override {
        double t = time().fixedTime;
        root->setTargetRotation(Quaternion::angleAxis(float(40 * std::sin(t * 3)), {1, 0, 0.3f}));
        bodies[0]->addForce({0, 30, 0});
    }
};

std::vector<float> run(int steps) {
    Engine e;
    e.addSystem<PhysicsWorld>();
    Scene& s = e.scene();
    s.createObject("floor").addComponent<BoxCollider>().size = {50, 1, 50};
    s.find("floor")->transform().setPosition({0, -0.5f, 0});
    auto& sc = s.createObject("scenario").addComponent<Scenario>();
    GameObject* prev = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = s.createObject("link" + std::to_string(i));
        // Link centres sit at y 5, 3.8 and 2.6; with the anchor 0.6 above each, the joints fall at
        // 5.6, 4.4 and 3.2, where neighbouring links meet.
        o.transform().setPosition({0, 5 - 1.2f * i, 0});
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.25f;
        c.height = 1.2f;
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(4 - i);
        auto& j = o.addComponent<BodyJoint>();
        j.anchor = {0, 0.6f, 0};
        j.connectedBody = prev ? prev->getComponent<Rigidbody>() : nullptr;
        j.setDrives(JointDrive{5000, 10, 1e4f});
        if (!prev) sc.root = &j;
        sc.bodies.push_back(&rb);
        prev = &o;
    }
    for (int i = 0; i < 8; ++i) {
        GameObject& o = s.createObject("box" + std::to_string(i));
        // Three to a row, 0.3 apart but 0.6 wide, so neighbours start overlapped and push each
        // other apart; rows start 0.05 clear of one another.
        o.transform().setPosition({0.3f * (i % 3) - 0.3f, 0.5f + 1.05f * (i / 3), 1.0f});
        o.addComponent<BoxCollider>().size = {0.6f, 1, 0.6f};
        o.addComponent<Rigidbody>().setMass(1 + 0.1f * i);
        sc.bodies.push_back(o.getComponent<Rigidbody>());
    }
    GameObject& ball = s.createObject("ball");
    ball.transform().setPosition({-3, 0.5f, 1});
    ball.addComponent<SphereCollider>();
    ball.addComponent<Rigidbody>().setVelocity({4, 0, 0});
    // The order of bodies fixes the record's layout: links 0 to 2, boxes 3 to 10, ball 11, seven
    // floats each, so 84 a step.
    sc.bodies.push_back(ball.getComponent<Rigidbody>());
    std::vector<float> poses;
    for (int i = 0; i < steps; ++i) {
        e.frame(e.time().fixedDeltaTime);
        for (auto* b : sc.bodies) {
            Vector3 p = b->transform().position();
            Quaternion q = b->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
    }
    return poses;
}

}  // namespace

TEST(Determinism, SameSceneTwiceGivesTheSamePosesBitForBit) {
    std::vector<float> a = run(300);
    std::vector<float> b = run(300);
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than ==: 0 and -0 would count as different.
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(float)), 0)
            << "step " << i / (12 * 7) << " value " << i % (12 * 7) << ": " << a[i] << " vs "
            << b[i];
    // And the scene did move: the boxes were hit.
    EXPECT_NE(a[12 * 7 * 10 + 3 * 7], a[a.size() - 12 * 7 + 3 * 7]);
}
