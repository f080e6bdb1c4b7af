/*
 * Turns frame and physics ticks into the fighter's steps, and button events into flags those steps
 * read later. awake resolves links and key names before the rig set-up, so the first update
 * already polls the player's own keys. startBool holds back moves, punches and arm steps, while
 * energy, balance and the leg cycle run without it.
 */
#include "fighter/BrukoController.hpp"

#include "fighter/KeyBindings.hpp"
#include "frontend/menuControl.hpp"
#include "match/gamecontrol.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

BrukoController::BrukoController() = default;

void BrukoController::awake() {
    gamecontrol = scene().findObjectOfType<rs::gamecontrol>();
    if (menubool) menuControl = scene().findObjectOfType<rs::menuControl>();
    // The player's remapped keys (the defaults are the names above).
    if (engine().hasPrefs()) KeyBindings::read(prefs()).apply(*this);
    PlayerSetup();
}

void BrukoController::update() {
    // Comes first and outside the startBool test: energy is settled before this frame's punches
    // and goes on being stepped while the fight is held back.
    energyStep();
    if (startBool) moveInput();
    if (startBool) {
        if (useControls && canPunch) PlayerPunch();
        armReset();
    }
    if (balanced && useStepPrediction) StepPrediction();
    CenterOfMass();
}

void BrukoController::fixedUpdate() {
    if (startBool) placeMedianCollider();
    MassForce();
    // Any other playerint, the default 0 included, runs no leg cycle.
    if (playerint == 1)
        Walking1();
    else if (playerint == 2)
        Walking2();
    if (useControls) ResetPlayerPose();
}

bool BrukoController::keyHeld(const std::string& k) const {
    return input().getKey(k);
}

bool BrukoController::keyPressed(const std::string& k) const {
    // True for the press itself, where keyHeld stays true as long as the key is down.
    return input().getKeyDown(k);
}

// Press handlers: flags only (set 2's move handlers are the body's). A press-up never clears a
// pending new press.
void BrukoController::attackL1PressDown() {
    firstattackL1 = attackL1 = true;
}
void BrukoController::attackL1PressUp() {
    attackL1 = false;
}
void BrukoController::attackR1PressDown() {
    firstattackR1 = attackR1 = true;
}
void BrukoController::attackR1PressUp() {
    attackR1 = false;
}
void BrukoController::attackL2PressDown() {
    firstattackL2 = attackL2 = true;
}
void BrukoController::attackL2PressUp() {
    attackL2 = false;
}
void BrukoController::attackR2PressDown() {
    firstattackR2 = attackR2 = true;
}
void BrukoController::attackR2PressUp() {
    attackR2 = false;
}
void BrukoController::left1PressDown() {
    left1 = true;
}
void BrukoController::left1PressUp() {
    left1 = false;
}
void BrukoController::right1PressDown() {
    right1 = true;
}
void BrukoController::right1PressUp() {
    right1 = false;
}
}  // namespace rs
