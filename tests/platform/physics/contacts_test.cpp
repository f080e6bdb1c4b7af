#include <cmath>

#include "PhysicsContext.hpp"
#include "platform/physics/Layers.hpp"

using namespace rs;
using namespace rs::test;

TEST_F(PhysicsContext, TriggerReportsEnterOnceToBothSidesAndNeverPushes) {
    GameObject& zone = e.scene().createObject("zone");
    zone.transform().setPosition({0, 2, 0});
    auto& zc = zone.addComponent<BoxCollider>();
    zc.size = {3, 1, 3};
    zc.setTrigger(true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& ball = sphere({0, 5, 0}, 0.25f);
    auto& ballLog = ball.addComponent<ContactLog>();
    // The ball falls freely through the zone: y = 5 - g t^2 / 2 all the way.
    simulate(1.2);
    EXPECT_NEAR(ball.transform().position().y, 5 - 0.5f * kG * 1.44f, 0.03f);
    EXPECT_NEAR(rb(ball).velocity().y, -kG * 1.2f, 0.01f);
    ASSERT_EQ(ballLog.entries.size(), 1u);
    EXPECT_TRUE(ballLog.entries[0].trigger);
    EXPECT_EQ(ballLog.entries[0].other, "zone");
    ASSERT_EQ(zoneLog.entries.size(), 1u);
    EXPECT_EQ(zoneLog.entries[0].other, "sphere");
    // It entered when its bottom reached the zone's top face (y 2.5): a fall of 2.25.
    EXPECT_NEAR(ballLog.entries[0].time, std::sqrt(2 * 2.25f / kG), 0.03);
}

TEST_F(PhysicsContext, CollisionBeginsOncePerTouchWithTheFirstContactPoint) {
    GameObject& ground = floor();
    ground.tag = "Finish";
    ground.layer = 3;
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& ball = sphere({1, 3, 2}, 0.5f, 2);
    auto& log = ball.addComponent<ContactLog>();
    simulate(2);
    ASSERT_EQ(log.count(false), 1);
    const Collision& c = log.entries[0].collision;
    EXPECT_EQ(c.gameObject, &ground);
    EXPECT_EQ(c.transform, &ground.transform());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.tag(), "Finish");
    EXPECT_EQ(c.layer(), 3);
    ASSERT_FALSE(c.contacts.empty());
    // The first point is under the ball, on the floor; the normal points up at the ball.
    EXPECT_NEAR(c.contacts[0].point.x, 1, 0.02f);
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.02f);
    EXPECT_NEAR(c.contacts[0].point.z, 2, 0.02f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f);
    // Impact speed after a fall of 2.5: sqrt(2 g h), seen from the ball as the floor's
    // velocity minus its own.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * kG * 2.5f), 0.1f);
    // The floor hears of the same touch, with the ball as the other side.
    ASSERT_EQ(groundLog.count(false), 1);
    EXPECT_EQ(groundLog.entries[0].collision.rigidbody, &rb(ball));
    EXPECT_NEAR(groundLog.entries[0].collision.contacts[0].normal.y, -1, 1e-3f);
    // A second touch after lifting the ball off is a second begin.
    ball.transform().setPosition({1, 2, 2});
    rb(ball).setVelocity({});
    simulate(2);
    EXPECT_EQ(log.count(false), 2);
    EXPECT_EQ(groundLog.count(false), 2);
}

namespace {

// Ground on layer 8, the ball on `start`, moved to `later` (if >= 0) after 0.3 s while it is
// still in the air; layers 8 and 9 do not collide.
struct LayerCase {
    const char* name;
    int start;
    int later;
    bool lands;
};

class LayerMatrix : public PhysicsContext, public ::testing::WithParamInterface<LayerCase> {};

}  // namespace

TEST_P(LayerMatrix, DecidesWhetherTheBallLands) {
    const LayerCase& c = GetParam();
    Layers::define(8, "Ground");
    Layers::define(9, "Ghost");
    world.layers().setCollision(Layers::nameToLayer("Ground"), Layers::nameToLayer("Ghost"), false);
    floor().layer = Layers::nameToLayer("Ground");
    GameObject& ball = sphere({0, 1.5f, 0}, 0.5f);
    ball.layer = c.start;
    simulate(0.3);
    if (c.later >= 0) ball.layer = c.later;
    simulate(1.2);
    float y = ball.transform().position().y;
    if (c.lands)
        EXPECT_NEAR(y, 0.5f, 0.02f);
    else
        EXPECT_LT(y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrix,
                         ::testing::Values(LayerCase{"DefaultLands", 0, -1, true},
                                           LayerCase{"GhostFalls", 9, -1, false},
                                           LayerCase{"GhostMadeSolidLands", 9, 0, true},
                                           LayerCase{"MadeGhostFalls", 0, 9, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsContext, LayerMatrixChangeTakesEffectAtTheNextStep) {
    floor();
    GameObject& ball = sphere({0, 0.5f, 0}, 0.5f);
    simulate(0.5);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    world.layers().setCollision(0, 0, false);
    simulate(0.5);
    EXPECT_LT(ball.transform().position().y, 0.0f);
    EXPECT_EQ(Layers::layerToName(0), "Default");
    EXPECT_EQ(Layers::nameToLayer("NoSuchLayer"), -1);
}

namespace {
// Fixed step and start x. At 30 per second a sphere of radius 0.05 moves 0.15 per 200 Hz
// substep, more than its own width and the wall's together; from x 0.12 or 0.13 its centre
// jumps straight over the wall between two substeps unless its motion is swept.
class FastSphere : public PhysicsContext,
                   public ::testing::WithParamInterface<std::tuple<float, float>> {};
}  // namespace

TEST_P(FastSphere, DoesNotTunnelThroughAThinWall) {
    setStep(std::get<0>(GetParam()));
    GameObject& wall = e.scene().createObject("wall");
    wall.transform().setPosition({5, 0, 0});
    wall.addComponent<BoxCollider>().size = {0.02f, 4, 4};
    GameObject& fist = sphere({std::get<1>(GetParam()), 0, 0}, 0.05f, 0.5f, "fist");
    rb(fist).setUseGravity(false);
    rb(fist).setVelocity({30, 0, 0});
    auto& log = fist.addComponent<ContactLog>();
    simulate(1);
    EXPECT_LT(fist.transform().position().x, 5.0f);
    EXPECT_EQ(log.count(false), 1);
}

INSTANTIATE_TEST_SUITE_P(StepsAndStarts, FastSphere,
                         ::testing::Combine(::testing::Values(0.02f, 0.04f),
                                            ::testing::Values(0.0f, 0.12f, 0.13f)));
