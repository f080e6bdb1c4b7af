// Drawing between physics steps: what the renderer is told to draw lies between the last
// two stepped poses, as far along as game time has run past the step; game code keeps the
// stepped pose; off, teleports and children behave.
#include <cmath>

#include "PhysicsContext.hpp"
#include "platform/core/DrawInterpolation.hpp"

using namespace rs;
using namespace rs::test;

namespace {

class Interpolation : public PhysicsContext {
public:
    DrawInterpolation& draw = e.addSystem<DrawInterpolation>();

    // A box thrown sideways and spinning, so both position and rotation change each step.
    GameObject& thrown() {
        GameObject& b = box({0, 10, 0});
        rb(b).setVelocity({3, 2, 0});
        rb(b).setAngularVelocity({0, 0, 4});
        return b;
    }
};

float distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

TEST_F(Interpolation, DrawnPoseLiesBetweenTheLastTwoSteps) {
    GameObject& b = thrown();
    GameObject& child = e.scene().createObject("glove");
    child.transform().setParent(&b.transform(), false);
    child.transform().setLocalPosition({0.5f, 0, 0});
    const double frame = 1.0 / 144;  // a fast screen: several frames per 0.02 s step
    Vector3 p0 = b.transform().position(), p1 = p0;
    Quaternion q0 = b.transform().rotation(), q1 = q0;
    double stepTime = e.time().fixedTime;
    int between = 0;
    for (int i = 0; i < 60; ++i) {
        e.frame(frame);
        if (e.time().fixedTime != stepTime) {
            stepTime = e.time().fixedTime;
            p0 = p1, q0 = q1;
            p1 = b.transform().position(), q1 = b.transform().rotation();
        }
        // Game code sees the stepped pose, never the drawn one.
        ASSERT_EQ(b.transform().position(), p1);
        Vector3 dp;
        Quaternion dq;
        draw.drawnPose(b.transform(), dp, dq);
        float f = draw.fraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float span = distance(p0, p1);
        EXPECT_NEAR(distance(p0, dp) + distance(dp, p1), span, 1e-4f) << "frame " << i;
        EXPECT_NEAR(distance(dp, Vector3::lerp(p0, p1, f)), 0.0f, 1e-4f) << "frame " << i;
        Quaternion expect = Quaternion::slerp(q0, q1, f);
        EXPECT_NEAR(std::fabs(Quaternion::dot(dq, expect)), 1.0f, 1e-5f) << "frame " << i;
        if (f > 0.1f && f < 0.9f && span > 1e-3f) ++between;
        // The glove rides along, fixed to its fist as drawn.
        Vector3 cp;
        Quaternion cq;
        draw.drawnPose(child.transform(), cp, cq);
        EXPECT_NEAR(distance(cp, dp + dq * Vector3(0.5f, 0, 0)), 0.0f, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(between, 20);  // most frames really fall between two steps
}

TEST_F(Interpolation, OffTeleportedOrKinematicIsDrawnWhereItIs) {
    struct Case {
        const char* what;
        void (*beforeSteps)(Interpolation&, GameObject&);
        void (*betweenSteps)(Interpolation&, GameObject&);
    } cases[] = {
        {"switched off", [](Interpolation&, GameObject&) {},
         [](Interpolation& t, GameObject&) { t.draw.setEnabled(false); }},
        {"moved by game code after the step", [](Interpolation&, GameObject&) {},
         [](Interpolation&, GameObject& b) {
             b.transform().setPosition({6, 6, 6});
         }},
        {"kinematic", [](Interpolation& t, GameObject& b) { t.rb(b).setKinematic(true); },
         [](Interpolation&, GameObject& b) {
             b.transform().setPosition({6, 6, 6});
         }},
    };
    for (const auto& c : cases) {
        draw.setEnabled(true);
        GameObject& b = thrown();
        c.beforeSteps(*this, b);
        e.frame(0.02);
        e.frame(0.02);
        // Short frames until partway to the next step.
        for (int i = 0; i < 10 && !(draw.fraction() > 0.2f && draw.fraction() < 0.8f); ++i)
            e.frame(0.004);
        ASSERT_GT(draw.fraction(), 0.2f) << c.what;
        c.betweenSteps(*this, b);
        Vector3 dp;
        Quaternion dq;
        draw.drawnPose(b.transform(), dp, dq);
        EXPECT_EQ(dp, b.transform().position()) << c.what;
        e.scene().destroy(b);
        e.frame(0.02);
    }
}

// Under a renderer that draws no frames the physics leaves no poses: what is drawn (and
// what game code reads) is the stepped pose. With frames drawn, the same motion is drawn
// between the steps.
TEST_F(Interpolation, NoPosesAreLeftWhenNoFrameIsDrawn) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "frames drawn" : "no frame drawn");
        draw.setDrawn(drawn);
        EXPECT_EQ(draw.recording(), drawn);
        GameObject& b = thrown();
        e.frame(0.02);
        e.frame(0.02);
        for (int i = 0; i < 10 && !(draw.fraction() > 0.2f && draw.fraction() < 0.8f); ++i)
            e.frame(0.004);
        ASSERT_GT(draw.fraction(), 0.2f);
        Vector3 dp;
        Quaternion dq;
        draw.drawnPose(b.transform(), dp, dq);
        if (drawn)
            EXPECT_GT(distance(dp, b.transform().position()), 0.01f);
        else
            EXPECT_EQ(dp, b.transform().position());
        e.scene().destroy(b);
        e.frame(0.02);
    }
}

}  // namespace
