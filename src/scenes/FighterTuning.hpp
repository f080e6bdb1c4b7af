#pragma once
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class Scene;

// Everything the fighter prefab sets: sizes, masses, joint frames and limits, the initial
// drives and the fighter's scene-given values. Sizes are about 2.5x a person (the fight's
// distances: in reach below 4 between the body objects).
//
// The rig is built facing +z in its own frame (+x its right) and then turned to face the
// opponent along the world x axis.
struct FighterTuning {
    // Masses.
    float rootMass = 8, bodyMass = 8, headMass = 2;
    float upperArmMass = 1.5f, lowerArmMass = 1.5f;
    float upperLegMass = 6, lowerLegMass = 5, footMass = 3;

    // Sizes (heights from the floor; the feet stand on y = 0).
    Vector3 footSize{0.5f, 0.3f, 0.95f};
    float footForward = 0.15f;
    float legSpacing = 0.42f;   // hip and foot offset from the middle
    float stanceStride = 0.5f;  // the left foot this far forward, the right one back
    float lowerLegLength = 1.05f, lowerLegRadius = 0.22f;
    float upperLegLength = 1.05f, upperLegRadius = 0.26f;
    Vector3 rootSize{1.1f, 0.5f, 0.65f};
    Vector3 bodySize{1.3f, 1.2f, 0.7f};
    float headRadius = 0.42f, neckGap = 0.05f;
    float shoulderSpacing = 0.82f, shoulderDrop = 0.15f;  // below the top of the body
    float upperArmLength = 1.25f, upperArmRadius = 0.17f;
    float lowerArmLength = 1.4f, lowerArmRadius = 0.15f;
    float fistRadius = 0.3f;

    // Right arm frames in the rig's frame (the left arm mirrors them). Chosen so the
    // game's guard quaternions put the elbow low in front and the fist before the face,
    // and the punch quaternions put the arm straight out at the opponent's head height.
    // Rest directions are where the arm points when built (shoulder to elbow, elbow to
    // fist); the frames are the joints' (x, y, z) axes as rotations.
    Vector3 upperArmRestDir{-0.3639f, 0.2300f, 0.9026f};
    Quaternion upperArmFrame{-0.6064f, -0.2629f, 0.5295f, -0.5318f};
    Vector3 lowerArmRestDir{-0.0530f, 0.1464f, 0.9878f};
    Quaternion lowerArmFrame{0.1110f, 0.7235f, -0.6681f, -0.1333f};

    // Limits (degrees) about the joint axes. Legs swing about -x of the rig, so a positive
    // x target lifts the upper leg forward and a negative one bends the knee backward.
    float hipLowTwist = -30, hipHighTwist = 80, hipSwing1 = 35, hipSwing2 = 45;
    float kneeLowTwist = -100, kneeHighTwist = 5, kneeSwing = 10;
    float footLowTwist = -40, footHighTwist = 40, footSwing = 20;
    float waistTwist = 35, waistSwing = 35;
    float neckTwist = 40, neckSwing = 40;

    // How far (metres) the root may stray across the fight line, and how long the arms
    // take to rise from the built rest pose to the guard when the fighter appears.
    float fightLineSlack = 0.5f;
    float guardRaiseTime = 0.5f;

    // Initial drive springs (damper 0, unlimited force), in force until the first
    // knock-out or recovery.
    float rootSpring = 5000;
    float waistSpring = 750;
    float headSpring = 700;
    float armSpring = 500;
    float legSpring = 2000;
    float footSpring = 300;

    // Values the fighter takes from the scene.
    float slerpTime = 20;
    // Head, leg and foot drives after a recovery: stiff enough that the legs hold the
    // fighter up again rather than fold under the first second of standing.
    float limbStrength = 2900;
    float armResetTime = 0.3f;
    float force = 2;
    float massforce = 2.0f / 3.0f;
    float startEnergy = 99;
    float friction = 0.8f;
};

// The ring: canvas, ropes and posts, the invisible wall, push-back and out-of-ring zones.
struct RingTuning {
    float halfSize = 8;  // from the middle to the ropes
    float floorThickness = 1;
    float ropeHeights[3] = {1.3f, 2.2f, 3.1f};
    float postHeight = 3.6f;
    float wallHeight = 8;   // the invisible collider just inside the ropes
    float pushBand = 0.9f;  // depth of the push-back triggers inside the wall
    float outBand = 6;      // width of the out-of-ring zones beyond the ropes
};

// Layer indices the fight scenes use.
struct FightLayers {
    static constexpr int Ground = 8;
    static constexpr int Out = 9;
    static constexpr int Player_1 = 10;
    static constexpr int backforce = 11;
    static constexpr int FootBack = 12;
    // Colliders that only mark a place (the median-position collider): they meet nothing.
    static constexpr int Marker = 13;
    // Registers the names, sets which layers meet in the current physics world and picks
    // its solver settings.
    static void define(Scene& scene);
};

}  // namespace rs
