/*
 * Checks the joint springs that hold a fighter up: which ones go weak in a knock-out or with
 * exhausted arms, and which strengths come back. The calls swap drives at once, so springs are
 * read straight after a call, while falling and the pose reset need frames to run. One test
 * follows a single fighter through knock-out and recovery, and a table then checks each call joint
 * by joint. The last test lets a fighter stand at other game speeds.
 */
#include "FighterWorld.hpp"
#include "scenes/FighterTuning.hpp"

namespace rs::test {

class Knockout : public FighterWorld {};

// Reads the X drive only; tests that care about the YZ drive read it themselves.
static float spring(BodyJoint* j) {
    return j->angularXDrive().positionSpring;
}

TEST_F(Knockout, RagdollFallsWithTheLeftArmDrivenAndRecoveryRestoresPresets) {
    load();
    frames(60);
    auto& f = red();
    // Measured after a second of settling, as the fall is judged against this height: from 1.5 the
    // head must drop below 0.6.
    float standing = f.parts[Part::Head]->transform().position().y;
    f.activateRagdoll();
    EXPECT_FALSE(f.balanced);
    EXPECT_TRUE(f.isRagdoll);
    // Stays -1 until the head is low enough, so a fighter still up after 180 frames (3 s) fails
    // the check below.
    int fallen = -1;
    for (int i = 0; i < 180 && fallen < 0; ++i) {
        frames(1);
        if (f.parts[Part::Head]->transform().position().y < 0.4f * standing) fallen = i;
    }
    std::printf("knock-out: head below 40%% of %.2f after %.2f s\n", standing, fallen / 60.0);
    EXPECT_GE(fallen, 0);
    // Knocked out: weak springs everywhere but the body and the left arm.
    for (BodyJoint* j :
         {f.joints[Part::Root], f.joints[Part::Head], f.joints[Part::UpperRightArm],
          f.joints[Part::LowerRightArm], f.joints[Part::UpperRightLeg],
          f.joints[Part::LowerRightLeg], f.joints[Part::UpperLeftLeg], f.joints[Part::LowerLeftLeg],
          f.joints[Part::RightFoot], f.joints[Part::LeftFoot]})
        EXPECT_EQ(spring(j), 25);
    EXPECT_EQ(spring(f.joints[Part::UpperLeftArm]), 500);
    EXPECT_EQ(spring(f.joints[Part::LowerLeftArm]), 500);
    // The waist keeps its tuned spring through both knock-out and recovery; it is checked again
    // after the recovery.
    EXPECT_EQ(spring(f.joints[Part::Body]), FighterTuning{}.waistSpring);

    f.deactivateRagdoll();
    EXPECT_TRUE(f.balanced);
    EXPECT_FALSE(f.isRagdoll);
    EXPECT_TRUE(f.poseResetPending);
    f.armStrength = 300;  // presets were built at set-up: changing the field now changes nothing
    // Springs are back as soon as the call returns, before any frame; only the pose reset is left
    // pending.
    EXPECT_EQ(spring(f.joints[Part::Root]), f.balanceStrength);
    EXPECT_EQ(spring(f.joints[Part::UpperRightArm]), 500);
    EXPECT_EQ(spring(f.joints[Part::LowerRightArm]), 500);
    // Recovery treats the arms differently: the left one gets the limb strength like the legs, the
    // right one the arm strength.
    for (BodyJoint* j :
         {f.joints[Part::Head], f.joints[Part::UpperLeftArm], f.joints[Part::LowerLeftArm],
          f.joints[Part::UpperRightLeg], f.joints[Part::LowerRightLeg],
          f.joints[Part::UpperLeftLeg], f.joints[Part::LowerLeftLeg], f.joints[Part::RightFoot],
          f.joints[Part::LeftFoot]})
        EXPECT_EQ(spring(j), f.limbStrength);
    EXPECT_EQ(spring(f.joints[Part::Body]), FighterTuning{}.waistSpring);
    EXPECT_EQ(f.joints[Part::Root]->angularYZDrive().positionSpring, 5000);
    // The pending pose reset runs in the next physics step.
    f.joints[Part::UpperRightArm]->setTargetRotation({0.3f, 0, 0, 1});
    // A frame is 1/60 s and a physics step 0.02 s, so one frame may hold no step; two frames hold
    // at least one.
    frames(2);
    EXPECT_FALSE(f.poseResetPending);
    EXPECT_EQ(f.joints[Part::UpperRightArm]->targetRotation(), f.restTargets[Part::UpperRightArm]);
}

// One call and the springs it must leave behind, listed in the order of the joints array in the
// test below.
struct PresetCase {
    const char* name;
    bool blueSide;
    void (PlayerFighter::*op)();
    float springs[13];  // per joint after the call; kSame: the drive it had before
};

// Springs are not negative, so -1 cannot be mistaken for an expected strength.
constexpr float kSame = -1;
constexpr float B = kBalance, L = kLimb, A = kArm, D = kDriveOff, S = kSame;

// Which preset lands on which joint, with every strength distinct, on both drives.
TEST_F(Knockout, PresetsLandOnTheirJoints) {
    // In the exhausted rows the upper arms (entries 3 and 5) lose their drive while the lower arms
    // (4 and 6) get the limb strength. The rows that are all S check that a call meant for one
    // player does nothing to the other's fighter.
    const PresetCase cases[] = {
        {"knock-out",
         false,
         &PlayerFighter::activateRagdoll,
         {D, S, D, D, D, S, S, D, D, D, D, D, D}},
        {"recovery",
         false,
         &PlayerFighter::deactivateRagdoll,
         {B, S, L, A, A, L, L, L, L, L, L, L, L}},
        {"exhausted arms, player 1",
         false,
         &PlayerFighter::limpArms,
         {S, S, S, D, L, D, L, S, S, S, S, S, S}},
        {"arms restored, player 1",
         false,
         &PlayerFighter::restoreArms,
         {S, S, S, A, A, L, L, S, S, S, S, S, S}},
        {"exhausted arms of player 2 leave player 1 alone",
         false,
         &PlayerFighter::limpSecondSetArms,
         {S, S, S, S, S, S, S, S, S, S, S, S, S}},
        {"exhausted arms, player 2",
         true,
         &PlayerFighter::limpSecondSetArms,
         {S, S, S, D, L, D, L, S, S, S, S, S, S}},
        {"arms restored, player 2",
         true,
         &PlayerFighter::restoreSecondSetArms,
         {S, S, S, A, A, L, L, S, S, S, S, S, S}},
        {"arms restored of player 1 leave player 2 alone",
         true,
         &PlayerFighter::restoreArms,
         {S, S, S, S, S, S, S, S, S, S, S, S, S}},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With distinct strengths a preset put on the wrong joint shows up as a wrong number;
        // equal ones would hide it.
        loadDistinctStrengths();
        PlayerFighter& f = c.blueSide ? blue() : red();
        BodyJoint* joints[13] = {f.joints[Part::Root],          f.joints[Part::Body],
                                 f.joints[Part::Head],          f.joints[Part::UpperRightArm],
                                 f.joints[Part::LowerRightArm], f.joints[Part::UpperLeftArm],
                                 f.joints[Part::LowerLeftArm],  f.joints[Part::UpperRightLeg],
                                 f.joints[Part::LowerRightLeg], f.joints[Part::UpperLeftLeg],
                                 f.joints[Part::LowerLeftLeg],  f.joints[Part::RightFoot],
                                 f.joints[Part::LeftFoot]};
        float before[13];
        // Must be read before the call, or a kSame joint would be compared with itself.
        for (int i = 0; i < 13; ++i) before[i] = spring(joints[i]);
        (f.*c.op)();
        for (int i = 0; i < 13; ++i) {
            // The same number is expected on both drives, so a kSame joint has to start with equal
            // X and YZ springs.
            float expect = c.springs[i] == kSame ? before[i] : c.springs[i];
            EXPECT_EQ(joints[i]->angularXDrive().positionSpring, expect) << "joint" << i;
            EXPECT_EQ(joints[i]->angularYZDrive().positionSpring, expect) << "joint" << i;
        }
    }
}

// The parameter is the time scale.
class AtGameSpeed : public FighterWorld, public ::testing::WithParamInterface<float> {};

// Time scale and fixed step scaled together, as the game speed does.
TEST_P(AtGameSpeed, StillStands) {
    load();
    engine.time().timeScale = GetParam();
    // Scaling the step with time keeps the number of steps per frame the same: 0.01 s at half
    // speed, 0.04 s at double. The balance therefore has to hold with both finer and coarser
    // steps.
    engine.time().fixedDeltaTime = 0.02f * GetParam();
    StandWatch w;
    w.begin(red());
    // Covers 30 s of game time at either speed: 3600 frames at 0.5, 900 at 2.
    int n = static_cast<int>(30 * 60 / GetParam());
    for (int i = 0; i < n; ++i) {
        frames(1);
        // Sampled after every frame, so a brief dip of the head is caught even if the fighter is
        // upright again at the end.
        w.sample(red());
    }
    std::printf("game speed %.1f, 30 s: head min %.0f%% of start, top speed %.1f\n", GetParam(),
                100 * w.minHead / w.startHead, w.topSpeed);
    EXPECT_TRUE(w.standing());
}

INSTANTIATE_TEST_SUITE_P(HalfAndDouble, AtGameSpeed, ::testing::Values(0.5f, 2.0f));

}  // namespace rs::test
