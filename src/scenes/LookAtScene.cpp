/*
 * Composes a still boxing scene for screenshots out of primitives: ring, two posed figures, props,
 * particles, a caption and a big screen fed by a second camera. buildLookAtScene() calls the
 * helpers in turn, and nearly all geometry goes through part(), whose returned renderer lets the
 * caller adjust the material. The ring's half size and canvas height are shared constants, so
 * ropes, posts, figures and props follow when they change. The figures are plain shapes without
 * physics; movement comes from the particles and the turning TV camera.
 */
#include "scenes/LookAtScene.hpp"

#include <memory>
#include <string>

#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/anim/AnimationPlayer.hpp"
#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"
#include "scenes/Effects.hpp"

namespace rs {

namespace {

// Distance from the middle to the ropes, and the height on which the figures and posts stand.
constexpr float kRingHalf = 7.0f;
constexpr float kCanvasTop = 1.2f;

// The scene's caption, so the text path is in every look-at screenshot too.
class LookAtCaption : public OverlayDrawer {
public:
    void drawOverlay(Draw2D& d) override {
        // The font is fetched at the first draw and kept. If none is found the caption is left out
        // and the lookup is tried again on the next draw.
        if (!font_) font_ = Font::system(true);
        if (!font_) return;
        // Everything scales with the screen height: at 720 the text is 32.4 high in a band of
        // 58.3, starting 0.4 of its height below the top edge.
        float h = d.screenSize().y * 0.045f;
        d.rect(0, 0, d.screenSize().x, h * 1.8f, Color(0, 0, 0, 0.35f));
        d.text(*font_, "Ringside \u2022 look-at scene", h * 0.5f, h * 0.4f, h,
               Color(1, 0.9f, 0.6f));
    }

private:
    std::shared_ptr<Font> font_;
};

MeshRenderer& part(Scene& s, const std::string& name, PrimitiveType type, const Vector3& pos,
                   const Vector3& scale, const Color& c, Transform* parent = nullptr) {
    auto& o = s.createObject(name, parent);
    // Position and scale are local, so they are relative to the parent when one is given and world
    // values otherwise.
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    return o.addComponent<MeshRenderer>(type, c);
}

void buildRing(Scene& s) {
    part(s, "Floor", PrimitiveType::Plane, {0, 0, 0}, {400, 1, 400}, Color(0.07f, 0.065f, 0.06f));
    // The apron ends at 1.16 and the canvas slab spans 1.10 to 1.20, so their top faces never
    // share a plane and cannot flicker against each other.
    auto& apron = part(s, "Apron", PrimitiveType::Box, {0, kCanvasTop * 0.5f - 0.02f, 0},
                       {kRingHalf * 2 + 1.2f, kCanvasTop - 0.04f, kRingHalf * 2 + 1.2f},
                       Color(0.12f, 0.13f, 0.2f));
    apron.material.glossiness = 0.1f;
    auto& canvas =
        part(s, "Canvas", PrimitiveType::Box, {0, kCanvasTop - 0.05f, 0},
             {kRingHalf * 2 + 0.6f, 0.1f, kRingHalf * 2 + 0.6f}, Color(0.5f, 0.48f, 0.43f));
    canvas.material.glossiness = 0.05f;
    // Centre logo disc.
    part(s, "Logo", PrimitiveType::Cylinder, {0, kCanvasTop + 0.001f, 0}, {4, 0.002f, 4},
         Color(0.55f, 0.08f, 0.07f))
        .castShadows = false;
    const Color postColors[4] = {Color::red(), Color(0.8f, 0.8f, 0.8f), Color::blue(),
                                 Color(0.8f, 0.8f, 0.8f)};
    // Read together with postColors: corner 0 at (-1, -1) is red and corner 2 at (1, 1) is blue,
    // so the coloured corners lie diagonally opposite.
    const float cx[4] = {-1, 1, 1, -1}, cz[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Vector3 base(cx[i] * kRingHalf, kCanvasTop, cz[i] * kRingHalf);
        part(s, "Post" + std::to_string(i), PrimitiveType::Cylinder, base + Vector3(0, 1.6f, 0),
             {0.35f, 1.6f, 0.35f}, Color(0.25f, 0.25f, 0.27f))
            .material.glossiness = 0.7f;
        part(s, "Pad" + std::to_string(i), PrimitiveType::Box, base + Vector3(0, 2.0f, 0),
             {0.5f, 2.2f, 0.5f}, postColors[i]);
    }
    // Three ropes a side.
    const Color rope(0.85f, 0.85f, 0.85f);
    for (int level = 0; level < 3; ++level) {
        // Puts the ropes at heights 2.1, 2.9 and 3.7. The names repeat on each level, so a name
        // alone does not identify one rope.
        float y = kCanvasTop + 0.9f + 0.8f * static_cast<float>(level);
        float len = kRingHalf * 2;
        part(s, "RopeN", PrimitiveType::Box, {0, y, kRingHalf}, {len, 0.09f, 0.09f}, rope);
        part(s, "RopeS", PrimitiveType::Box, {0, y, -kRingHalf}, {len, 0.09f, 0.09f}, rope);
        part(s, "RopeE", PrimitiveType::Box, {kRingHalf, y, 0}, {0.09f, 0.09f, len}, rope);
        part(s, "RopeW", PrimitiveType::Box, {-kRingHalf, y, 0}, {0.09f, 0.09f, len}, rope);
    }
}

GameObject& buildFigure(Scene& s, const std::string& name, const Vector3& at, float yaw,
                        const Color& c) {
    auto& root = s.createObject(name);
    root.transform().setPosition(at);
    root.transform().setRotation(Quaternion::euler(0, yaw, 0));
    // All pieces are children of this transform, so their heights count from the soles and the
    // position and yaw carry the whole figure.
    Transform* r = &root.transform();
    const Color skin(0.85f, 0.62f, 0.47f);
    part(s, name + "Body", PrimitiveType::Capsule, {0, 2.4f, 0}, {1.3f, 1.0f, 1.0f}, skin, r);
    part(s, name + "Shorts", PrimitiveType::Capsule, {0, 1.5f, 0}, {1.35f, 0.5f, 1.05f}, c, r);
    part(s, name + "Head", PrimitiveType::Sphere, {0, 3.75f, 0}, {0.9f, 1.0f, 0.9f}, skin, r);
    // Mirrors the limbs: side flips the x offsets and the arm's roll, so one set of numbers serves
    // left and right.
    for (float side : {-1.0f, 1.0f}) {
        part(s, name + "Leg", PrimitiveType::Capsule, {0.35f * side, 0.65f, 0},
             {0.42f, 0.6f, 0.42f}, skin, r);
        auto& arm = part(s, name + "Arm", PrimitiveType::Capsule, {0.8f * side, 2.6f, 0.45f},
                         {0.34f, 0.55f, 0.34f}, skin, r);
        arm.transform().setLocalRotation(Quaternion::euler(60, 0, -20 * side));
        part(s, name + "Glove", PrimitiveType::Sphere, {0.55f * side, 3.1f, 1.0f},
             {0.6f, 0.6f, 0.6f}, c, r)
            .material.glossiness = 0.6f;
    }
    return root;
}

void buildEffects(Scene& s, GameObject& dazed) {
    // The stars are tied to the dazed figure's transform, 0.8 above the centre of its head, and so
    // follow its position.
    auto& e = makeStunStars(s, "StunStars", dazed.transform(), {0, 4.55f, 0}, 0.55f, 0.75f);
    e.playOnAwake = true;
    e.endSize = 1;

    // Placed in the world between the two figures, not attached to either; moving the figures
    // means moving this too.
    auto& sparks = s.createObject("Sparks");
    sparks.transform().setPosition({0.2f, 3.3f, 0.4f});
    sparks.transform().setRotation(Quaternion::euler(-50, 90, 0));
    auto& sp = sparks.addComponent<ParticleEmitter>();
    sp.playOnAwake = true;
    // With lifetimes of at most 0.7 s, about 42 sparks are alive at once.
    sp.rateOverTime = 60;
    sp.lifetime = {0.35f, 0.7f};
    sp.speed = {3, 7};
    sp.size = {0.14f, 0.22f};
    sp.coneAngle = 45;
    sp.gravity = 0.6f;
    sp.velocityStretch = 0.15f;
    sp.blend = ParticleBlend::Additive;
    sp.startColor = Color(1, 0.75f, 0.35f);
    sp.endColor = Color(1, 0.25f, 0.05f, 0);
}

void buildTv(Scene& s) {
    // The TV camera orbits slowly above the ring, drawing into the big screen.
    auto& rig = s.createObject("TvRig");
    auto& cam = s.createObject(object_names::tvCamera, &rig.transform());
    cam.transform().setLocalPosition({0, 9, -13});
    // Aimed while the rig is still unrotated. The target lies on the rig's vertical axis, so the
    // camera keeps facing the ring's middle as the rig turns.
    cam.transform().lookAt(Vector3(0, 2.5f, 0));
    // Both the camera and the screen's material point to this texture component, so it must live
    // as long as they do.
    auto& rt = cam.addComponent<RenderTexture>(384, 216);
    auto& tvCam = cam.addComponent<Camera>();
    tvCam.targetTexture = &rt;
    tvCam.fieldOfView = 45;
    tvCam.clearColor = Color(0.02f, 0.03f, 0.06f);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "tvOrbit";
    clip->wrapMode = WrapMode::Loop;
    AnimationTrack turn;
    // Swings from -30 to 30 degrees and back in 24 s. The first and last keys are equal, so the
    // loop has no jump.
    turn.rotation = {{0, Quaternion::euler(0, -30, 0)},
                     {12, Quaternion::euler(0, 30, 0)},
                     {24, Quaternion::euler(0, -30, 0)}};
    clip->tracks = {turn};
    rig.addComponent<AnimationPlayer>(clip);

    auto& frame = part(s, "TvFrame", PrimitiveType::Box, {0, 12.5f, 16}, {13.2f, 7.6f, 0.4f},
                       Color(0.06f, 0.06f, 0.07f));
    frame.material.glossiness = 0.8f;
    // Sits at z = 15.78, just before the frame's front face at 15.8, so the frame does not cover
    // it. Its 12.5 by 7.03 shape matches the 384 by 216 texture; change both together or the
    // picture is stretched.
    auto& screen = part(s, object_names::tvScreen, PrimitiveType::Quad, {0, 12.5f, 15.78f},
                        {12.5f, 7.03f, 1}, Color::white());
    screen.material.texture = &rt;
    // Shows the picture at its own brightness, whatever the light on the scene.
    screen.material.unlit = true;
    part(s, "TvStand", PrimitiveType::Cylinder, {0, 4.3f, 16.2f}, {0.6f, 4.3f, 0.6f},
         Color(0.2f, 0.2f, 0.22f));
}

}  // namespace

void buildLookAtScene(Scene& s) {
    auto& env = s.createObject("Lighting");
    auto& light = env.addComponent<Lighting>();
    light.direction = Vector3(-0.45f, -1.0f, 0.35f);
    light.fogStart = 25;
    light.fogEnd = 90;
    env.addComponent<LookAtCaption>();

    buildRing(s);
    // The yaws 75 and -105 are 180 degrees apart and the positions mirror each other through the
    // centre, so the two face each other.
    auto& red = buildFigure(s, "Red", {-2.2f, kCanvasTop, -0.4f}, 75, Color::red());
    auto& blue = buildFigure(s, "Blue", {2.2f, kCanvasTop, 0.4f}, -105, Color::blue());
    (void)red;
    buildEffects(s, blue);
    // A few loose props round the ring.
    const Color crate(0.55f, 0.38f, 0.2f);
    part(s, "Stool", PrimitiveType::Cylinder, {-kRingHalf - 2.2f, 0.6f, -kRingHalf + 1},
         {1, 0.6f, 1}, Color(0.3f, 0.3f, 0.33f));
    part(s, "Crate", PrimitiveType::Box, {kRingHalf + 2.5f, 0.75f, -kRingHalf + 2},
         {1.5f, 1.5f, 1.5f}, crate);
    part(s, "Bucket", PrimitiveType::Cylinder, {kRingHalf + 2.3f, 0.45f, kRingHalf - 1.5f},
         {0.8f, 0.45f, 0.8f}, Color(0.1f, 0.45f, 0.3f));
    buildTv(s);

    auto& camObj = s.createObject(object_names::mainCamera);
    camObj.tag = tag_names::mainCamera;
    camObj.transform().setPosition({-4, 11, -21});
    camObj.transform().lookAt(Vector3(0, 4.5f, 4));
    // No target texture is set here, unlike on the TV camera, and the main camera tag tells the
    // two apart.
    auto& cam = camObj.addComponent<Camera>();
    cam.fieldOfView = 50;
    cam.clearColor = Color(0.05f, 0.06f, 0.09f);
}

}  // namespace rs
