// The bot fighter's own rules: energy, inputs without fighting, real-time arm locks, and
// where its body differs from the player fighter's.
#include "combat/FightWorld.hpp"
#include "names/LayerNames.hpp"
#include "names/ObjectNames.hpp"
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
        bot().secondSetPunchEnergy = 60;
        if (c.left) bot().attackL2PressDown();
        if (c.right) bot().attackR2PressDown();
        frames(2);  // the punch has started
        float before = bot().secondSetPunchEnergy;
        frames(4);
        EXPECT_FLOAT_EQ(bot().secondSetPunchEnergy - before, 4 * c.netPerFrame);
        bot().attackL2PressUp();
        bot().attackR2PressUp();
        frames(2);
    }

    // Both arms from 99 down to 0 pass the limit without standing on it.
    bot().secondSetPunchEnergy = 99;
    bot().attackL2PressDown();
    bot().attackR2PressDown();
    int guard = 0;
    while (bot().secondSetPunchEnergy > 0 && ++guard < 100) {
        frames(1);
        ASSERT_FALSE(bot().secondSetExhausted) << "at " << bot().secondSetPunchEnergy;
    }
    bot().attackL2PressUp();
    bot().attackR2PressUp();
    int upFrames = 0;
    while (!bot().secondSetExhausted && ++upFrames < 30) frames(1);
    EXPECT_LE(upFrames, 12);
    EXPECT_TRUE(bot().secondSetExhausted);
    EXPECT_TRUE(control().botExhausted);
    ASSERT_NE(bot().stunEffect, nullptr);
    EXPECT_TRUE(bot().stunEffect->isPlaying());
}

// The bot's moves and fists act with fighting clear (before the release, after a round).
TEST_F(BotBody, InputsActWithoutStartBool) {
    ASSERT_FALSE(bot().fighting);
    float x0 = bot().parts[Part::Root]->transform().position().x;
    bot().right2PressDown();
    seconds(1);
    bot().right2PressUp();
    // Its right move pushes it back, away from Red (+x).
    EXPECT_GT(bot().parts[Part::Root]->transform().position().x - x0, 0.3f);

    float far = angleTo(bot().joints[Part::UpperLeftArm], Quaternion(-0.74f, 0.04f, 0, 1));
    bot().attackL2PressDown();
    frames(10);
    EXPECT_TRUE(bot().leftInPunch);
    EXPECT_LT(angleTo(bot().joints[Part::UpperLeftArm], Quaternion(-0.74f, 0.04f, 0, 1)),
              far * 0.5f);
}

// With canPunch clear (exhausted) the punch step rests, so nothing turns or releases the
// arm, yet a press still starts the punch and throws the fist.
TEST_F(BotBody, ExhaustedArmsStillStartPunches) {
    seconds(1.5);  // the prefab's guard raise is over
    bot().canPunch = false;
    bot().secondSetPunchEnergy = 50;
    Quaternion before = bot().joints[Part::UpperLeftArm]->targetRotation();
    Vector3 v0 = bot().leftFistBody->velocity();
    bot().attackL2PressDown();
    frames(1);
    Vector3 dv = bot().leftFistBody->velocity() - v0;
    EXPECT_GT(dv.magnitude(), 5.0f) << "the punch impulse, no energy test first";
    EXPECT_TRUE(bot().leftInPunch);
    bot().attackL2PressUp();
    frames(5);
    EXPECT_TRUE(bot().leftInPunch) << "no release while the punch step rests";
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperLeftArm]->targetRotation().x, before.x);
    EXPECT_GE(bot().secondSetPunchEnergy, 50) << "no energy cost";
}

// Arm locks wait in real time: a slow game speed does not stretch them. A release stops
// every waiting lock, the other arm's too.
TEST_F(BotBody, ArmLocks) {
    engine.time().timeScale = 0.25f;
    bot().attackR2PressDown();
    frames(3);
    bot().attackR2PressUp();
    frames(2);
    EXPECT_FALSE(bot().rightInPunch);
    EXPECT_FALSE(bot().rightArmLocked);
    // armResetTime is 0.3 s: 18 frames of real time, 72 of game time at this speed.
    frames(25);
    EXPECT_TRUE(bot().rightArmLocked);

    engine.time().timeScale = 1;
    bot().attackR2PressDown();
    bot().attackL2PressDown();
    frames(3);
    bot().attackR2PressUp();
    frames(3);
    bot().attackL2PressUp();
    frames(60);
    EXPECT_TRUE(bot().leftArmLocked);
    EXPECT_FALSE(bot().rightArmLocked) << "the left release dropped the right arm's lock";
}

// Where the twin's body differs: recovery and pose reset leave the left arm alone, its
// trigger mode moves the feet to "FootBack", exhausted arms drop the right arm to the guard.
TEST_F(BotBody, BodyDifferences) {
    JointDrive custom{123, 0, 50};
    bot().joints[Part::UpperLeftArm]->setDrives(custom);
    bot().activateRagdoll();
    bot().deactivateRagdoll();
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperLeftArm]->angularXDrive().positionSpring, 123);
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperRightArm]->angularXDrive().positionSpring,
                    bot().armDrive.positionSpring);
    EXPECT_FLOAT_EQ(bot().joints[Part::Root]->angularXDrive().positionSpring,
                    bot().balanceDrive.positionSpring);

    Quaternion bent(0.3f, 0.1f, 0, 1);
    bot().joints[Part::UpperRightArm]->setTargetRotation(bent);
    bot().joints[Part::UpperLeftArm]->setTargetRotation(bent);
    bot().deactivateRagdoll();
    frames(3);  // the pose reset waits for a physics step
    EXPECT_FALSE(bot().poseResetPending);
    EXPECT_FLOAT_EQ(Quaternion::dot(bot().joints[Part::UpperRightArm]->targetRotation(),
                                    bot().restTargets[Part::UpperRightArm]),
                    Quaternion::dot(bot().restTargets[Part::UpperRightArm],
                                    bot().restTargets[Part::UpperRightArm]));
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperLeftArm]->targetRotation().x, bent.x);

    bot().setTriggersOn();
    EXPECT_EQ(bot().parts[Part::RightFoot]->layer, Layers::nameToLayer(layer_names::footBack));
    EXPECT_TRUE(bot().leftFistCollider->isTrigger());
    bot().setTriggersOff();
    EXPECT_EQ(bot().parts[Part::LeftFoot]->layer, Layers::nameToLayer(layer_names::fighter));
    EXPECT_FALSE(bot().leftFistCollider->isTrigger());

    Quaternion guard(bot().joint1x, bot().joint1y, bot().joint1z, bot().joint1j);
    bot().joints[Part::UpperRightArm]->setTargetRotation(Quaternion(0.74f, 0.04f, 0, 1));
    float start = angleTo(bot().joints[Part::UpperRightArm], guard);
    for (int i = 0; i < 20; ++i) {
        bot().limpSecondSetArms();
        frames(1);
    }
    EXPECT_LT(angleTo(bot().joints[Part::UpperRightArm], guard), start)
        << "the right arm goes toward the guard";
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperRightArm]->angularXDrive().positionSpring,
                    bot().limpDrive.positionSpring);
    EXPECT_FLOAT_EQ(bot().joints[Part::LowerRightArm]->angularXDrive().positionSpring,
                    bot().poseDrive.positionSpring);
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperLeftArm]->angularXDrive().positionSpring,
                    bot().limpDrive.positionSpring);
    bot().restoreSecondSetArms();
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperRightArm]->angularXDrive().positionSpring,
                    bot().armDrive.positionSpring);
    EXPECT_FLOAT_EQ(bot().joints[Part::UpperLeftArm]->angularXDrive().positionSpring,
                    bot().poseDrive.positionSpring);
}

// The prefab: named for the controller's look-ups, carried by the bot body alone, and it
// stands by itself on its restored drives.
TEST_F(BotBody, PrefabStandsAsTheBot) {
    frames(2);  // the handed-over player component has gone at the end of the first frame
    GameObject& root = bot().gameObject();
    EXPECT_EQ(root.name, object_names::botRoot);
    EXPECT_EQ(bot().parts[Part::Body]->name, object_names::botBody);
    EXPECT_EQ(root.getComponent<PlayerFighter>(), nullptr);
    EXPECT_EQ(engine.scene().findObjectsOfType<PlayerFighter>().size(), 1u) << "Red only";
    EXPECT_EQ(bot().controlSet, 2);
    ASSERT_EQ(bot().parts.items.size(), 13u);
    for (GameObject* p : bot().parts) EXPECT_NE(p, nullptr);

    float startHead = bot().parts[Part::Head]->transform().position().y, minHead = startHead;
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        Vector3 h = bot().parts[Part::Head]->transform().position();
        ASSERT_TRUE(h.isFinite());
        minHead = std::fmin(minHead, h.y);
    }
    EXPECT_GT(minHead, 0.85f * startHead);
}

}  // namespace rs::test
