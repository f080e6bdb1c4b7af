#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// How a crate (a body whose unit box sits 0.5 below its object, so it rests with the object
// at y 1) is put together; however it is, it must come to rest the same way.
enum class Build { BodyFirst, ColliderFirst, ColliderOnChild, TwoChildren };

class CrateBuild : public PhysicsContext, public ::testing::WithParamInterface<Build> {
protected:
    GameObject& crate() {
        GameObject& o = e.scene().createObject("crate");
        o.transform().setPosition({0, 4, 0});
        Build b = GetParam();
        auto collider = [&](GameObject& on, Vector3 center, Vector3 size) {
            auto& c = on.addComponent<BoxCollider>();
            c.center = center;
            c.size = size;
        };
        if (b == Build::BodyFirst) o.addComponent<Rigidbody>();
        if (b == Build::BodyFirst || b == Build::ColliderFirst)
            collider(o, {0, -0.5f, 0}, {1, 1, 1});
        if (b == Build::ColliderOnChild || b == Build::TwoChildren) {
            GameObject& child = e.scene().createObject("child", &o.transform());
            child.transform().setLocalPosition({0, -0.5f, 0});
            collider(child, {}, b == Build::TwoChildren ? Vector3{1, 1, 0.5f} : Vector3{1, 1, 1});
            if (b == Build::TwoChildren) {
                GameObject& other = e.scene().createObject("other", &o.transform());
                other.transform().setLocalPosition({0, -0.5f, 0.25f});
                collider(other, {0, 0, -0.25f}, {1, 1, 0.5f});
                other.transform().setLocalPosition({0, -0.5f, 0.5f});
            }
        }
        if (b != Build::BodyFirst) o.addComponent<Rigidbody>();
        o.getComponent<Rigidbody>()->setMass(3);
        return o;
    }
};

}  // namespace

TEST_P(CrateBuild, RestsOnItsCollidersWhateverTheOrder) {
    floor();
    GameObject& o = crate();
    simulate(3);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 0.03f);
    EXPECT_LT(rb(o).velocity().magnitude(), 0.05f);
    // Child objects ride along with the body.
    for (auto* ch : o.transform().children()) EXPECT_NEAR(ch->position().y, 0.5f, 0.03f);
}

// A collider standing on its own joins a body at the next step, however long it stood
// alone, whether it is moved under the body or its own object is given one: the body then
// rests on it.
TEST_F(PhysicsContext, AColliderStandingAloneJoinsABodyLater) {
    floor();
    for (bool moved : {true, false}) {
        SCOPED_TRACE(moved ? "moved under a body" : "its object given a body");
        GameObject& crate = e.scene().createObject("crate");
        crate.transform().setPosition({moved ? 0.0f : 4.0f, 6, 0});
        GameObject& lid = moved ? e.scene().createObject("lid") : crate;
        if (moved) {
            crate.addComponent<Rigidbody>().setMass(3);
            lid.transform().setPosition({-4, 0.5f, 0});
        }
        auto& box = lid.addComponent<BoxCollider>();
        box.size = {1, 1, 1};
        if (!moved) box.center = {0, -0.5f, 0};
        simulate(0.2);
        if (moved) {
            lid.transform().setParent(&crate.transform(), false);
            lid.transform().setLocalPosition({0, -0.5f, 0});
        } else {
            crate.addComponent<Rigidbody>().setMass(3);
        }
        simulate(4);
        EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
        EXPECT_LT(rb(crate).velocity().magnitude(), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, CrateBuild,
                         ::testing::Values(Build::BodyFirst, Build::ColliderFirst,
                                           Build::ColliderOnChild, Build::TwoChildren));

TEST(PhysicsWithoutWorld, ComponentsDoNothing) {
    Engine e;
    GameObject& o = e.scene().createObject("o");
    auto& rb = o.addComponent<Rigidbody>();
    o.addComponent<SphereCollider>();
    auto& j = o.addComponent<BodyJoint>();
    rb.addForce({1, 0, 0}, ForceMode::Impulse);
    rb.setVelocity({1, 2, 3});
    j.setDrives(JointDrive{100, 1, 10});
    e.runFrames(10);
    EXPECT_EQ(rb.velocity(), Vector3());
    EXPECT_EQ(o.transform().position(), Vector3());
    EXPECT_FALSE(rb.isSleeping());
}

namespace {
// Destroys its own object at its first contact and deactivates the plate if it hit it.
struct Wrecker : Component {
    explicit Wrecker(std::vector<std::string>& j) : journal(j) {}
    std::vector<std::string>& journal;
    void onCollisionEnter(const Collision& c) override {
        journal.push_back(c.gameObject->name);
        scene().destroy(gameObject());
        if (c.gameObject->name == "plate") c.gameObject->setActive(false);
    }
};
}  // namespace

TEST_F(PhysicsContext, CallbacksMayDestroyAndDisableWhatTheyTouch) {
    std::vector<std::string> journal;  // outlives the engine's objects
    floor();
    // Three balls land on a plate in the same step; the first report deactivates it.
    GameObject& plate = box({0, 0.25f, 0}, {4, 0.5f, 4}, 50, "plate");
    for (int i = 0; i < 3; ++i)
        sphere({-1.0f + i, 2, 0}, 0.3f, 1, "ball").addComponent<Wrecker>(journal);
    auto& plateLog = plate.addComponent<ContactLog>();
    simulate(3);
    // The other reports about the plate were dropped: those balls fell on to the floor.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0], "plate");
    EXPECT_EQ(journal[1], "floor");
    EXPECT_EQ(journal[2], "floor");
    EXPECT_FALSE(plate.activeSelf());
    EXPECT_LE(plateLog.count(false), 2);  // the floor, and the first ball if it came first
    EXPECT_TRUE(e.scene().findObjectsOfType<Wrecker>().empty());
    e.runFrames(5);
}

TEST_F(PhysicsContext, KinematicAndMovedStaticCollidersPushBodies) {
    floor();
    GameObject& crateBox = box({0, 0.5f, 0});
    GameObject& pusher = box({-2, 0.5f, 0}, {1, 1, 1}, 1, "pusher");
    rb(pusher).setKinematic(true);
    // A lift: a plain collider whose transform game code raises.
    GameObject& lift = e.scene().createObject("lift");
    lift.addComponent<BoxCollider>().size = {2, 0.2f, 2};
    lift.transform().setPosition({6, 0.1f, 0});
    GameObject& rider = box({6, 0.7f, 0}, {1, 1, 1}, 1, "rider");
    simulate(0.5);
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.03f, 0, 0});
        lift.transform().translate({0, 0.01f, 0});
        simulate(0.02);
    }
    // The pusher moved 3 and the crate was shoved ahead of it; the rider went up 1.
    EXPECT_NEAR(pusher.transform().position().x, 1, 1e-3f);
    EXPECT_GT(crateBox.transform().position().x, 1.9f);
    EXPECT_NEAR(rider.transform().position().y, 1.7f, 0.05f);
}

TEST_F(PhysicsContext, TriggerAndEnabledFlagsChangeAtRunTime) {
    floor();
    GameObject& shelf = e.scene().createObject("shelf");
    shelf.transform().setPosition({0, 2, 0});
    auto& shelfCol = shelf.addComponent<BoxCollider>();
    shelfCol.size = {3, 0.2f, 3};
    GameObject& ball = sphere({0, 3, 0}, 0.3f);
    auto& log = ball.addComponent<ContactLog>();
    simulate(1);
    ASSERT_NEAR(ball.transform().position().y, 2.4f, 0.03f);
    // Made a trigger, the shelf lets the ball drop onto the floor.
    shelfCol.setTrigger(true);
    simulate(1);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.03f);
    // Disabled, the floor does too.
    floor(-5, 1, "basement");
    e.scene().find("floor")->getComponent<BoxCollider>()->setEnabled(false);
    simulate(1.5);
    EXPECT_NEAR(ball.transform().position().y, -4.7f, 0.03f);
    EXPECT_EQ(log.count(false), 3);  // shelf, floor, basement
}

TEST_F(PhysicsContext, EverySceneLoadGetsAFreshWorld) {
    e.scenes().add("drop", [](Scene& s) {
        GameObject& f = s.createObject("floor");
        f.addComponent<BoxCollider>().size = {20, 1, 20};
        f.transform().setPosition({0, -0.5f, 0});
        GameObject& b = s.createObject("ball");
        b.transform().setPosition({0, 2, 0});
        b.addComponent<SphereCollider>();
        b.addComponent<Rigidbody>();
    });
    for (int round = 0; round < 2; ++round) {
        world.layers().setCollision(0, 0, round == 0);  // the matrix is the scene's
        e.scenes().load("drop");
        e.frame(0.02f);
        simulate(2);
        GameObject* ball = e.scene().find("ball");
        ASSERT_NE(ball, nullptr);
        // Each load resets the matrix, so the ball lands both times.
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f) << "round " << round;
    }
}

// A joint waiting for its connected body (inactive, so not in the world yet) must not keep
// a pointer to that body once it is destroyed.
TEST_F(PhysicsContext, AJointWaitingForADestroyedBodyGivesUp) {
    GameObject& other = box({0, 5, 0}, {1, 1, 1}, 1, "other");
    other.setActive(false);
    GameObject& self = box({2, 5, 0}, {1, 1, 1}, 1, "self");
    auto& joint = self.addComponent<BodyJoint>();
    joint.connectedBody = other.getComponent<Rigidbody>();
    simulate(0.1);
    e.scene().destroy(other);
    simulate(0.5);
    EXPECT_LT(self.transform().position().y, 5.0f) << "the body falls on its own";
}
