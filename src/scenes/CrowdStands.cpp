#include "scenes/CrowdStands.hpp"

#include <cmath>
#include <string>

#include "cameras/Crowd.hpp"
#include "match/MatchController.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/GraphicsQuality.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rs {

namespace {

constexpr float kGroundY = -1.0f;
// Rows beyond the flags (ropes at 8, flags at 11.2), each a step higher than the last.
constexpr float kFirstRow = 15.0f, kRowDepth = 2.0f, kRowRise = 0.9f;
// Smaller than the fighters and dimmed, as stands are in an arena lit for the ring, so
// the eye stays on the fight.
constexpr float kFigureScale = 0.7f, kDim = 0.55f;
constexpr int kRows = 2;
constexpr float kSpacing = 1.5f;

const Color kShirts[] = {{0.75f, 0.2f, 0.18f}, {0.2f, 0.35f, 0.75f},  {0.9f, 0.75f, 0.25f},
                         {0.25f, 0.6f, 0.35f}, {0.85f, 0.85f, 0.85f}, {0.35f, 0.3f, 0.45f}};
const Color kSkins[] = {{0.95f, 0.8f, 0.65f}, {0.78f, 0.58f, 0.42f}, {0.5f, 0.35f, 0.25f}};

MeshRenderer& shape(Scene& s, const char* name, Transform& parent, PrimitiveType type,
                    const Vector3& at, const Vector3& scale, const Color& c) {
    auto& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& mr = o.addComponent<MeshRenderer>(type, c);
    mr.meshScale = scale;
    // Many small shapes far away: their shadows would cost a pass and show nothing.
    mr.castShadows = false;
    return mr;
}

void figure(Scene& s, Crowd& crowd, Transform& parent, const Vector3& seat, float yaw, int n) {
    auto& root = s.createObject("Spectator", &parent);
    root.transform().setPosition(seat);
    Quaternion facing = Quaternion::euler(0, yaw, 0);
    root.transform().setRotation(facing);
    root.transform().setLocalScale(Vector3::one() * kFigureScale);
    Transform& r = root.transform();
    auto dim = [](const Color& c) { return Color(c.r * kDim, c.g * kDim, c.b * kDim); };
    Color shirt = dim(kShirts[n % 6]), skin = dim(kSkins[(n / 6 + n) % 3]);
    shape(s, "Body", r, PrimitiveType::Capsule, {0, 0.9f, 0}, {1.0f, 0.9f, 0.8f}, shirt);
    shape(s, "Head", r, PrimitiveType::Sphere, {0, 2.15f, 0}, Vector3::one() * 0.75f, skin);
    Crowd::Figure f;
    f.root = &r;
    f.seat = seat;
    f.facing = facing;
    for (float side : {-1.0f, 1.0f}) {
        auto& arm = s.createObject(side < 0 ? "LeftArm" : "RightArm", &r);
        arm.transform().setLocalPosition({side * 0.55f, 1.45f, 0});
        auto& mr = arm.addComponent<MeshRenderer>(PrimitiveType::Capsule, shirt);
        mr.meshScale = {0.3f, 0.55f, 0.3f};
        mr.meshOffset = {0, -0.5f, 0};
        mr.castShadows = false;
        (side < 0 ? f.leftArm : f.rightArm) = &arm.transform();
    }
    crowd.figures.push_back(f);
}

}  // namespace

Crowd* addCrowd(Scene& s, const MatchController& match) {
    Engine& e = s.engine();
    int quality = e.hasPrefs() ? e.prefs().getInt(kGraphicsQualityKey, 2) : 2;
    int wanted = e.hasPrefs() ? e.prefs().getInt(settings_keys::spectators, 1) : 1;
    bool low = quality <= static_cast<int>(GraphicsQuality::Low);
    if (wanted == 0 || (low && wanted != 2)) return nullptr;
    auto& root = s.createObject("Crowd");
    auto& crowd = root.addComponent<Crowd>();
    crowd.match = &match;
    const Color stand(0.16f, 0.17f, 0.24f);
    int n = 0;
    for (int row = 0; row < kRows; ++row) {
        float d = kFirstRow + kRowDepth * static_cast<float>(row);
        float top = kGroundY + kRowRise * static_cast<float>(row);
        // The far side: a long stand and a row of figures facing -z.
        // The first row sits on the arena floor; the ones behind on stands.
        bool raised = row > 0;
        if (raised)
            if (raised)
                shape(s, "Stand", root.transform(), PrimitiveType::Box,
                      {0, (kGroundY + top) * 0.5f, d}, {2 * d + 2, top - kGroundY, kRowDepth},
                      stand);
        for (float x = -d + 1; x <= d - 1; x += kSpacing)
            figure(s, crowd, root.transform(), {x, top, d}, 180, n++);
        // Both ends, facing the middle, from the near corner to the far side's stand.
        for (float side : {-1.0f, 1.0f}) {
            if (raised)
                shape(s, "Stand", root.transform(), PrimitiveType::Box,
                      {side * d, (kGroundY + top) * 0.5f, 1.5f},
                      {kRowDepth, top - kGroundY, 2 * 9.5f}, stand);
            for (float z = -8; z <= d - 2.5f; z += kSpacing)
                figure(s, crowd, root.transform(), {side * d, top, z}, side < 0 ? 90.0f : -90.0f,
                       n++);
        }
    }
    return &crowd;
}

}  // namespace rs
