#pragma once
#include <string>
#include <vector>

#include "names/ObjectNames.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class Camera;
class GameObject;
class LookAtMarker;
class MeshRenderer;
class RenderTexture;
class Scene;
class TvCamera;
class FlagSway;

// Where the ring-side life goes. The defaults fit the ring prefab (makeRing, ropes at
// +-8) seen by a camera on the -z side looking toward +z, as the fight scenes do.
struct RingDecorSetup {
    // Objects the TV camera follows. The fighter rig names them "RedHead" and "BlueHead";
    // a Blue fighter built another way passes its head's name here.
    std::string redHead = object_names::redHead;
    std::string blueHead = object_names::blueHead;
    // From the ring's middle to its ropes.
    float ringHalf = 8;
    // Middle of the TV screen (it faces -z) and its width; the picture is 16:9.
    Vector3 screenCentre = Vector3(0, 8.4f, 12.5f);
    float screenWidth = 7.2f;
    // Where the TV camera stands; its wide view looks at wideTarget.
    Vector3 tvCameraPosition = Vector3(-6, 7.5f, -11.5f);
    Vector3 wideTarget = Vector3(0, 2.2f, 0);
    int tvTextureWidth = 512;
    int tvTextureHeight = 288;
    // Flags stand round the ring this far beyond the ropes, this many to a side.
    float flagDistance = 3.2f;
    int flagsPerSide = 3;
};

// What addRingDecor made, for tests and tweaks.
struct RingDecor {
    TvCamera* tv = nullptr;
    Camera* tvCamera = nullptr;
    RenderTexture* tvTexture = nullptr;
    MeshRenderer* tvScreen = nullptr;
    // Spotlights: two on player 1, two on player 2 or the bot, whichever the scene has.
    std::vector<LookAtMarker*> markers;
    std::vector<FlagSway*> flags;
};

// Adds the life round the ring in one call: the TV camera ("TvCamera", TvCamera)
// drawing into a texture shown on a screen ("TvScreen") above the far side of the ring,
// four spotlights on stands at the corners ("Spot0".."Spot3", LookAtMarker) that turn to
// follow the fighters, and flags on poles round the ring ("Flag0".., FlagSway) that swing
// in real time.
// The scene must already hold the fighters when this runs:
//  - the head objects named by setup.redHead and setup.blueHead (found now, by name; a
//    missing one is logged and the TV skips that close-up);
//  - the body objects the spotlights find by themselves when they start: "Bruko_BodyP1"
//    and "Bruko_BodyP2" (two players) or "Bruko_BodyBot" (against the bot). Spots 0 and 2
//    follow player 1; spots 1 and 3 follow player 2 and the bot, so one set-up serves
//    both fight scenes.
// It adds no light, physics or main camera, and renders under any main camera.
RingDecor addRingDecor(Scene& scene, const RingDecorSetup& setup = {});

}  // namespace rs
