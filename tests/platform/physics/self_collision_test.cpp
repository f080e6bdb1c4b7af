#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// Param: whether the rig ignores its own collisions.
class SelfCollision : public PhysicsContext, public ::testing::WithParamInterface<bool> {
protected:
    // A 1 m box made below parent (or at the scene's root).
    GameObject& part(const std::string& name, const Vector3& pos, Transform* parent) {
        GameObject& o = e.scene().createObject(name, parent);
        o.transform().setPosition(pos);
        o.addComponent<Rigidbody>();
        o.addComponent<BoxCollider>().size = {1, 1, 1};
        return o;
    }
};

}  // namespace

// A box dropped onto a box of the same rig falls through it to the floor once the rig
// ignores its own collisions (the dropped one added to the rig after the call); boxes outside
// the rig still stack and land on the rig's boxes. Without the call the rig's boxes stack.
TEST_P(SelfCollision, PartsOfOneRootPassThroughEachOtherAndMeetTheRest) {
    const bool ignore = GetParam();
    floor();
    GameObject& rig = e.scene().createObject("rig");
    GameObject& base = part("base", {0, 0.5f, 0}, &rig.transform());
    GameObject& stranger = part("stranger", {2, 0.5f, 0}, nullptr);
    if (ignore) world.ignoreCollisionsWithin(rig);
    GameObject& top = part("top", {0, 2, 0}, &rig.transform());
    GameObject& strangerTop = part("strangerTop", {2, 2, 0}, nullptr);
    GameObject& onRig = part("onRig", {0, 4, 0}, nullptr);
    simulate(2);
    const float rigTop = ignore ? 0.5f : 1.5f;
    EXPECT_NEAR(base.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(top.transform().position().y, rigTop, 0.05f);
    EXPECT_NEAR(stranger.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(strangerTop.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(onRig.transform().position().y, rigTop + 1, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(IgnoredAndColliding, SelfCollision, ::testing::Bool());
