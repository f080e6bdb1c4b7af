/*
 * Runs one fighter's frame: input and prediction in update, forces and legs in fixedUpdate. The
 * two halves meet in shared flags, as the walking flags set by predictSteps steer the leg cycle in
 * later physics steps. The press handlers also only set flags, so they may be called at any point
 * between frames.
 */
#include "fighter/PlayerFighter.hpp"

#include "fighter/KeyBindings.hpp"
#include "fighter/MatchLink.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

PlayerFighter::PlayerFighter() = default;

void PlayerFighter::awake() {
    match = scene().findObjectOfType<MatchLink>();
    // The player's remapped keys (the defaults are the names above).
    if (engine().hasPrefs()) KeyBindings::read(prefs()).apply(*this);
    setUpRig();
}

void PlayerFighter::update() {
    energyStep();
    if (fighting) {
        // The tap sees the command before anything acts on it, so movement and arm reset both work
        // from what it returns. Outside a fight it is not consulted.
        FighterCommand command = tapped(liveCommand());
        moveInput(command);
        if (useControls && canPunch) punchStep();
        armReset(command);
    }
    // Prediction also runs outside a fight, so a fighter whose head is beyond both feet still
    // steps to catch itself.
    if (balanced && useStepPrediction) predictSteps();
    updateCentreOfMass();
}

void PlayerFighter::fixedUpdate() {
    if (fighting) placeMedianCollider();
    applyMassForce();
    if (controlSet == 1)
        legCycle();
    else if (controlSet == 2)
        mirroredLegCycle();
    if (useControls) applyPoseReset();
}

bool PlayerFighter::keyHeld(const std::string& k) const {
    return input().getKey(k);
}

bool PlayerFighter::keyPressed(const std::string& k) const {
    return input().getKeyDown(k);
}

// Press handlers: flags only (set 2's move handlers are the body's). A press-up never clears a
// pending new press.
void PlayerFighter::attackL1PressDown() {
    // A press and release between two updates leaves attackL1 false but firstattackL1 true, so a
    // quick tap is not lost.
    firstattackL1 = attackL1 = true;
}
void PlayerFighter::attackL1PressUp() {
    attackL1 = false;
}
void PlayerFighter::attackR1PressDown() {
    firstattackR1 = attackR1 = true;
}
void PlayerFighter::attackR1PressUp() {
    attackR1 = false;
}
void PlayerFighter::attackL2PressDown() {
    firstattackL2 = attackL2 = true;
}
void PlayerFighter::attackL2PressUp() {
    attackL2 = false;
}
void PlayerFighter::attackR2PressDown() {
    firstattackR2 = attackR2 = true;
}
void PlayerFighter::attackR2PressUp() {
    attackR2 = false;
}
void PlayerFighter::left1PressDown() {
    left1 = true;
}
void PlayerFighter::left1PressUp() {
    left1 = false;
}
void PlayerFighter::right1PressDown() {
    right1 = true;
}
void PlayerFighter::right1PressUp() {
    right1 = false;
}
}  // namespace rs
