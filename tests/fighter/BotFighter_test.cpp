// The bot fighter's own rules: energy, inputs without startBool, real-time arm locks, and
// where its body differs from the player fighter's.
#include "combat/FightWorld.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Layers.hpp"

namespace rs::test {

class BotBody : public FightWorld {
protected:
    void SetUp() override {
        options.bot = true;
        options.live = false;
        load();
        frames(2);
    }
    BotFighter& bot() { return *fx.bot; }
    static float angleTo(BodyJoint* j, const Quaternion& pose) {
        return Quaternion::angle(j->targetRotation().normalized(), pose.normalized());
    }
};

// Each punching arm costs 4 a frame against a refill of 1. The energy can step past the
// limit on the way down; exhaustion starts only when it stands exactly on the limit, which
// it then reaches refilling from 0.
TEST_F(BotBody, PunchEnergyAndExhaustion) {
    struct Case {
        const char* name;
        bool left, right;
        float netPerFrame;
    };
    const Case cases[] = {{"one arm", true, false, -3}, {"two arms", true, true, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bot().punchint2 = 60;
        if (c.left) bot().attackL2PressDown();
        if (c.right) bot().attackR2PressDown();
        frames(2);  // the punch has started
        float before = bot().punchint2;
        frames(4);
        EXPECT_FLOAT_EQ(bot().punchint2 - before, 4 * c.netPerFrame);
        bot().attackL2PressUp();
        bot().attackR2PressUp();
        frames(2);
    }

    // Both arms from 99 down to 0 pass the limit without standing on it.
    bot().punchint2 = 99;
    bot().attackL2PressDown();
    bot().attackR2PressDown();
    int guard = 0;
    while (bot().punchint2 > 0 && ++guard < 100) {
        frames(1);
        ASSERT_FALSE(bot().punchlimitbool2) << "at " << bot().punchint2;
    }
    bot().attackL2PressUp();
    bot().attackR2PressUp();
    int upFrames = 0;
    while (!bot().punchlimitbool2 && ++upFrames < 30) frames(1);
    EXPECT_LE(upFrames, 12);
    EXPECT_TRUE(bot().punchlimitbool2);
    EXPECT_TRUE(control().sliderboolBot);
    ASSERT_NE(bot().stunparticle, nullptr);
    EXPECT_TRUE(bot().stunparticle->isPlaying());
}

// The bot's moves and fists act with startBool clear (before the release, after a round).
TEST_F(BotBody, InputsActWithoutStartBool) {
    ASSERT_FALSE(bot().startBool);
    float x0 = bot().Root->transform().position().x;
    bot().right2PressDown();
    seconds(1);
    bot().right2PressUp();
    // Its right move pushes it back, away from Red (+x).
    EXPECT_GT(bot().Root->transform().position().x - x0, 0.3f);

    float far = angleTo(bot().joint5, Quaternion(-0.74f, 0.04f, 0, 1));
    bot().attackL2PressDown();
    frames(10);
    EXPECT_TRUE(bot().inPunchL);
    EXPECT_LT(angleTo(bot().joint5, Quaternion(-0.74f, 0.04f, 0, 1)), far * 0.5f);
}

// With canPunch clear (exhausted) the punch step rests, so nothing turns or releases the
// arm, yet a press still starts the punch and throws the fist.
TEST_F(BotBody, ExhaustedArmsStillStartPunches) {
    seconds(1.5);  // the prefab's guard raise is over
    bot().canPunch = false;
    bot().punchint2 = 50;
    Quaternion before = bot().joint5->targetRotation();
    Vector3 v0 = bot().LeftHand->velocity();
    bot().attackL2PressDown();
    frames(1);
    Vector3 dv = bot().LeftHand->velocity() - v0;
    EXPECT_GT(dv.magnitude(), 5.0f) << "the punch impulse, no energy test first";
    EXPECT_TRUE(bot().inPunchL);
    bot().attackL2PressUp();
    frames(5);
    EXPECT_TRUE(bot().inPunchL) << "no release while the punch step rests";
    EXPECT_FLOAT_EQ(bot().joint5->targetRotation().x, before.x);
    EXPECT_GE(bot().punchint2, 50) << "no energy cost";
}

// Arm locks wait in real time: a slow game speed does not stretch them. A release stops
// every waiting lock, the other arm's too.
TEST_F(BotBody, ArmLocks) {
    engine.time().timeScale = 0.25f;
    bot().attackR2PressDown();
    frames(3);
    bot().attackR2PressUp();
    frames(2);
    EXPECT_FALSE(bot().inPunchR);
    EXPECT_FALSE(bot().armLockR);
    // armResetTime is 0.3 s: 18 frames of real time, 72 of game time at this speed.
    frames(25);
    EXPECT_TRUE(bot().armLockR);

    engine.time().timeScale = 1;
    bot().attackR2PressDown();
    bot().attackL2PressDown();
    frames(3);
    bot().attackR2PressUp();
    frames(3);
    bot().attackL2PressUp();
    frames(60);
    EXPECT_TRUE(bot().armLockL);
    EXPECT_FALSE(bot().armLockR) << "the left release dropped the right arm's lock";
}

// Where the twin's body differs: recovery and pose reset leave the left arm alone, its
// trigger mode moves the feet to "FootBack", exhausted arms drop the right arm to the guard.
TEST_F(BotBody, BodyDifferences) {
    JointDrive custom{123, 0, 50};
    bot().joint5->setDrives(custom);
    bot().ActivateRagdoll();
    bot().DeactivateRagdoll();
    EXPECT_FLOAT_EQ(bot().joint5->angularXDrive().positionSpring, 123);
    EXPECT_FLOAT_EQ(bot().joint3->angularXDrive().positionSpring, bot().ArmPoseoff.positionSpring);
    EXPECT_FLOAT_EQ(bot().joint0->angularXDrive().positionSpring, bot().BalanceOn.positionSpring);

    Quaternion bent(0.3f, 0.1f, 0, 1);
    bot().joint3->setTargetRotation(bent);
    bot().joint5->setTargetRotation(bent);
    bot().DeactivateRagdoll();
    frames(3);  // the pose reset waits for a physics step
    EXPECT_FALSE(bot().ResetPose);
    EXPECT_FLOAT_EQ(Quaternion::dot(bot().joint3->targetRotation(), bot().UpperRightArmTarget),
                    Quaternion::dot(bot().UpperRightArmTarget, bot().UpperRightArmTarget));
    EXPECT_FLOAT_EQ(bot().joint5->targetRotation().x, bent.x);

    bot().setTriggersOn();
    EXPECT_EQ(bot().RightFoot->layer, Layers::nameToLayer("FootBack"));
    EXPECT_TRUE(bot().LeftHandCol->isTrigger());
    bot().setTriggersOff();
    EXPECT_EQ(bot().LeftFoot->layer, Layers::nameToLayer("Player_1"));
    EXPECT_FALSE(bot().LeftHandCol->isTrigger());

    Quaternion guard(bot().joint1x, bot().joint1y, bot().joint1z, bot().joint1j);
    bot().joint3->setTargetRotation(Quaternion(0.74f, 0.04f, 0, 1));
    float start = angleTo(bot().joint3, guard);
    for (int i = 0; i < 20; ++i) {
        bot().armdeactiveragdoll2();
        frames(1);
    }
    EXPECT_LT(angleTo(bot().joint3, guard), start) << "the right arm goes toward the guard";
    EXPECT_FLOAT_EQ(bot().joint3->angularXDrive().positionSpring, bot().DriveOff.positionSpring);
    EXPECT_FLOAT_EQ(bot().joint4->angularXDrive().positionSpring, bot().PoseOn.positionSpring);
    EXPECT_FLOAT_EQ(bot().joint5->angularXDrive().positionSpring, bot().DriveOff.positionSpring);
    bot().armactiveragdoll2();
    EXPECT_FLOAT_EQ(bot().joint3->angularXDrive().positionSpring, bot().ArmPoseoff.positionSpring);
    EXPECT_FLOAT_EQ(bot().joint5->angularXDrive().positionSpring, bot().PoseOn.positionSpring);
}

// The prefab: named for the controller's look-ups, carried by the bot body alone, and it
// stands by itself on its restored drives.
TEST_F(BotBody, PrefabStandsAsTheBot) {
    frames(2);  // the handed-over player component has gone at the end of the first frame
    GameObject& root = bot().gameObject();
    EXPECT_EQ(root.name, "Bruko_Bot");
    EXPECT_EQ(bot().Body->name, "Bruko_BodyBot");
    EXPECT_EQ(root.getComponent<PlayerFighter>(), nullptr);
    EXPECT_EQ(engine.scene().findObjectsOfType<PlayerFighter>().size(), 1u) << "Red only";
    EXPECT_EQ(bot().playerint, 2);
    ASSERT_EQ(bot().Bruko_Parts.size(), 13u);
    for (GameObject* p : bot().Bruko_Parts) EXPECT_NE(p, nullptr);

    float startHead = bot().Head->transform().position().y, minHead = startHead;
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        Vector3 h = bot().Head->transform().position();
        ASSERT_TRUE(h.isFinite());
        minHead = std::fmin(minHead, h.y);
    }
    EXPECT_GT(minHead, 0.85f * startHead);
}

}  // namespace rs::test
