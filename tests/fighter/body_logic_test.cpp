#include "FighterWorld.hpp"
#include "names/LayerNames.hpp"
#include "platform/physics/Layers.hpp"

namespace rs::test {

class BodyLogic : public FighterWorld {};

TEST_F(BodyLogic, PoseResetWaitsForUseControls) {
    load();
    red().useControls = false;
    red().DeactivateRagdoll();
    frames(5);
    EXPECT_TRUE(red().ResetPose);
    red().useControls = true;
    frames(1);
    EXPECT_FALSE(red().ResetPose);
}

TEST_F(BodyLogic, TriggerModeSwitchesCollidersAndFeetLayers) {
    load();
    auto& f = red();
    f.setTriggersOn();
    for (GameObject* p :
         {f.Root, f.Body, f.Head, f.UpperRightArm, f.LowerRightArm, f.UpperLeftArm, f.LowerLeftArm,
          f.UpperRightLeg, f.LowerRightLeg, f.UpperLeftLeg, f.LowerLeftLeg, f.body_2, f.body_4})
        EXPECT_TRUE(p->getComponent<Collider>()->isTrigger()) << p->name;
    EXPECT_TRUE(f.RightHandCol->isTrigger());
    EXPECT_TRUE(f.LeftHandCol->isTrigger());
    for (GameObject* foot : {f.RightFoot, f.LeftFoot}) {
        EXPECT_FALSE(foot->getComponent<Collider>()->isTrigger());
        EXPECT_EQ(foot->layer, Layers::nameToLayer(layer_names::pushBack));
    }
    frames(30);
    EXPECT_GT(f.Root->transform().position().y, 1.0f) << "the feet still stand on the floor";
    f.setTriggersOff();
    EXPECT_FALSE(f.Head->getComponent<Collider>()->isTrigger());
    EXPECT_FALSE(f.LeftHandCol->isTrigger());
    EXPECT_EQ(f.LeftFoot->layer, Layers::nameToLayer(layer_names::fighter));
}

TEST_F(BodyLogic, MedianColliderFollowsTheFeetInXOnlyWhileLive) {
    load();
    auto& f = red();
    Vector3 start = f.plColider->position();
    frames(30);
    EXPECT_EQ(f.plColider->position(), start) << "stays put before startBool";
    f.startBool = true;
    f.right1PressDown();
    frames(40);
    float mid =
        0.5f * f.RightFoot->transform().position().x + 0.5f * f.LeftFoot->transform().position().x;
    Vector3 p = f.plColider->position();
    EXPECT_NEAR(p.x, mid, 0.3f);  // feet moved in the frame after the last step
    EXPECT_NEAR(p.x, f.medianPos.x, 1e-5);
    EXPECT_NEAR(p.y, start.y, 1e-5);
    EXPECT_NEAR(p.z, start.z, 1e-5);
}

TEST_F(BodyLogic, CentreOfMassMarkerIsTheMassWeightedMeanOfThePartOrigins) {
    load();
    frames(20);
    Vector3 sum;
    float mass = 0;
    for (GameObject* p : red().Bruko_Parts) {
        float m = p->getComponent<Rigidbody>()->mass();
        sum += p->transform().position() * m;
        mass += m;
    }
    Vector3 expect = sum / mass;
    EXPECT_LT((red().CenterOfMassPoint - expect).magnitude(), 1e-4f);
    EXPECT_LT((red().COMP->position() - expect).magnitude(), 1e-4f);
}

struct MoveCase {
    const char* name;
    int mode;
    bool blueSide;
    bool menu;
    const char* key;
    void (PlayerFighter::*press)();
    int sign;  // along the fighter's forceTransform forward
};

TEST_F(BodyLogic, MovementTable) {
    const MoveCase cases[] = {
        {"1P red key c", 1, false, false, "c", nullptr, +1},
        {"1P red key z", 1, false, false, "z", nullptr, -1},
        {"1P red key right (set 2)", 1, false, false, "right", nullptr, +1},
        {"1P red left2 button", 1, false, false, nullptr, &PlayerFighter::left2PressDown, -1},
        {"2P red ignores set 2 keys", 2, false, false, "right", nullptr, 0},
        {"2P red right1", 2, false, false, nullptr, &PlayerFighter::right1PressDown, +1},
        {"blue left key pushes forward", 2, true, false, "left", nullptr, +1},
        {"blue right2 pushes back", 2, true, false, nullptr, &PlayerFighter::right2PressDown, -1},
        {"menu blue ignores moves", 1, true, true, "left", nullptr, 0},
        {"mode 3 red takes no input", 3, false, false, "c", nullptr, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        fx.control->whatPlayer = c.mode;
        frames(60);
        PlayerFighter& f = c.blueSide ? blue() : red();
        f.startBool = true;
        f.menubool = c.menu;
        f.force = 30;
        Vector3 fwd = f.forceTransform->forward();
        float v0 = Vector3::dot(f.bodyRigid->velocity(), fwd);
        if (c.key) key(c.key, true);
        if (c.press) (f.*c.press)();
        frames(1);
        float dv = Vector3::dot(f.bodyRigid->velocity(), fwd) - v0;
        if (c.sign == 0)
            EXPECT_LT(std::fabs(dv), 0.5f);
        else
            EXPECT_GT(dv * static_cast<float>(c.sign), 2.0f);
        if (c.key) key(c.key, false);
    }
}

TEST_F(BodyLogic, OppositeInputsCancel) {
    load();
    frames(60);
    red().startBool = true;
    red().force = 30;
    key("c", true);
    red().left1PressDown();
    float v0 = red().bodyRigid->velocity().x;
    frames(1);
    EXPECT_LT(std::fabs(red().bodyRigid->velocity().x - v0), 0.5f);
}

TEST(MatchState, ReachKeepsItsValueFromFourToFive) {
    MatchController gc;
    EXPECT_EQ(gc.whatPlayer, 1);
    struct Step {
        float d;
        bool after;
    };
    for (Step s : {Step{6, false}, Step{4, false}, Step{3.9f, true}, Step{4, true}, Step{5, true},
                   Step{5.01f, false}, Step{4.5f, false}}) {
        gc.updateReach(s.d);
        EXPECT_EQ(gc.botyakin, s.after) << s.d;
    }
}

}  // namespace rs::test
