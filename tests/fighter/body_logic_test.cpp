/*
 * Puts a loaded fighter into a known state, runs some frames and reads back what its body did:
 * colliders and layers, the markers that follow it, and the push that input gives. The fixture
 * tests call load() before they touch red() or blue(), since the fighters come from the loaded
 * scene. Movement is judged by change of velocity rather than by distance, so one frame is enough.
 * The last test needs no scene and feeds distances straight to a MatchController.
 */
#include "FighterWorld.hpp"
#include "names/LayerNames.hpp"
#include "platform/physics/Layers.hpp"

namespace rs::test {

class BodyLogic : public FighterWorld {};

// The request outlives five frames with useControls off and is used up in the first frame after it
// comes back on, so a reset asked for too early is delayed, not lost.
TEST_F(BodyLogic, PoseResetWaitsForUseControls) {
    load();
    red().useControls = false;
    red().deactivateRagdoll();
    frames(5);
    EXPECT_TRUE(red().poseResetPending);
    red().useControls = true;
    frames(1);
    EXPECT_FALSE(red().poseResetPending);
}

TEST_F(BodyLogic, TriggerModeSwitchesCollidersAndFeetLayers) {
    load();
    auto& f = red();
    f.setTriggersOn();
    for (GameObject* p :
         {f.parts[Part::Root], f.parts[Part::Body], f.parts[Part::Head],
          f.parts[Part::UpperRightArm], f.parts[Part::LowerRightArm], f.parts[Part::UpperLeftArm],
          f.parts[Part::LowerLeftArm], f.parts[Part::UpperRightLeg], f.parts[Part::LowerRightLeg],
          f.parts[Part::UpperLeftLeg], f.parts[Part::LowerLeftLeg], f.chestCollider,
          f.bellyCollider})
        EXPECT_TRUE(p->getComponent<Collider>()->isTrigger()) << p->name;
    EXPECT_TRUE(f.rightFistCollider->isTrigger());
    EXPECT_TRUE(f.leftFistCollider->isTrigger());
    // The feet are the exception in trigger mode: they stay solid and change layer instead,
    // because they still have to carry the body.
    for (GameObject* foot : {f.parts[Part::RightFoot], f.parts[Part::LeftFoot]}) {
        EXPECT_FALSE(foot->getComponent<Collider>()->isTrigger());
        EXPECT_EQ(foot->layer, Layers::nameToLayer(layer_names::pushBack));
    }
    // Half a second gives the root time to sink if the feet had stopped holding it up.
    frames(30);
    EXPECT_GT(f.parts[Part::Root]->transform().position().y, 1.0f)
        << "the feet still stand on the floor";
    f.setTriggersOff();
    EXPECT_FALSE(f.parts[Part::Head]->getComponent<Collider>()->isTrigger());
    EXPECT_FALSE(f.leftFistCollider->isTrigger());
    EXPECT_EQ(f.parts[Part::LeftFoot]->layer, Layers::nameToLayer(layer_names::fighter));
}

TEST_F(BodyLogic, MedianColliderFollowsTheFeetInXOnlyWhileLive) {
    load();
    auto& f = red();
    // Taken before any frame runs; y and z are compared with it again at the end, as only x may
    // change.
    Vector3 start = f.medianCollider->position();
    frames(30);
    EXPECT_EQ(f.medianCollider->position(), start) << "stays put before startBool";
    f.fighting = true;
    f.right1PressDown();
    frames(40);
    float mid = 0.5f * f.parts[Part::RightFoot]->transform().position().x +
                0.5f * f.parts[Part::LeftFoot]->transform().position().x;
    Vector3 p = f.medianCollider->position();
    EXPECT_NEAR(p.x, mid, 0.3f);  // feet moved in the frame after the last step
    // The tight check is against medianPos, the fighter's own value; the feet give only a rough
    // one.
    EXPECT_NEAR(p.x, f.medianPos.x, 1e-5);
    EXPECT_NEAR(p.y, start.y, 1e-5);
    EXPECT_NEAR(p.z, start.z, 1e-5);
}

TEST_F(BodyLogic, CentreOfMassMarkerIsTheMassWeightedMeanOfThePartOrigins) {
    load();
    frames(20);
    Vector3 sum;
    float mass = 0;
    for (GameObject* p : red().parts) {
        float m = p->getComponent<Rigidbody>()->mass();
        sum += p->transform().position() * m;
        mass += m;
    }
    // Heavier parts pull the mean toward them: masses 1 and 3 at x 0 and 4 give 12 / 4 = 3, not 2.
    Vector3 expect = sum / mass;
    EXPECT_LT((red().centreOfMass - expect).magnitude(), 1e-4f);
    EXPECT_LT((red().centreOfMassMarker->position() - expect).magnitude(), 1e-4f);
}

// One row of the movement table. Input comes from key or press and the other is null; sign 0 means
// the input must have no real effect.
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
        // Loading again for each row keeps the speed gained in one row out of the next; f is
        // fetched only afterwards.
        load();
        fx.control->playMode = c.mode;
        frames(60);
        PlayerFighter& f = c.blueSide ? blue() : red();
        f.fighting = true;
        f.inMainMenu = c.menu;
        f.force = 30;
        Vector3 fwd = f.forceTransform->forward();
        // The body may still sway after settling, so only the change from this speed counts. With
        // sign -1, a change of -3 becomes +3 and passes the 2.0 limit.
        float v0 = Vector3::dot(f.bodies[Part::Body]->velocity(), fwd);
        if (c.key) key(c.key, true);
        if (c.press) (f.*c.press)();
        frames(1);
        float dv = Vector3::dot(f.bodies[Part::Body]->velocity(), fwd) - v0;
        if (c.sign == 0)
            EXPECT_LT(std::fabs(dv), 0.5f);
        else
            EXPECT_GT(dv * static_cast<float>(c.sign), 2.0f);
        // A key left down would still be held when the next row runs.
        if (c.key) key(c.key, false);
    }
}

// The key and the button ask for opposite directions in the same frame, so the body must gain
// almost no speed along x.
TEST_F(BodyLogic, OppositeInputsCancel) {
    load();
    frames(60);
    red().fighting = true;
    red().force = 30;
    key("c", true);
    red().left1PressDown();
    float v0 = red().bodies[Part::Body]->velocity().x;
    frames(1);
    EXPECT_LT(std::fabs(red().bodies[Part::Body]->velocity().x - v0), 0.5f);
}

TEST(MatchState, ReachKeepsItsValueFromFourToFive) {
    MatchController gc;
    EXPECT_EQ(gc.playMode, 1);
    struct Step {
        float d;
        bool after;
    };
    // The steps share one controller, so their order matters: 4 gives false after 6 but true after
    // 3.9. Only a distance below 4 switches reach on and only one above 5 switches it off.
    for (Step s : {Step{6, false}, Step{4, false}, Step{3.9f, true}, Step{4, true}, Step{5, true},
                   Step{5.01f, false}, Step{4.5f, false}}) {
        gc.updateReach(s.d);
        EXPECT_EQ(gc.botInReach, s.after) << s.d;
    }
}

}  // namespace rs::test
