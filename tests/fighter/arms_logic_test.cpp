#include <functional>

#include "FighterWorld.hpp"
#include "platform/particles/ParticleEmitter.hpp"

namespace rs::test {

class ArmLogic : public FighterWorld {
protected:
    // A settled fixture with both fighters live.
    void ready(int mode) {
        load();
        fx.control->whatPlayer = mode;
        frames(60);
        red().startBool = blue().startBool = true;
    }
    static bool fistFast(Rigidbody* fist) { return fist->velocity().magnitude() > 8; }
};

struct StartCase {
    const char* name;
    int mode;
    bool blueSide;
    const char* key;  // goes down this frame, or null
    void (BrukoController::*press)();
    bool L1, R1, L2, R2;  // in punch after the frame
    bool leftImpulse, rightImpulse;
};

// Punch starts and impulses of the single-player and two-player mappings.
TEST_F(ArmLogic, PunchStartAndImpulseTables) {
    const StartCase cases[] = {
        {"1P red key s feeds both sets", 1, false, "s", nullptr, 1, 1, 0, 0, 1, 1},
        {"1P red key w feeds both sets", 1, false, "w", nullptr, 1, 1, 0, 0, 1, 1},
        {"1P red set-2 right fist drives the left arm", 1, false, nullptr,
         &BrukoController::attackR2PressDown, 1, 0, 0, 0, 1, 0},
        {"1P red set-2 left fist drives the right arm", 1, false, nullptr,
         &BrukoController::attackL2PressDown, 0, 1, 0, 0, 0, 1},
        {"1P red own left button", 1, false, nullptr, &BrukoController::attackL1PressDown, 1, 0, 0,
         0, 1, 0},
        {"2P red key s is the left fist only", 2, false, "s", nullptr, 1, 0, 0, 0, 1, 0},
        {"2P red ignores set 2", 2, false, nullptr, &BrukoController::attackR2PressDown, 0, 0, 0, 0,
         0, 0},
        {"2P blue key w", 2, true, "w", nullptr, 0, 0, 0, 1, 0, 1},
        {"2P blue ignores set 1", 2, true, nullptr, &BrukoController::attackL1PressDown, 0, 0, 0, 0,
         0, 0},
        {"1P blue still uses set 2", 1, true, "s", nullptr, 0, 0, 1, 0, 1, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.mode);
        BrukoController& f = c.blueSide ? blue() : red();
        if (c.key) key(c.key, true);
        if (c.press) (f.*c.press)();
        frames(1);
        EXPECT_EQ(f.inPunchLeft1, c.L1);
        EXPECT_EQ(f.inPunchRight1, c.R1);
        EXPECT_EQ(f.inPunchLeft2, c.L2);
        EXPECT_EQ(f.inPunchRight2, c.R2);
        EXPECT_EQ(fistFast(f.LeftHand), c.leftImpulse);
        EXPECT_EQ(fistFast(f.RightHand), c.rightImpulse);
        if (c.key) key(c.key, false);
    }
}

// A pending press from the other set that this fighter does not read stays pending; a
// press it reads is used up by its impulse, crosswise included, so one press is one impulse.
TEST_F(ArmLogic, NewPressFlagsAreUsedUpOnlyByTheirImpulse) {
    ready(2);
    red().attackR2PressDown();
    frames(3);
    EXPECT_TRUE(red().firstattackR2);
    ready(1);
    red().attackR2PressDown();
    frames(1);
    EXPECT_FALSE(red().firstattackR2);
    float afterImpulse = red().LeftHand->velocity().magnitude();
    frames(1);
    EXPECT_LT(red().LeftHand->velocity().magnitude(), afterImpulse)
        << "a crosswise press gives a single impulse";
}

struct ReleaseCase {
    const char* name;
    int mode;
    bool keyW, attackR1, keyS, attackL2;
    bool released;
};

TEST_F(ArmLogic, ReleaseTables) {
    const ReleaseCase cases[] = {
        {"1P all four held keeps R1 out", 1, 1, 1, 1, 1, false},
        {"1P key and button without set 2", 1, 1, 1, 0, 0, true},
        {"1P touch only", 1, 0, 1, 0, 0, true},
        {"2P key and button keep R1 out", 2, 1, 1, 0, 0, false},
        {"2P touch only", 2, 0, 1, 0, 0, true},
        {"2P key only", 2, 1, 0, 0, 0, true},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.mode);
        if (c.keyW) key("w", true);
        if (c.keyS) key("s", true);
        if (c.attackR1) red().attackR1PressDown();
        if (c.attackL2) red().attackL2PressDown();
        frames(2);
        EXPECT_EQ(red().right1Routine.valid(), c.released);
        key("w", false);
        key("s", false);
    }
}

struct CostCase {
    int mode;
    float cost;
};

TEST_F(ArmLogic, EnergyCostPerMode) {
    for (CostCase c : {CostCase{1, 2.6f}, CostCase{2, 3.4f}, CostCase{3, 0}}) {
        SCOPED_TRACE(c.mode);
        ready(c.mode);
        red().punchint = 50;
        red().inPunchRight1 = true;
        frames(1);
        EXPECT_NEAR(red().punchint, 50.5f - c.cost, 1e-4);
        // At the limit a punch costs nothing.
        red().punchint = 50;
        red().punchlimitbool = true;
        red().inPunchRight1 = true;
        red().armLockR1 = false;
        frames(1);
        EXPECT_NEAR(red().punchint, 50.5f, 1e-4);
    }
}

TEST_F(ArmLogic, ExhaustionAtExactEqualityAfterTwentyFramesFromZero) {
    load();
    red().punchint = 0;
    frames(20);
    EXPECT_FLOAT_EQ(red().punchint, 10);
    EXPECT_FALSE(red().punchlimitbool);
    EXPECT_FALSE(fx.control->sliderbool1);
    frames(1);
    EXPECT_TRUE(red().punchlimitbool);
    EXPECT_TRUE(fx.control->sliderbool1);
    EXPECT_TRUE(red().StunParticle->isPlaying());
    EXPECT_FALSE(fx.control->sliderbool2);
    // Spending from above steps past the limit without triggering it.
    blue().punchint2 = 10.3f;
    frames(1);
    EXPECT_FALSE(blue().punchlimitbool2);
}

TEST_F(ArmLogic, MenuFightersNeverTireNorSwingSoundButStillPay) {
    ready(1);
    red().menubool = blue().menubool = true;
    red().punchint = 0;
    frames(21);
    EXPECT_FALSE(red().punchlimitbool);
    EXPECT_FALSE(fx.control->sliderbool1);
    red().punchint = 50;
    red().inPunchRight1 = true;
    red().inSound = true;
    frames(1);
    EXPECT_NEAR(red().punchint, 50.5f - 2.6f, 1e-4);
    EXPECT_TRUE(red().inSound) << "no swing sound in the menu";
    // Player 2 in the menu ignores movement.
    Vector3 before = blue().bodyRigid->velocity();
    blue().force = 40;
    blue().left2PressDown();
    frames(1);
    EXPECT_LT((blue().bodyRigid->velocity() - before).magnitude(), 1.0f);
}

TEST_F(ArmLogic, FirstAttackWaitsForStartBool) {
    load();
    frames(60);
    red().attackR1PressDown();
    red().attackR1PressUp();
    frames(30);
    EXPECT_TRUE(red().firstattackR1);
    EXPECT_FALSE(red().inPunchRight1);
    red().startBool = true;
    frames(1);
    EXPECT_FALSE(red().firstattackR1);
    EXPECT_TRUE(fistFast(red().RightHand));
}

// Until a slot's first routine ends, each release starts another without stopping the old.
TEST_F(ArmLogic, SeveralArmLocksOfOneSlotWaitAtOnce) {
    ready(2);
    red().attackR1PressDown();  // touch: released and restarted every frame
    frames(5);
    red().attackR1PressUp();
    frames(1);
    int firstEnd = -1;
    for (int i = 0; i < 60 && firstEnd < 0; ++i) {
        frames(1);
        if (red().armLockR1) firstEnd = i;
    }
    ASSERT_GE(firstEnd, 0);
    EXPECT_TRUE(red().isr1Cor);
    red().armLockR1 = false;
    frames(1);
    EXPECT_TRUE(red().armLockR1) << "a second routine was still waiting";
    // From now on a release stops the stored routine first.
    red().attackR1PressDown();
    frames(2);
    RoutineHandle first = red().right1Routine;
    frames(1);
    EXPECT_TRUE(first.state->stopped || first.finished());
}

// Exhausted arms hang from the shoulders; restored arms get their presets back.
TEST_F(ArmLogic, ExhaustedArmsActOnlyForTheirPlayer) {
    load();
    red().armdeactiveragdoll2();
    EXPECT_EQ(red().joint3->angularXDrive().positionSpring, 500);
    red().armdeactiveragdoll();
    EXPECT_EQ(red().joint3->angularXDrive().positionSpring, 25);
    EXPECT_EQ(red().joint4->angularXDrive().positionSpring, red().limbStrength);
    EXPECT_EQ(red().joint5->angularYZDrive().positionSpring, 25);
    EXPECT_EQ(red().joint6->angularYZDrive().positionSpring, red().limbStrength);
    red().armactiveragdoll2();
    EXPECT_EQ(red().joint3->angularXDrive().positionSpring, 25);
    red().armactiveragdoll();
    EXPECT_EQ(red().joint3->angularXDrive().positionSpring, red().armStrength);
    EXPECT_EQ(red().joint5->angularXDrive().positionSpring, red().limbStrength);
}

}  // namespace rs::test
