/*
 * Builds three independent groups of scenery from plain primitives, each filling its own part of
 * RingDecor. shape() makes the meshes and sizes them through the mesh scale, so the transforms
 * carry only position and rotation. The lamps, the flags and the TV camera hang their moving parts
 * under the object that holds their component, so those parts turn with it.
 */
#include "scenes/RingDecor.hpp"

#include <cmath>
#include <string>

#include "cameras/FlagSway.hpp"
#include "cameras/LookAtMarker.hpp"
#include "cameras/TvCamera.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"

namespace rs {

namespace {

// The arena floor round the ring (the ring prefab's ground top).
constexpr float kGroundY = -1.0f;

// pos is local to parent, or a world position when parent is null. A cylinder is two units tall at
// scale 1, so callers pass half the wanted length as its y scale.
MeshRenderer& shape(Scene& s, const std::string& name, Transform* parent, PrimitiveType type,
                    const Vector3& pos, const Vector3& scale, const Color& c) {
    auto& o = s.createObject(name, parent);
    o.transform().setLocalPosition(pos);
    auto& mr = o.addComponent<MeshRenderer>(type, c);
    mr.meshScale = scale;
    return mr;
}

Transform* findHead(Scene& s, const std::string& name) {
    if (GameObject* o = s.find(name)) return &o->transform();
    Log::warn("ring decor: no head object \"" + name + "\" for the TV camera");
    return nullptr;
}

// The texture links the two halves: the camera draws into rt and the screen's material shows it.
void buildTv(Scene& s, const RingDecorSetup& d, RingDecor& out) {
    // The wide view: a fixed pose at the camera looking at the ring.
    auto& wide = s.createObject("TvWideView");
    wide.transform().setPosition(d.tvCameraPosition);
    wide.transform().lookAt(d.wideTarget);

    auto& camObj = s.createObject(object_names::tvCamera);
    camObj.transform().setPosition(d.tvCameraPosition);
    camObj.transform().setRotation(wide.transform().rotation());
    auto& rt = camObj.addComponent<RenderTexture>(d.tvTextureWidth, d.tvTextureHeight);
    auto& cam = camObj.addComponent<Camera>();
    cam.targetTexture = &rt;
    cam.fieldOfView = 25;
    cam.depth = -1;
    cam.clearColor = Color(0.03f, 0.04f, 0.07f);
    auto& tv = camObj.addComponent<TvCamera>();
    tv.screenCamera = &cam;
    tv.wideView = &wide.transform();
    tv.redHead = findHead(s, d.redHead);
    tv.blueHead = findHead(s, d.blueHead);
    // The camera's body sits behind the lens so it never shows in its own picture.
    Transform* c = &camObj.transform();
    const Color dark(0.1f, 0.1f, 0.11f);
    shape(s, "TvCameraBody", c, PrimitiveType::Box, {0, 0, -0.75f}, {0.5f, 0.55f, 0.8f}, dark);
    shape(s, "TvCameraHood", c, PrimitiveType::Box, {0, 0, -0.3f}, {0.42f, 0.42f, 0.12f},
          Color(0.2f, 0.2f, 0.22f));
    // From the ground to 0.35 below the camera: a camera at y = 7.5 gives 7.5 + 1 - 0.35 = 8.15,
    // centred at y = 3.075.
    float standH = d.tvCameraPosition.y - kGroundY - 0.35f;
    shape(s, "TvCameraStand", nullptr, PrimitiveType::Cylinder,
          {d.tvCameraPosition.x, kGroundY + standH * 0.5f, d.tvCameraPosition.z - 0.6f},
          {0.12f, standH * 0.5f, 0.12f}, dark);

    // The screen hangs above the far ropes on two cables.
    float w = d.screenWidth, h = w * 9.0f / 16.0f;
    Vector3 sc = d.screenCentre;
    // Set 0.25 behind the picture and 0.35 deep, so the frame's front face stays 0.075 behind the
    // quad and leaves it uncovered, with a 0.25 border all round.
    auto& frame = shape(s, "TvFrame", nullptr, PrimitiveType::Box, sc + Vector3(0, 0, 0.25f),
                        {w + 0.5f, h + 0.5f, 0.35f}, Color(0.05f, 0.05f, 0.06f));
    frame.material.glossiness = 0.8f;
    auto& screen = shape(s, object_names::tvScreen, nullptr, PrimitiveType::Quad, sc, {w, h, 1},
                         Color::white());
    screen.material.texture = &rt;
    screen.material.unlit = true;
    screen.castShadows = false;
    // Each cable is 6 long and starts level with the picture's top edge: its centre is at h / 2 +
    // 3 and its half length is 3.
    for (float side : {-1.0f, 1.0f})
        shape(s, "TvCable", nullptr, PrimitiveType::Cylinder,
              sc + Vector3(side * w * 0.4f, h * 0.5f + 3, 0.25f), {0.05f, 3, 0.05f},
              Color(0.3f, 0.3f, 0.32f));
    out.tv = &tv;
    out.tvCamera = &cam;
    out.tvTexture = &rt;
    out.tvScreen = &screen;
}

void buildSpots(Scene& s, const RingDecorSetup& d, RingDecor& out) {
    const float cx[4] = {-1, 1, 1, -1}, cz[4] = {-1, -1, 1, 1};
    float at = d.ringHalf + 2.6f, lampY = 8.0f;
    const Color metal(0.16f, 0.16f, 0.18f);
    for (int i = 0; i < 4; ++i) {
        Vector3 base(cx[i] * at, kGroundY, cz[i] * at);
        // Ends 0.5 below the lamp: 8 + 1 - 0.5 = 8.5 long, from y = -1 to 7.5.
        float standH = lampY - kGroundY - 0.5f;
        shape(s, "SpotStand" + std::to_string(i), nullptr, PrimitiveType::Cylinder,
              base + Vector3(0, standH * 0.5f, 0), {0.18f, standH * 0.5f, 0.18f}, metal);
        auto& lamp = s.createObject("Spot" + std::to_string(i));
        lamp.transform().setPosition({base.x, lampY, base.z});
        lamp.transform().lookAt(Vector3(0, 2, 0));
        auto& m = lamp.addComponent<LookAtMarker>();
        // Even spots take player 1; odd ones player 2 or the bot, whichever exists.
        m.watchRed = i % 2 == 0;
        m.watchBlue = m.watchBot = i % 2 == 1;
        out.markers.push_back(&m);

        // Housing and beam lie along the lamp's forward (+z), the way it looks.
        Transform* t = &lamp.transform();
        const Quaternion alongZ = Quaternion::euler(90, 0, 0);
        // Along z the parts follow one another: housing -0.65 to 0.25, lens 0.25 to 0.29, beam 0.3
        // to 17.3.
        auto& housing = shape(s, "SpotHousing", t, PrimitiveType::Cylinder, {0, 0, -0.2f},
                              {0.75f, 0.45f, 0.75f}, metal);
        housing.meshRotation = alongZ;
        housing.material.glossiness = 0.7f;
        auto& lens = shape(s, "SpotLens", t, PrimitiveType::Cylinder, {0, 0, 0.27f},
                           {0.62f, 0.02f, 0.62f}, Color(1, 0.95f, 0.8f));
        lens.meshRotation = alongZ;
        lens.material.unlit = true;
        lens.castShadows = false;
        float len = 17.0f;
        // The beam is a translucent mesh, not a light; shadows cast by it or falling on it would
        // make it look solid.
        auto& beam = shape(s, "SpotBeam", t, PrimitiveType::Cylinder, {0, 0, 0.3f + len * 0.5f},
                           {0.9f, len * 0.5f, 0.9f}, Color(1, 0.93f, 0.7f, 0.13f));
        beam.meshRotation = alongZ;
        beam.material.unlit = true;
        beam.castShadows = false;
        beam.receiveShadows = false;
    }
}

void buildFlags(Scene& s, const RingDecorSetup& d, RingDecor& out) {
    float at = d.ringHalf + d.flagDistance;
    // At least one flag a side, which also keeps the division by n below valid.
    int n = d.flagsPerSide < 1 ? 1 : d.flagsPerSide;
    const Color cloth[2] = {Color(0.8f, 0.08f, 0.07f), Color(0.1f, 0.2f, 0.8f)};
    const Color pole(0.75f, 0.72f, 0.62f);
    int index = 0;
    // The far side and both ends: the near side is where the fight camera stands.
    const Vector3 sides[3][2] = {
        {{-1, 0, 1}, {1, 0, 0}}, {{-1, 0, -1}, {0, 0, 1}}, {{1, 0, -1}, {0, 0, 1}}};
    // side[0] picks the starting corner and side[1] the direction in which to walk the full length
    // of 2 * at.
    for (auto& side : sides) {
        Vector3 start(side[0].x * at, kGroundY, side[0].z * at);
        Vector3 along = side[1] * (2 * at);
        for (int k = 0; k < n; ++k) {
            // Spaces the flags evenly with half a gap at each end: for n = 3, f is 1/6, 1/2 and
            // 5/6, so with at = 11.2 they stand at -7.47, 0 and 7.47 along the side.
            float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
            Vector3 base = start + along * f;
            // The base turns the flag to face the ring; the flag swings about its own z.
            auto& stand = s.createObject("FlagBase" + std::to_string(index));
            stand.transform().setPosition(base);
            Vector3 in(-base.x, 0, -base.z);
            stand.transform().setRotation(Quaternion::lookRotation(in.normalized()));
            // FlagSway sits on a child so that its swing adds to the base's rotation instead of
            // replacing it.
            auto& flag = s.createObject("Flag" + std::to_string(index), &stand.transform());
            out.flags.push_back(&flag.addComponent<FlagSway>());
            Transform* t = &flag.transform();
            float poleH = 6.0f;
            shape(s, "FlagPole", t, PrimitiveType::Cylinder, {0, poleH * 0.5f, 0},
                  {0.09f, poleH * 0.5f, 0.09f}, pole);
            // index counts on across the sides, so names stay unique and colours alternate through
            // the whole row; with three a side, the second side starts blue.
            const Color& c = cloth[index % 2];
            shape(s, "FlagCloth", t, PrimitiveType::Box, {0.85f, poleH - 0.6f, 0},
                  {1.6f, 1.05f, 0.04f}, c);
            // Slightly wider and thicker than the cloth, so the stripe shows on both faces.
            shape(s, "FlagStripe", t, PrimitiveType::Box, {0.85f, poleH - 0.6f, 0},
                  {1.62f, 0.22f, 0.05f}, Color(0.92f, 0.92f, 0.9f));
            shape(s, "FlagTip", t, PrimitiveType::Sphere, {0, poleH + 0.08f, 0},
                  Vector3::one() * 0.2f, Color(0.85f, 0.7f, 0.2f));
            ++index;
        }
    }
}

}  // namespace

// The returned pointers refer to components of scene objects, so they are usable only as long as
// those objects exist.
RingDecor addRingDecor(Scene& s, const RingDecorSetup& setup) {
    RingDecor out;
    buildTv(s, setup, out);
    buildSpots(s, setup, out);
    buildFlags(s, setup, out);
    return out;
}

}  // namespace rs
