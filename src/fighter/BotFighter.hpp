#pragma once
#include "fighter/FighterBody.hpp"
#include "platform/core/Routine.hpp"

namespace rs {

class ParticleEmitter;

// The bot fighter: the player fighter's body (rig, balance, walking, knock-out) driven only
// through the press handlers of control set 2, which the bot driver calls. Always Blue
// (controlSet 2). Each arm has one in-punch and one lock flag; both arms spend
// secondSetPunchEnergy.
//
// Unlike the player fighter, its movement, punch and arm steps run every frame from
// creation on, whatever fighting says: a move or fist still held when a round ends goes
// on acting; only while time stands still (a pause) do the moves push nothing. Its arm
// locks wait in real time. At creation it finds the match controller,
// builds its tables and restores its standing drives.
class BotFighter : public FighterBody {
public:
    BotFighter();

    ParticleEmitter* stunEffect = nullptr;

    // Fist buttons held / newly pressed (the new press is used up by the punch impulse).
    bool leftFistHeld = false, rightFistHeld = false;
    bool leftFistPressed = false, rightFistPressed = false;
    // Per-arm punch state: in a punch; locked back to the guard while not punching.
    bool leftInPunch = false, rightInPunch = false;
    bool leftArmLocked = false, rightArmLocked = false;

    void attackL2PressDown();
    void attackL2PressUp();
    void attackR2PressDown();
    void attackR2PressUp();

    // Standing drives back (the left arm keeps its own); a pose reset follows next step.
    void deactivateRagdoll();
    // Trigger mode: the body's colliders become triggers and the feet go to "FootBack".
    void setTriggersOn();
    // Exhausted arms: left toward the punch pose, right toward the guard, both limp above
    // the elbow. Called each frame of the recovery.
    void limpSecondSetArms();
    void restoreSecondSetArms();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void energyStep();
    FighterCommand liveCommand();
    void moveInput(const FighterCommand& c);
    void punchStep(const FighterCommand& c);
    void punchArm(bool left, float dt);
    void armReset(const FighterCommand& c);
    void applyPoseReset();

    Routine waitForArmR();
    Routine waitForArmL();
};

}  // namespace rs
