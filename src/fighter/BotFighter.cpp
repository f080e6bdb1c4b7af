#include "fighter/BotFighter.hpp"

#include "fighter/MatchLink.hpp"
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
    match = scene().findObjectOfType<MatchLink>();
    setUpRig();
    deactivateRagdoll();
}

// No step waits for fighting: the driver's presses act from creation on.
void BotFighter::update() {
    energyStep();
    FighterCommand command = tapped(liveCommand());
    moveInput(command);
    if (useControls && canPunch) punchStep(command);
    armReset(command);
    if (balanced && useStepPrediction) predictSteps();
    updateCentreOfMass();
}

void BotFighter::fixedUpdate() {
    if (fighting) placeMedianCollider();
    applyMassForce();
    if (controlSet == 1)
        legCycle();
    else if (controlSet == 2)
        mirroredLegCycle();
    if (useControls) applyPoseReset();
}

// Exhaustion starts only when the energy stands exactly on the limit; the refill runs
// whatever canPunch says.
void BotFighter::energyStep() {
    if (secondSetPunchEnergy <= 0) secondSetPunchEnergy = 0;
    if (secondSetPunchEnergy == secondSetPunchEnergyLimit) {
        secondSetExhausted = true;
        if (energySource) {
            energySource->clip = energyLow;
            energySource->play();
        }
        if (match) match->raiseExhaustion(EnergyBar::Bot);
        if (stunEffect) stunEffect->play();
    }
    if (secondSetPunchEnergy < 99) secondSetPunchEnergy += 1;
}

// One impulse per held flag and frame; both may fire in one frame. While time stands
// still no physics step spends them: they would pile up in the body's velocity and fling
// the bot across the ring on resume.
void BotFighter::moveInput(const FighterCommand& c) {
    if (time().timeScale == 0) return;
    if (c.stepBack) moveImpulse(-1);
    if (c.stepForward) moveImpulse(1);
}

// The driver's presses as a command; a press waits for the next frame and is used up here.
FighterCommand BotFighter::liveCommand() {
    FighterCommand c;
    c.stepBack = right2;
    c.stepForward = left2;
    c.leftFist = leftFistHeld;
    c.rightFist = rightFistHeld;
    c.leftFistPressed = leftFistPressed;
    c.rightFistPressed = rightFistPressed;
    leftFistPressed = rightFistPressed = false;
    return c;
}

void BotFighter::punchStep(const FighterCommand& c) {
    float dt = time().deltaTime;
    punchArm(false, dt);
    punchArm(true, dt);
    if (controlSet != 2) return;
    // A release drops every waiting arm lock, the other arm's included.
    if (!c.leftFist && leftInPunch) {
        stopAllRoutines();
        startRoutine(waitForArmL());
        leftInPunch = false;
    }
    if (!c.rightFist && rightInPunch) {
        stopAllRoutines();
        startRoutine(waitForArmR());
        rightInPunch = false;
    }
}

// The cost and the swing sound come in every frame of a punch.
void BotFighter::punchArm(bool left, float dt) {
    if (!(left ? leftInPunch : rightInPunch) || (left ? leftArmLocked : rightArmLocked)) return;
    turnToward(left ? joints[Part::UpperLeftArm] : joints[Part::UpperRightArm],
               punchPoseUpper(left), dt * slerpTime);
    turnToward(left ? joints[Part::LowerLeftArm] : joints[Part::LowerRightArm],
               punchPoseLower(left), dt * slerpTime);
    if (secondSetExhausted) return;
    secondSetPunchEnergy -= 4;
    // An empty clip list swings silently.
    if (swingSource && !swingClips.empty()) {
        int i = random().range(0, static_cast<int>(swingClips.size()));
        swingSource->clip = swingClips[static_cast<size_t>(i)];
        swingSource->play();
    }
}

void BotFighter::armReset(const FighterCommand& c) {
    float dt = time().deltaTime;
    if (!rightInPunch && rightArmLocked) {
        turnToward(joints[Part::UpperRightArm], guardPoseUpper(false), dt * slerpTime * 0.2f);
        turnToward(joints[Part::LowerRightArm], guardPoseLower(false), dt * slerpTime * 0.2f);
    }
    // The left arm comes back at half the right arm's speed.
    if (!leftInPunch && leftArmLocked) {
        turnToward(joints[Part::UpperLeftArm], guardPoseUpper(true), dt * slerpTime * 0.1f);
        turnToward(joints[Part::LowerLeftArm], guardPoseLower(true), dt * slerpTime * 0.1f);
    }
    if (controlSet != 2) return;
    if (c.leftFist) {
        leftArmLocked = false;
        leftInPunch = true;
    }
    if (c.rightFist) {
        rightArmLocked = false;
        rightInPunch = true;
    }
    // No energy test: an exhausted bot still throws its fists.
    GameObject* root = parts[Part::Root];
    if (c.leftFistPressed && leftFistBody && root)
        leftFistBody->addForce(root->transform().forward() * punchForce, ForceMode::VelocityChange);
    if (c.rightFistPressed && rightFistBody && root)
        rightFistBody->addForce(root->transform().forward() * punchForce,
                                ForceMode::VelocityChange);
}

// Real time: neither the game speed nor the pause stretches the lock delay.
Routine BotFighter::waitForArmR() {
    co_await waitRealSeconds(armResetTime);
    rightArmLocked = true;
}
Routine BotFighter::waitForArmL() {
    co_await waitRealSeconds(armResetTime);
    leftArmLocked = true;
}

void BotFighter::attackL2PressDown() {
    leftFistPressed = leftFistHeld = true;
}
void BotFighter::attackL2PressUp() {
    leftFistHeld = false;
}
void BotFighter::attackR2PressDown() {
    rightFistPressed = rightFistHeld = true;
}
void BotFighter::attackR2PressUp() {
    rightFistHeld = false;
}

// As the player fighter's, except that the left arm keeps its drives.
void BotFighter::deactivateRagdoll() {
    restoreDrives(false);
}

// Only the body and the right arm get their rest targets back.
void BotFighter::applyPoseReset() {
    resetPose(false);
}

void BotFighter::setTriggersOn() {
    setTriggerMode(true, "FootBack");
}

void BotFighter::limpSecondSetArms() {
    float f = time().deltaTime * slerpTime;
    turnToward(joints[Part::UpperLeftArm], punchPoseUpper(true), f);
    turnToward(joints[Part::LowerLeftArm], punchPoseLower(true), f);
    turnToward(joints[Part::UpperRightArm], guardPoseUpper(false), f * 0.2f);
    turnToward(joints[Part::LowerRightArm], guardPoseLower(false), f * 0.2f);
    applyDrive(joints[Part::UpperRightArm], limpDrive);
    applyDrive(joints[Part::LowerRightArm], poseDrive);
    applyDrive(joints[Part::UpperLeftArm], limpDrive);
    applyDrive(joints[Part::LowerLeftArm], poseDrive);
}

void BotFighter::restoreSecondSetArms() {
    armsRestored();
}

}  // namespace rs
