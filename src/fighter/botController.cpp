/*
 * Sets the bot body up at creation and turns punch presses into flags. awake looks up the match
 * controller, runs the set-up and then restores the drives; the two arm routines each raise an arm
 * lock after armResetTime.
 */
#include "fighter/botController.hpp"

#include "match/gamecontrol.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

botController::botController() = default;

void botController::awake() {
    // The member hides the class of the same name here, so the type needs its rs:: prefix.
    gamecontrol = scene().findObjectOfType<rs::gamecontrol>();
    PlayerSetup();
    DeactivateRagdoll();
}

void botController::update() {}

void botController::fixedUpdate() {}

void botController::attackL2PressDown() {
    // Release clears only attackl2, so firstattackl2 stays raised after a short tap.
    firstattackl2 = attackl2 = true;
}
void botController::attackL2PressUp() {
    attackl2 = false;
}
void botController::attackR2PressDown() {
    firstattackr2 = attackr2 = true;
}
void botController::attackR2PressUp() {
    attackr2 = false;
}

void botController::DeactivateRagdoll() {
    restoreDrives(false);
}
void botController::setTriggersOn() {
    setTriggerMode(true, "FootBack");
}
void botController::armdeactiveragdoll2() {}
void botController::armactiveragdoll2() {}
void botController::energyStep() {}
void botController::moveInput() {}
void botController::PlayerPunch() {}
void botController::punchArm(bool, float) {}
void botController::armReset() {}
void botController::ResetPlayerPose() {}

Routine botController::waitForArmR() {
    co_await waitRealSeconds(armResetTime);
    armLockR = true;
}
Routine botController::waitForArmL() {
    co_await waitRealSeconds(armResetTime);
    armLockL = true;
}

}  // namespace rs
