/*
 * Gathers a fighter's links, tuning values and running state in one component whose public fields
 * are the meeting point of its callers and its own steps. Button handlers write flags; update
 * reads them, then moves, punches and turns the arms; fixedUpdate carries the mass force and the
 * legs. awake has to come before both, because it resolves the keys and builds the rig tables. The
 * four fists are addressed alike: a Slot value selects the joints, flags and energy to work on
 * through SlotRefs.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/JointDrive.hpp"

namespace rs {

// Forward declarations are enough because the class stores only pointers to these types; a source
// that calls through one must include its header. No destructor is declared, so destroying the
// fighter deletes none of the pointed-to objects.
class AudioSource;
class BodyJoint;
class Camera;
class Collider;
class GameObject;
class HandContact;
class ImpactContact;
class ParticleEmitter;
class Rigidbody;
class Transform;
class gamecontrol;
class menuControl;

// The player fighter: an active ragdoll of thirteen driven parts. Button flags (set by the
// press handlers) and keys become move impulses, joint targets and drive changes.
//
// At creation (awake) it finds the match controller and builds its rig tables and drive
// presets; it applies no preset until the first knock-out or recovery, so the joints keep
// the drives the scene gave them. Each frame: energy clamp, exhaustion check, refill,
// movement, punches and arm steps, step prediction, centre of mass. Each physics step:
// median collider, mass force, leg cycle, pending pose reset.
// Press handlers only set flags; their effect follows in the next frame's work.
class BrukoController : public Component {
public:
    BrukoController();

    // Links ------------------------------------------------------------------------
    rs::gamecontrol* gamecontrol = nullptr;
    // Written with rs:: because the member has the type's own name and hides it inside the class.
    // awake looks it up only when menubool is set, so expect null otherwise.
    rs::menuControl* menuControl = nullptr;
    ImpactContact* bodyimpact = nullptr;
    ImpactContact* headimpact = nullptr;
    ParticleEmitter* StunParticle = nullptr;
    HandContact* GrabRight = nullptr;
    HandContact* GrabLeft = nullptr;

    // Mode and control flags ---------------------------------------------------------
    bool menubool = false;
    bool attackL1 = false, attackR1 = false, attackL2 = false, attackR2 = false;
    // Latches for a new press. A press-down sets both the held flag and its latch, a press-up
    // clears only the held flag, so a tap that starts and ends between two updates still leaves a
    // punch pending.
    bool firstattackL1 = false, firstattackR1 = false, firstattackL2 = false, firstattackR2 = false;
    // Held state without a latch: a move pressed and released between two updates leaves nothing
    // to read.
    bool left1 = false, right1 = false, left2 = false, right2 = false;
    // Gate for moves, punches, arm steps and the median collider. The press handlers ignore it, so
    // a button held while it is false acts once it turns true.
    bool startBool = false;
    int32_t playerint = 0;
    // False stops the punch step and leaves a pending pose reset waiting; update itself does not
    // test it for moves or armReset.
    bool useControls = true;
    bool canPunch = true;
    bool useStepPrediction = true;

    // Punch energy -----------------------------------------------------------------------
    float targetPunchlimit = 10;
    float punchint = 0;
    bool punchlimitbool = false;
    float targetPunchlimit2 = 10;
    float punchint2 = 0;
    bool punchlimitbool2 = false;

    // Arm pose and timing ------------------------------------------------------------------
    float slerpTime = 0;
    float armResetTime = 0;
    // Components of the guard pose for the upper arm (joint1) and lower arm (joint2), with j in
    // the place of w. FighterBody uses such values as written for the right arm and negates x and
    // z for the left, so one edit changes both arms.
    float joint1x = -0.62f, joint1y = 0.51f, joint1z = 0.02f, joint1j = 1;
    float joint2x = 1.31f, joint2y = 0.5f, joint2z = -0.5f, joint2j = 1;
    bool inPunchLeft1 = false, inPunchRight1 = false, inPunchLeft2 = false, inPunchRight2 = false;
    bool armLockL1 = false, armLockR1 = false, armLockL2 = false, armLockR2 = false;
    RoutineHandle left1Routine, right1Routine, left2Routine, right2Routine;
    bool isl1Cor = false, isr1Cor = false, isl2Cor = false, isr2Cor = false;
    bool inSound = false;

    // Body rig -------------------------------------------------------------------------------
    GameObject* Root = nullptr;
    GameObject* Body = nullptr;
    GameObject* Head = nullptr;
    GameObject* UpperRightArm = nullptr;
    GameObject* LowerRightArm = nullptr;
    GameObject* UpperLeftArm = nullptr;
    GameObject* LowerLeftArm = nullptr;
    GameObject* UpperRightLeg = nullptr;
    GameObject* LowerRightLeg = nullptr;
    GameObject* UpperLeftLeg = nullptr;
    GameObject* LowerLeftLeg = nullptr;
    GameObject* RightFoot = nullptr;
    GameObject* LeftFoot = nullptr;
    GameObject* body_2 = nullptr;
    GameObject* body_4 = nullptr;
    std::vector<GameObject*> Bruko_Parts;
    Rigidbody *rigid0 = nullptr, *rigid1 = nullptr, *rigid2 = nullptr, *rigid3 = nullptr,
              *rigid4 = nullptr, *rigid5 = nullptr, *rigid6 = nullptr, *rigid7 = nullptr,
              *rigid8 = nullptr, *rigid9 = nullptr, *rigid10 = nullptr, *rigid11 = nullptr,
              *rigid12 = nullptr;
    Rigidbody* bodyRigid = nullptr;
    Rigidbody* headRigid = nullptr;
    BodyJoint *joint0 = nullptr, *joint1 = nullptr, *joint2 = nullptr, *joint3 = nullptr,
              *joint4 = nullptr, *joint5 = nullptr, *joint6 = nullptr, *joint7 = nullptr,
              *joint8 = nullptr, *joint9 = nullptr, *joint10 = nullptr, *joint11 = nullptr,
              *joint12 = nullptr;
    Rigidbody* RightHand = nullptr;
    Rigidbody* LeftHand = nullptr;
    Collider* RightHandCol = nullptr;
    Collider* LeftHandCol = nullptr;
    Transform* COMP = nullptr;
    Transform* plColider = nullptr;
    Vector3 medianPos;
    Vector3 CenterOfMassPoint;
    Transform* forceTransform = nullptr;
    float force = 0;
    float massforce = 0;

    // Rest targets captured at set-up.
    Quaternion BodyTarget, HeadTarget, UpperRightArmTarget, LowerRightArmTarget, UpperLeftArmTarget,
        LowerLeftArmTarget, UpperRightLegTarget, LowerRightLegTarget, UpperLeftLegTarget,
        LowerLeftLegTarget;

    // Drive presets.
    JointDrive BalanceOn, PoseOn, ArmPoseoff, CoreStiffness, ReachStiffness, DriveOff;

    // Strength and walking settings -----------------------------------------------------
    float balanceStrength = 5000;
    float coreStrength = 1500;
    float limbStrength = 500;
    float armStrength = 500;
    float armReachStiffness = 2000;
    float StepDuration = 0.2f;
    float StepHeight = 1.7f;
    float FeetMountForce = 25;
    float punchForce = 15;
    float Step_R_timer = 0, Step_L_timer = 0;
    bool StepRight = false, StepLeft = false, WalkForward = false, WalkBackward = false;
    bool Alert_Leg_Right = false, Alert_Leg_Left = false;
    // Read by update before step prediction, along with useStepPrediction. Knock-out and recovery
    // flip it and isRagdoll in opposite directions, so keep the two in step.
    bool balanced = true;
    bool isRagdoll = false;
    bool ResetPose = false;
    bool isKeyDown = false;
    bool reachLeftAxisUsed = false, reachRightAxisUsed = false;
    float MouseYAxisArms = 0;

    // Input names.
    std::string back1 = "z", forward1 = "c";
    // Names go straight to the input lookup on each poll, so a new string counts from the next
    // poll on.
    std::string back2 = "left", forward2 = "right";
    std::string punchLeft1 = "s", punchRight1 = "w";
    std::string punchLeft2 = "s", punchRight2 = "w";
    std::string forwardBackward = "Vertical", leftRight = "Horizontal";
    std::string reachLeft = "Fire1", reachRight = "Fire2";
    std::string thisPlayerLayer = "Player_1";

    // Sounds.
    AudioSource* emptySource = nullptr;
    std::vector<AudioClipPtr> emptClips;
    int32_t randSoundint = 0;
    AudioSource* energySource = nullptr;
    AudioClipPtr energyLow, energyOk;
    AudioSource* SoundSource = nullptr;
    std::vector<AudioClipPtr> Hits;
    std::vector<AudioClipPtr> Impacts;
    AudioSource* moveSource = nullptr;
    std::vector<AudioClipPtr> moveClips;

    // Inert settings.
    bool forwardIsCameraDirection = true;
    bool autoGetUpWhenPossible = true;
    float balanceHeight = 2.5f;
    float reachSensitivity = 25;
    bool canBeKnockoutByImpact = true;
    float requiredForceToBeKO = 20;
    float ImpactForce = 10;
    bool editorDebugMode = false;
    float bloodAmount = 0, dismembermentThreshold = 0, musicVolume = 0, charactersMass = 0;
    float timer = 0, MouseXAxisArms = 0, MouseYAxisBody = 0;
    bool GettingUp = false, moveAxisUsed = false, punchingRight = false, punchingLeft = false;
    Vector3 Direction;
    Camera* cam = nullptr;

    // Press handlers ---------------------------------------------------------------------
    void attackL1PressDown();
    // The handlers put no time limit on a press: a press-down without its press-up leaves the held
    // flag set, so callers must send both, even when a button vanishes mid-press.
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
    void left2PressDown();
    void left2PressUp();
    void right2PressDown();
    void right2PressUp();

    // Knock-out, recovery, trigger mode, mass force, exhausted arms.
    void ActivateRagdoll();
    // Restores the standing drives at once but only queues the pose reset, which waits for a
    // physics step with useControls set.
    void DeactivateRagdoll();
    void setTriggersOn();
    void setTriggersOff();
    void MassForce();
    void armdeactiveragdoll();
    void armactiveragdoll();
    void armdeactiveragdoll2();
    void armactiveragdoll2();

    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    // One fist of one control set.
    enum Slot { L1, R1, L2, R2 };
    // The references alias the fighter's own fields, so a write through the bundle changes the
    // fighter, while upper and lower are pointer copies taken when the bundle is made. References
    // also make the struct non-assignable: ask slot() for another fist instead of reusing a
    // bundle, and do not keep one longer than the fighter lives.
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
    static Quaternion punchPoseUpper(bool left);
    static Quaternion punchPoseLower(bool left);
    Quaternion guardPoseUpper(bool left) const;
    Quaternion guardPoseLower(bool left) const;

    void PlayerSetup();
    void energyStep();
    void exhaust(bool set2);
    void moveInput();
    void moveImpulse(float sign);
    void PlayerPunch();
    void punchSlot(Slot s, float dt);
    void releaseTests();
    void release(Slot s);
    void armReset();
    void startSlot(Slot s);
    // newPress is the latch, taken by reference so that it can be used up here. The press-up
    // handlers leave it set, so if nothing cleared it one press would punch again on later frames.
    void punchImpulse(Slot s, bool& newPress);
    void armStartsPlayer1Single();
    void armStartsPlayer1Double();
    void armStartsPlayer2();
    void StepPrediction();
    void Walking1();
    void Walking2();
    void walkingCycle(bool mirrored);
    void firstStepChoice(bool mirrored);
    void stepRightLeg(float dt);
    void stepLeftLeg(float dt);
    void raise(BodyJoint* j, float k);
    void footImpulse(Rigidbody* foot, float dt);
    void placeMedianCollider();
    void ResetPlayerPose();
    void CenterOfMass();
    void armsToPunchThenLimp();
    void armsRestored();
    void setPartTriggers(bool trigger);
    bool keyHeld(const std::string& k) const;
    bool keyPressed(const std::string& k) const;
    float punchCost() const;

    Routine waitForArmL1();
    Routine waitForArmR1();
    Routine waitForArmL2();
    Routine waitForArmR2();
};

}  // namespace rs
