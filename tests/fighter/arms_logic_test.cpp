#include <functional>

#include "FighterWorld.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/particles/ParticleEmitter.hpp"

namespace rs::test {

class ArmLogic : public FighterWorld {
protected:
    // A settled fixture with both fighters live.
    void ready(int mode) {
        load();
        fx.control->playMode = mode;
        frames(60);
        red().fighting = blue().fighting = true;
    }
    static bool fistFast(Rigidbody* fist) { return fist->velocity().magnitude() > 8; }
};

struct StartCase {
    const char* name;
    int mode;
    bool blueSide;
    const char* key;  // goes down this frame, or null
    void (PlayerFighter::*press)();
    bool L1, R1, L2, R2;  // in punch after the frame
    bool leftImpulse, rightImpulse;
};

// Punch starts and impulses of the single-player and two-player mappings.
TEST_F(ArmLogic, PunchStartAndImpulseTables) {
    const StartCase cases[] = {
        {"1P red key s feeds both sets", 1, false, "s", nullptr, 1, 1, 0, 0, 1, 1},
        {"1P red key w feeds both sets", 1, false, "w", nullptr, 1, 1, 0, 0, 1, 1},
        {"1P red set-2 right fist drives the left arm", 1, false, nullptr,
         &PlayerFighter::attackR2PressDown, 1, 0, 0, 0, 1, 0},
        {"1P red set-2 left fist drives the right arm", 1, false, nullptr,
         &PlayerFighter::attackL2PressDown, 0, 1, 0, 0, 0, 1},
        {"1P red own left button", 1, false, nullptr, &PlayerFighter::attackL1PressDown, 1, 0, 0, 0,
         1, 0},
        {"2P red key s is the left fist only", 2, false, "s", nullptr, 1, 0, 0, 0, 1, 0},
        {"2P red ignores set 2", 2, false, nullptr, &PlayerFighter::attackR2PressDown, 0, 0, 0, 0,
         0, 0},
        {"2P blue key w", 2, true, "w", nullptr, 0, 0, 0, 1, 0, 1},
        {"2P blue ignores set 1", 2, true, nullptr, &PlayerFighter::attackL1PressDown, 0, 0, 0, 0,
         0, 0},
        {"1P blue still uses set 2", 1, true, "s", nullptr, 0, 0, 1, 0, 1, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.mode);
        PlayerFighter& f = c.blueSide ? blue() : red();
        if (c.key) key(c.key, true);
        if (c.press) (f.*c.press)();
        frames(1);
        EXPECT_EQ(f.inPunchLeft1, c.L1);
        EXPECT_EQ(f.inPunchRight1, c.R1);
        EXPECT_EQ(f.inPunchLeft2, c.L2);
        EXPECT_EQ(f.inPunchRight2, c.R2);
        EXPECT_EQ(fistFast(f.leftFistBody), c.leftImpulse);
        EXPECT_EQ(fistFast(f.rightFistBody), c.rightImpulse);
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
    float afterImpulse = red().leftFistBody->velocity().magnitude();
    frames(1);
    EXPECT_LT(red().leftFistBody->velocity().magnitude(), afterImpulse)
        << "a crosswise press gives a single impulse";
}

struct ReleaseCase {
    const char* name;
    int mode;
    bool keyW, attackR1, keyS, attackL2;
    bool released;
};

// Every punch is let go at each punch step, whatever holds its fist (keys, buttons, both
// sets): the held fist takes it up again in the same frame.
TEST_F(ArmLogic, ReleaseTables) {
    const ReleaseCase cases[] = {
        {"1P all four held", 1, 1, 1, 1, 1, true},
        {"1P key and button without set 2", 1, 1, 1, 0, 0, true},
        {"1P touch only", 1, 0, 1, 0, 0, true},
        {"2P key and button", 2, 1, 1, 0, 0, true},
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
        red().punchEnergy = 50;
        red().inPunchRight1 = true;
        frames(1);
        EXPECT_NEAR(red().punchEnergy, 50.5f - c.cost, 1e-4);
        // At the limit a punch costs nothing.
        red().punchEnergy = 50;
        red().punchExhausted = true;
        red().inPunchRight1 = true;
        red().armLockR1 = false;
        frames(1);
        EXPECT_NEAR(red().punchEnergy, 50.5f, 1e-4);
    }
}

TEST_F(ArmLogic, ExhaustionAtExactEqualityAfterTwentyFramesFromZero) {
    load();
    red().punchEnergy = 0;
    frames(20);
    EXPECT_FLOAT_EQ(red().punchEnergy, 10);
    EXPECT_FALSE(red().punchExhausted);
    EXPECT_FALSE(fx.control->sides[Side::Red].exhausted);
    frames(1);
    EXPECT_TRUE(red().punchExhausted);
    EXPECT_TRUE(fx.control->sides[Side::Red].exhausted);
    EXPECT_TRUE(red().stunEffect->isPlaying());
    ASSERT_TRUE(red().energyLow);
    EXPECT_EQ(red().energySource->clip, red().energyLow);
    EXPECT_TRUE(red().energySource->isPlaying());
    EXPECT_FALSE(fx.control->sides[Side::Blue].exhausted);
    // Spending from above steps past the limit without triggering it.
    blue().secondSetPunchEnergy = 10.3f;
    frames(1);
    EXPECT_FALSE(blue().secondSetExhausted);
}

TEST_F(ArmLogic, MenuFightersNeverTireNorSwingSoundButStillPay) {
    ready(1);
    red().inMainMenu = blue().inMainMenu = true;
    red().punchEnergy = 0;
    frames(21);
    EXPECT_FALSE(red().punchExhausted);
    EXPECT_FALSE(fx.control->sides[Side::Red].exhausted);
    red().punchEnergy = 50;
    red().inPunchRight1 = true;
    red().inSound = true;
    frames(1);
    EXPECT_NEAR(red().punchEnergy, 50.5f - 2.6f, 1e-4);
    EXPECT_TRUE(red().inSound) << "no swing sound in the menu";
    // Player 2 in the menu ignores movement.
    Vector3 before = blue().bodies[Part::Body]->velocity();
    blue().force = 40;
    blue().left2PressDown();
    frames(1);
    EXPECT_LT((blue().bodies[Part::Body]->velocity() - before).magnitude(), 1.0f);
}

TEST_F(ArmLogic, FirstAttackWaitsForStartBool) {
    load();
    frames(60);
    red().attackR1PressDown();
    red().attackR1PressUp();
    frames(30);
    EXPECT_TRUE(red().firstattackR1);
    EXPECT_FALSE(red().inPunchRight1);
    red().fighting = true;
    frames(1);
    EXPECT_FALSE(red().firstattackR1);
    EXPECT_TRUE(fistFast(red().rightFistBody));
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
    loadDistinctStrengths();
    float before = red().joints[Part::UpperRightArm]->angularXDrive().positionSpring;
    red().limpSecondSetArms();
    EXPECT_EQ(red().joints[Part::UpperRightArm]->angularXDrive().positionSpring, before);
    red().limpArms();
    EXPECT_EQ(red().joints[Part::UpperRightArm]->angularXDrive().positionSpring, 25);
    EXPECT_EQ(red().joints[Part::LowerRightArm]->angularXDrive().positionSpring,
              red().limbStrength);
    EXPECT_EQ(red().joints[Part::UpperLeftArm]->angularYZDrive().positionSpring, 25);
    EXPECT_EQ(red().joints[Part::LowerLeftArm]->angularYZDrive().positionSpring,
              red().limbStrength);
    red().restoreSecondSetArms();
    EXPECT_EQ(red().joints[Part::UpperRightArm]->angularXDrive().positionSpring, 25);
    red().restoreArms();
    EXPECT_EQ(red().joints[Part::UpperRightArm]->angularXDrive().positionSpring, red().armStrength);
    EXPECT_EQ(red().joints[Part::UpperLeftArm]->angularXDrive().positionSpring, red().limbStrength);
}

}  // namespace rs::test

namespace rs::test {

static void expectQuat(const Quaternion& got, const Quaternion& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-5f) << what;
}

struct TurnCase {
    const char* name;
    bool blueSide;
    bool left;
    bool punching;   // in punch (turns toward the punch pose), else locked (guard return)
    float fraction;  // of deltaTime x slerpTime
};

// One frame of an arm in punch turns both its joints toward the punch pose by
// deltaTime x slerpTime; a locked arm out of punch turns toward the guard, the left arm at
// 0.1 of that and the right at 0.2.
TEST_F(ArmLogic, ArmsTurnTowardTheirPosesByTheirFractions) {
    const TurnCase cases[] = {
        {"red right punch", false, false, true, 1},
        {"red left punch", false, true, true, 1},
        {"blue right punch", true, false, true, 1},
        {"blue left punch", true, true, true, 1},
        {"red right guard", false, false, false, 0.2f},
        {"red left guard", false, true, false, 0.1f},
        {"blue right guard", true, false, false, 0.2f},
        {"blue left guard", true, true, false, 0.1f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ready(2);
        PlayerFighter& f = c.blueSide ? blue() : red();
        bool& inPunch = c.blueSide ? (c.left ? f.inPunchLeft2 : f.inPunchRight2)
                                   : (c.left ? f.inPunchLeft1 : f.inPunchRight1);
        bool& lock = c.blueSide ? (c.left ? f.armLockL2 : f.armLockR2)
                                : (c.left ? f.armLockL1 : f.armLockR1);
        inPunch = c.punching;
        lock = !c.punching;
        BodyJoint* upper = c.left ? f.joints[Part::UpperLeftArm] : f.joints[Part::UpperRightArm];
        BodyJoint* lower = c.left ? f.joints[Part::LowerLeftArm] : f.joints[Part::LowerRightArm];
        float m = c.left ? -1.0f : 1.0f;  // the left arm mirrors x and z
        Quaternion upperPose = c.punching
                                   ? Quaternion(m * 0.74f, 0.04f, 0, 1)
                                   : Quaternion(m * f.joint1x, f.joint1y, m * f.joint1z, f.joint1j);
        Quaternion lowerPose = c.punching
                                   ? Quaternion(m * 0.2f, 0, 0, 1)
                                   : Quaternion(m * f.joint2x, f.joint2y, m * f.joint2z, f.joint2j);
        // The rig rests in its guard: a return starts from the punch pose.
        if (!c.punching) {
            upper->setTargetRotation({m * 0.74f, 0.04f, 0, 1});
            lower->setTargetRotation({m * 0.2f, 0, 0, 1});
        }
        Quaternion u0 = upper->targetRotation(), l0 = lower->targetRotation();
        frames(1);
        float t = static_cast<float>(kFrame) * f.slerpTime * c.fraction;
        expectQuat(upper->targetRotation(), Quaternion::slerp(u0, upperPose, t), "upper arm");
        expectQuat(lower->targetRotation(), Quaternion::slerp(l0, lowerPose, t), "lower arm");
    }
}

struct WithheldCase {
    const char* name;
    bool blueSide;
    bool set1Exhausted, set2Exhausted;
    void (PlayerFighter::*press)();
    bool rightFist;
    bool impulse;
};

// A press while its own set is exhausted starts the punch and is used up, but gives no
// impulse; the other set's exhaustion does not matter.
TEST_F(ArmLogic, ExhaustedSetsPunchWithoutImpulse) {
    const WithheldCase cases[] = {
        {"red set 1 exhausted", false, true, false, &PlayerFighter::attackR1PressDown, true, false},
        {"red set 2 exhausted", false, false, true, &PlayerFighter::attackR1PressDown, true, true},
        {"blue set 2 exhausted", true, false, true, &PlayerFighter::attackL2PressDown, false,
         false},
        {"blue set 1 exhausted", true, true, false, &PlayerFighter::attackL2PressDown, false, true},
    };
    for (const WithheldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ready(2);
        PlayerFighter& f = c.blueSide ? blue() : red();
        f.punchExhausted = c.set1Exhausted;
        f.secondSetExhausted = c.set2Exhausted;
        (f.*c.press)();
        frames(1);
        EXPECT_EQ(fistFast(c.rightFist ? f.rightFistBody : f.leftFistBody), c.impulse);
        EXPECT_FALSE(f.firstattackR1 || f.firstattackL2) << "the press is used up either way";
        EXPECT_TRUE(f.inPunchRight1 || f.inPunchLeft2) << "the punch still starts";
    }
}

// While canPunch is clear there is no punch step at all (no pose, cost, swing or release),
// but the arm step still starts punches and gives their impulses.
TEST_F(ArmLogic, ClearCanPunchStopsThePunchStepOnly) {
    ready(2);
    red().canPunch = false;
    red().inPunchRight1 = true;
    red().inSound = true;
    red().punchEnergy = 50;
    Quaternion upper = red().joints[Part::UpperRightArm]->targetRotation();
    frames(1);
    EXPECT_FLOAT_EQ(red().punchEnergy, 52) << "no cost, and the faster refill";
    EXPECT_TRUE(red().inSound) << "no swing sound";
    EXPECT_TRUE(red().inPunchRight1) << "no release";
    EXPECT_FALSE(red().right1Routine.valid());
    EXPECT_EQ(red().joints[Part::UpperRightArm]->targetRotation(), upper)
        << "no turn toward the punch pose";
    red().attackL1PressDown();
    frames(1);
    EXPECT_TRUE(red().inPunchLeft1);
    EXPECT_TRUE(fistFast(red().leftFistBody));
}

struct RefillCase {
    bool canPunch;
    float start, after;
};

// Both sets refill each frame while below 99: 0.5, or 2 while canPunch is clear.
TEST_F(ArmLogic, RefillRateAndCap) {
    load();
    for (RefillCase c :
         {RefillCase{true, 50, 50.5f}, RefillCase{false, 50, 52}, RefillCase{true, 98.9f, 99.4f},
          RefillCase{false, 98, 100}, RefillCase{true, 99, 99}, RefillCase{false, 99, 99},
          RefillCase{false, 120, 120}, RefillCase{true, -3, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << c.canPunch << " from " << c.start);
        red().canPunch = c.canPunch;
        red().punchEnergy = red().secondSetPunchEnergy = c.start;
        frames(1);
        EXPECT_FLOAT_EQ(red().punchEnergy, c.after);
        EXPECT_FLOAT_EQ(red().secondSetPunchEnergy, c.after);
    }
}

// Every arm lock waits armResetTime of game time: at half speed it takes twice the frames.
TEST_F(ArmLogic, ArmLocksWaitInGameTime) {
    struct Slot {
        const char* name;
        bool blueSide, left;
    };
    for (Slot slot : {Slot{"L1", false, true}, Slot{"R1", false, false}, Slot{"L2", true, true},
                      Slot{"R2", true, false}}) {
        for (float scale : {1.0f, 0.5f}) {
            SCOPED_TRACE(::testing::Message() << slot.name << " at speed " << scale);
            ready(2);
            engine.time().timeScale = scale;
            PlayerFighter& f = slot.blueSide ? blue() : red();
            bool& inPunch = slot.blueSide ? (slot.left ? f.inPunchLeft2 : f.inPunchRight2)
                                          : (slot.left ? f.inPunchLeft1 : f.inPunchRight1);
            bool& lock = slot.blueSide ? (slot.left ? f.armLockL2 : f.armLockR2)
                                       : (slot.left ? f.armLockL1 : f.armLockR1);
            inPunch = true;  // no key held: released in this frame
            frames(1);
            ASSERT_FALSE(inPunch);
            int n = 0;
            while (!lock && n < 600) {
                frames(1);
                ++n;
            }
            float expect = f.armResetTime / (static_cast<float>(kFrame) * scale);
            EXPECT_NEAR(n, expect, 1.5f);
            engine.time().timeScale = 1;
        }
    }
}

// A punch start makes a swing due; the punch step plays it once, a clip of swingClips.
TEST_F(ArmLogic, PunchStartPlaysOneSwing) {
    ready(2);
    ASSERT_FALSE(red().swingClips.empty());
    EXPECT_FALSE(red().swingSource->isPlaying());
    red().attackR1PressDown();
    frames(1);
    EXPECT_TRUE(red().inSound);
    red().attackR1PressUp();  // a held button would start the punch, and the swing, again
    frames(1);
    EXPECT_FALSE(red().inSound);
    EXPECT_TRUE(red().swingSource->isPlaying());
    ASSERT_GE(red().swingClipIndex, 0);
    ASSERT_LT(red().swingClipIndex, static_cast<int>(red().swingClips.size()));
    EXPECT_EQ(red().swingSource->clip, red().swingClips[static_cast<size_t>(red().swingClipIndex)]);
}

}  // namespace rs::test
