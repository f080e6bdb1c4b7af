#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fighter/Part.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/JointDrive.hpp"

namespace rs {

class AudioSource;
class BodyJoint;
class Camera;
class Collider;
class GameObject;
class HandContact;
class Rigidbody;
class Transform;
class MatchController;

// The fields both fighters share (rig links, drive presets, walking state, sounds,
// settings). A plain copyable block, so a prefab can hand a built rig to another fighter
// component.
struct FighterBodyFields {
    // Links ------------------------------------------------------------------------
    rs::MatchController* match = nullptr;
    HandContact* GrabRight = nullptr;
    HandContact* GrabLeft = nullptr;

    // Control flags -------------------------------------------------------------------
    bool left1 = false, right1 = false, left2 = false, right2 = false;
    bool startBool = false;
    int32_t playerint = 0;
    bool useControls = true;
    bool canPunch = true;
    bool useStepPrediction = true;

    // Punch energy of control set 2 -----------------------------------------------------
    float targetPunchlimit2 = 10;
    float punchint2 = 0;
    bool punchlimitbool2 = false;

    // Arm pose and timing ------------------------------------------------------------------
    float slerpTime = 0;
    float armResetTime = 0;
    float joint1x = -0.62f, joint1y = 0.51f, joint1z = 0.02f, joint1j = 1;
    float joint2x = 1.31f, joint2y = 0.5f, joint2z = -0.5f, joint2j = 1;

    // Body rig: the thirteen parts, their bodies and joints, and two further torso
    // colliders that the trigger mode switches with them.
    PartTable<GameObject*> parts;
    PartTable<Rigidbody*> bodies;
    PartTable<BodyJoint*> joints;
    GameObject* chestCollider = nullptr;
    GameObject* bellyCollider = nullptr;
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

    // Each joint's target as the scene built it, captured at set-up.
    PartTable<Quaternion> restTargets;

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
    bool balanced = true;
    bool isRagdoll = false;
    bool ResetPose = false;
    bool isKeyDown = false;
    bool reachLeftAxisUsed = false, reachRightAxisUsed = false;
    float MouseYAxisArms = 0;
    std::string thisPlayerLayer = "Player_1";

    // Sounds.
    AudioSource* emptySource = nullptr;
    std::vector<AudioClipPtr> emptClips;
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
};

// What the player fighter and the bot fighter share: the thirteen-part rig and its tables,
// the drive presets, mass force, centre of mass, median collider, step prediction and leg
// cycle, knock-out, trigger mode and the move handlers of control set 2. The two fighters
// differ in their inputs and arms (PlayerFighter, BotFighter).
class FighterBody : public Component, public FighterBodyFields {
public:
    // Move handlers of control set 2 (flags only; the next frame's work acts on them).
    void left2PressDown();
    void left2PressUp();
    void right2PressDown();
    void right2PressUp();

    void MassForce();
    // The body joint and the left arm keep their drives: the fighter falls guarding.
    void ActivateRagdoll();
    void setTriggersOff();

protected:
    FighterBody() = default;

    void PlayerSetup();
    void moveImpulse(float sign);
    void StepPrediction();
    void Walking1();
    void Walking2();
    void placeMedianCollider();
    void CenterOfMass();
    // Restores the standing drives; the left arm only when restoreLeftArm.
    void restoreDrives(bool restoreLeftArm);
    // Rest targets back on the body and right arm, and the left arm when resetLeftArm.
    void resetPose(bool resetLeftArm);
    // Trigger mode on (the feet move to footLayer) or off.
    void setTriggerMode(bool trigger, const char* footLayer);
    void armsRestored();

    static Quaternion punchPoseUpper(bool left);
    static Quaternion punchPoseLower(bool left);
    Quaternion guardPoseUpper(bool left) const;
    Quaternion guardPoseLower(bool left) const;
    static void turnToward(BodyJoint* j, const Quaternion& pose, float f);
    static void applyDrive(BodyJoint* j, const JointDrive& d);

private:
    void walkingCycle(bool mirrored);
    void firstStepChoice(bool mirrored);
    struct Leg;
    static const Leg kRightLeg, kLeftLeg;
    void stepLeg(const Leg& leg, float dt);
    void raise(BodyJoint* j, float k);
    void footImpulse(Rigidbody* foot, float dt);
};

}  // namespace rs
