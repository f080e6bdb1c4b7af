#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fighter/FighterBody.hpp"
#include "platform/core/Routine.hpp"

namespace rs {

class AudioSource;
class BodyJoint;
class Camera;
class Collider;
class GameObject;
class HandContact;
class ParticleEmitter;
class Rigidbody;
class Transform;

// The player fighter: an active ragdoll of thirteen driven parts. Button flags (set by the
// press handlers) and keys become move impulses, joint targets and drive changes.
//
// At creation (awake) it finds the match controller and builds its rig tables and drive
// presets; it applies no preset until the first knock-out or recovery, so the joints keep
// the drives the scene gave them. Each frame: energy clamp, exhaustion check, refill,
// movement, punches and arm steps, step prediction, centre of mass. Each physics step:
// median collider, mass force, leg cycle, pending pose reset.
// Press handlers only set flags; their effect follows in the next frame's work.
class PlayerFighter : public FighterBody {
public:
    PlayerFighter();

    // Links ------------------------------------------------------------------------
    ParticleEmitter* stunEffect = nullptr;

    // Mode and control flags ---------------------------------------------------------
    bool inMainMenu = false;
    bool attackL1 = false, attackR1 = false, attackL2 = false, attackR2 = false;
    bool firstattackL1 = false, firstattackR1 = false, firstattackL2 = false, firstattackR2 = false;

    // Punch energy of control set 1 (set 2's is shared with the bot body) ------------------
    float punchEnergyLimit = 10;
    float punchEnergy = 0;
    bool punchExhausted = false;

    // Arm state per fist slot ---------------------------------------------------------------
    bool inPunchLeft1 = false, inPunchRight1 = false, inPunchLeft2 = false, inPunchRight2 = false;
    bool armLockL1 = false, armLockR1 = false, armLockL2 = false, armLockR2 = false;
    RoutineHandle left1Routine, right1Routine, left2Routine, right2Routine;
    bool isl1Cor = false, isr1Cor = false, isl2Cor = false, isr2Cor = false;
    bool inSound = false;

    // Input names: these defaults, or the player's own keys (KeyBindings) read at awake.
    std::string back1 = "z", forward1 = "c";
    std::string back2 = "left", forward2 = "right";
    std::string punchLeft1 = "s", punchRight1 = "w";
    std::string punchLeft2 = "s", punchRight2 = "w";

    int32_t swingClipIndex = 0;

    // Press handlers (set 2's move handlers are the body's) --------------------------------
    void attackL1PressDown();
    void attackL1PressUp();
    void attackR1PressDown();
    void attackR1PressUp();
    void attackL2PressDown();
    void attackL2PressUp();
    void attackR2PressDown();
    void attackR2PressUp();
    void left1PressDown();
    void left1PressUp();
    void right1PressDown();
    void right1PressUp();

    // Recovery, trigger mode, exhausted arms (knock-out and mass force are the body's).
    void deactivateRagdoll();
    void setTriggersOn();
    void limpArms();
    void restoreArms();
    void limpSecondSetArms();
    void restoreSecondSetArms();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    // One fist of one control set.
    enum Slot { L1, R1, L2, R2 };
    struct SlotRefs {
        BodyJoint* upper;
        BodyJoint* lower;
        bool& inPunch;
        bool& armLock;
        bool& finished;
        RoutineHandle& routine;
        float& energy;
        bool& exhausted;
        bool left;
    };
    SlotRefs slot(Slot s);

    void energyStep();
    void exhaust(bool set2);
    FighterCommand liveCommand();
    void moveInput(const FighterCommand& c);
    void punchStep();
    void punchSlot(Slot s, float dt);
    void releaseTests();
    void release(Slot s);
    void armReset(const FighterCommand& c);
    std::array<Slot, 2> ownSlots() const;
    void startSlot(Slot s);
    void punchImpulse(Slot s);
    void applyPoseReset();
    void armsToPunchThenLimp();
    bool keyHeld(const std::string& k) const;
    bool keyPressed(const std::string& k) const;
    float punchCost() const;

    Routine waitForArmL1();
    Routine waitForArmR1();
    Routine waitForArmL2();
    Routine waitForArmR2();
};

}  // namespace rs
