#include "fighter/BotFighter.hpp"

#include "match/MatchController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Random.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

BotFighter::BotFighter() = default;

// The set-up applies no preset; the bot starts on the restored drives.
void BotFighter::awake() {
    match = scene().findObjectOfType<rs::MatchController>();
    PlayerSetup();
    DeactivateRagdoll();
}

// No step waits for startBool: the driver's presses act from creation on.
void BotFighter::update() {
    energyStep();
    moveInput();
    if (useControls && canPunch) PlayerPunch();
    armReset();
    if (balanced && useStepPrediction) StepPrediction();
    CenterOfMass();
}

void BotFighter::fixedUpdate() {
    if (startBool) placeMedianCollider();
    MassForce();
    if (playerint == 1)
        Walking1();
    else if (playerint == 2)
        Walking2();
    if (useControls) ResetPlayerPose();
}

// Exhaustion starts only when the energy stands exactly on the limit; the refill runs
// whatever canPunch says.
void BotFighter::energyStep() {
    if (punchint2 <= 0) punchint2 = 0;
    if (punchint2 == targetPunchlimit2) {
        punchlimitbool2 = true;
        if (energySource) {
            energySource->clip = energyLow;
            energySource->play();
        }
        if (match) match->botExhausted = true;
        if (stunparticle) stunparticle->play();
    }
    if (punchint2 < 99) punchint2 += 1;
}

// One impulse per held flag and frame; both may fire in one frame. While time stands
// still no physics step spends them: they would pile up in the body's velocity and fling
// the bot across the ring on resume.
void BotFighter::moveInput() {
    if (time().timeScale == 0) return;
    if (right2) moveImpulse(-1);
    if (left2) moveImpulse(1);
}

void BotFighter::PlayerPunch() {
    float dt = time().deltaTime;
    punchArm(false, dt);
    punchArm(true, dt);
    if (playerint != 2) return;
    // A release drops every waiting arm lock, the other arm's included.
    if (!attackl2 && inPunchL) {
        stopAllRoutines();
        startRoutine(waitForArmL());
        inPunchL = false;
    }
    if (!attackr2 && inPunchR) {
        stopAllRoutines();
        startRoutine(waitForArmR());
        inPunchR = false;
    }
}

// The cost and the swing sound come in every frame of a punch.
void BotFighter::punchArm(bool left, float dt) {
    if (!(left ? inPunchL : inPunchR) || (left ? armLockL : armLockR)) return;
    turnToward(left ? joints[Part::UpperLeftArm] : joints[Part::UpperRightArm],
               punchPoseUpper(left), dt * slerpTime);
    turnToward(left ? joints[Part::LowerLeftArm] : joints[Part::LowerRightArm],
               punchPoseLower(left), dt * slerpTime);
    if (punchlimitbool2) return;
    punchint2 -= 4;
    // An empty clip list swings silently.
    if (emptySource && !emptClips.empty()) {
        int i = random().range(0, static_cast<int>(emptClips.size()));
        emptySource->clip = emptClips[static_cast<size_t>(i)];
        emptySource->play();
    }
}

void BotFighter::armReset() {
    float dt = time().deltaTime;
    if (!inPunchR && armLockR) {
        turnToward(joints[Part::UpperRightArm], guardPoseUpper(false), dt * slerpTime * 0.2f);
        turnToward(joints[Part::LowerRightArm], guardPoseLower(false), dt * slerpTime * 0.2f);
    }
    // The left arm comes back at half the right arm's speed.
    if (!inPunchL && armLockL) {
        turnToward(joints[Part::UpperLeftArm], guardPoseUpper(true), dt * slerpTime * 0.1f);
        turnToward(joints[Part::LowerLeftArm], guardPoseLower(true), dt * slerpTime * 0.1f);
    }
    if (playerint != 2) return;
    if (attackl2) {
        armLockL = false;
        inPunchL = true;
    }
    if (attackr2) {
        armLockR = false;
        inPunchR = true;
    }
    // No energy test: an exhausted bot still throws its fists.
    GameObject* root = parts[Part::Root];
    if (firstattackl2) {
        if (LeftHand && root)
            LeftHand->addForce(root->transform().forward() * punchForce, ForceMode::VelocityChange);
        firstattackl2 = false;
    }
    if (firstattackr2) {
        if (RightHand && root)
            RightHand->addForce(root->transform().forward() * punchForce,
                                ForceMode::VelocityChange);
        firstattackr2 = false;
    }
}

// Real time: neither the game speed nor the pause stretches the lock delay.
Routine BotFighter::waitForArmR() {
    co_await waitRealSeconds(armResetTime);
    armLockR = true;
}
Routine BotFighter::waitForArmL() {
    co_await waitRealSeconds(armResetTime);
    armLockL = true;
}

void BotFighter::attackL2PressDown() {
    firstattackl2 = attackl2 = true;
}
void BotFighter::attackL2PressUp() {
    attackl2 = false;
}
void BotFighter::attackR2PressDown() {
    firstattackr2 = attackr2 = true;
}
void BotFighter::attackR2PressUp() {
    attackr2 = false;
}

// As the player fighter's, except that the left arm keeps its drives.
void BotFighter::DeactivateRagdoll() {
    restoreDrives(false);
}

// Only the body and the right arm get their rest targets back.
void BotFighter::ResetPlayerPose() {
    resetPose(false);
}

void BotFighter::setTriggersOn() {
    setTriggerMode(true, "FootBack");
}

void BotFighter::armdeactiveragdoll2() {
    float f = time().deltaTime * slerpTime;
    turnToward(joints[Part::UpperLeftArm], punchPoseUpper(true), f);
    turnToward(joints[Part::LowerLeftArm], punchPoseLower(true), f);
    turnToward(joints[Part::UpperRightArm], guardPoseUpper(false), f * 0.2f);
    turnToward(joints[Part::LowerRightArm], guardPoseLower(false), f * 0.2f);
    applyDrive(joints[Part::UpperRightArm], DriveOff);
    applyDrive(joints[Part::LowerRightArm], PoseOn);
    applyDrive(joints[Part::UpperLeftArm], DriveOff);
    applyDrive(joints[Part::LowerLeftArm], PoseOn);
}

void BotFighter::armactiveragdoll2() {
    armsRestored();
}

}  // namespace rs
