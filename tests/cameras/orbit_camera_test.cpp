#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cameras/OrbitCamera.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/System.hpp"
#include "platform/render/Camera.hpp"

using namespace rs;

namespace {

constexpr float kDeg = 3.14159265f / 180;

// Mouse movement fed each frame the way the SDL backend reports it (pixels, y down).
class MouseFeed : public System {
public:
    using System::System;
    float dx = 0, dy = 0;
    void pollInput() override { engine().input().addMouseDelta(dx, dy); }
};

// A fighter root stand-in, the main camera and the orbit controller on its own object.
class OrbitWorld : public ::testing::Test {
public:
    Engine engine;
    MouseFeed& mouse = engine.addSystem<MouseFeed>();
    Transform* root = nullptr;
    Transform* camera = nullptr;
    OrbitCamera* orbit = nullptr;

    Vector3 rootStart;
    bool orbiting = true;

    // Loads (or reloads) the scene with the root at rootAt.
    void load(const Vector3& rootAt, bool rotate) {
        engine.time().fixedDeltaTime = 0.02f;
        rootStart = rootAt;
        orbiting = rotate;
        if (!engine.scenes().has("orbit")) addScenes();
        ASSERT_TRUE(engine.scenes().loadNow("orbit"));
    }
    void addScenes() {
        engine.scenes().add("orbit", [this](Scene& s) {
            root = &s.createObject("Root").transform();
            root->setPosition(rootStart);
            auto& c = s.createObject(object_names::mainCamera);
            c.tag = tag_names::mainCamera;
            c.transform().setPosition({0, 5, -10});
            c.addComponent<Camera>();
            camera = &c.transform();
            orbit = &s.createObject("Orbit").addComponent<OrbitCamera>();
            orbit->fighterRoot = root;
            orbit->rotateCamera = orbiting;
        });
        engine.scenes().add("empty", [](Scene&) {});
    }
    bool pointerLocked() {
        return engine.input().lockState == CursorLockMode::Locked && !engine.input().cursorVisible;
    }
    bool pointerFree() {
        return engine.input().lockState == CursorLockMode::None && engine.input().cursorVisible;
    }
    float lookError() const {
        Vector3 to = (root->position() - camera->position()).normalized();
        return 1 - Vector3::dot(camera->forward(), to);
    }
};

struct GiveBackCase {
    const char* name;
    void (*off)(OrbitWorld&, OrbitCamera&);
    void (*on)(OrbitCamera&);  // null: it does not come back
};

class PointerGiveBack : public OrbitWorld, public ::testing::WithParamInterface<GiveBackCase> {};

}  // namespace

TEST_P(PointerGiveBack, LockedWhileRunningFreeOnceItStops) {
    const GiveBackCase& c = GetParam();
    load({0, 0, 0}, true);
    EXPECT_TRUE(pointerFree()) << "nothing is locked before start";
    engine.runFrames(1);
    EXPECT_TRUE(pointerLocked());
    c.off(*this, *orbit);
    engine.runFrames(1);
    EXPECT_TRUE(pointerFree());
    if (!c.on) return;
    c.on(*orbit);
    engine.runFrames(1);
    EXPECT_TRUE(pointerLocked());
}

INSTANTIATE_TEST_SUITE_P(
    Orbit, PointerGiveBack,
    ::testing::Values(
        GiveBackCase{"ComponentDisabled", [](OrbitWorld&, OrbitCamera& o) { o.setEnabled(false); },
                     [](OrbitCamera& o) { o.setEnabled(true); }},
        GiveBackCase{"ObjectDeactivated",
                     [](OrbitWorld&, OrbitCamera& o) { o.gameObject().setActive(false); },
                     [](OrbitCamera& o) { o.gameObject().setActive(true); }},
        GiveBackCase{
            "Destroyed",
            [](OrbitWorld& w, OrbitCamera& o) { w.engine.scene().destroy(o.gameObject()); },
            nullptr},
        GiveBackCase{"SceneUnloaded",
                     [](OrbitWorld& w, OrbitCamera&) { w.engine.scenes().load("empty"); },
                     nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OrbitWorld, VerticalAngleStopsAtItsBoundsAndTheCameraCirclesAboveTheRoot) {
    load({3, 1, 2}, true);
    struct Move {
        float dx, dy;  // per frame, pixels
        int frames;
        float wantY;  // vertical angle after the move
    };
    // Mouse up (dy < 0) raises the angle toward -10; down lowers it toward -45.
    const Move moves[] = {{0, -50, 60, -10}, {0, 50, 60, -45}, {0, -4, 10, -45 + 20}};
    float wantX = 0;
    for (const Move& m : moves) {
        mouse.dx = 7;
        mouse.dy = m.dy;
        engine.runFrames(m.frames);
        wantX += 7 * 0.1f * 5 * static_cast<float>(m.frames);
        EXPECT_FLOAT_EQ(orbit->orbitY(), m.wantY);
        // Horizontal turns are not bounded.
        EXPECT_NEAR(orbit->orbitX(), wantX, 1e-2f);
        // Still, the camera settles on the orbit: distance 10, elevation -angle, behind the
        // root at the current yaw, looking at it.
        mouse.dx = mouse.dy = 0;
        engine.runFrames(120);
        Vector3 rel = camera->position() - root->position();
        EXPECT_NEAR(rel.magnitude(), 10, 0.01f);
        EXPECT_NEAR(std::asin(rel.y / 10) / kDeg, -m.wantY, 0.05f);
        float yaw = std::atan2(-rel.x, -rel.z) / kDeg;
        float wrapped = std::remainder(wantX, 360.0f);
        EXPECT_NEAR(std::remainder(yaw - wrapped, 360.0f), 0, 0.05f);
        EXPECT_LT(lookError(), 1e-4f);
    }
    EXPECT_GT(wantX, 360) << "the horizontal angle went past a full turn";
}

TEST_F(OrbitWorld, TrailingKeepsTheCamerasStartPositionAsTheOffset) {
    // The offset is the camera's world position at start, (0, 5, -10), whatever the root's:
    // a root away from the origin is trailed at a correspondingly shifted place.
    struct Case {
        Vector3 rootAt;
        Vector3 cameraEnds;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 5, -10}}, Case{{20, 0, 5}, {20, 5, -5}}}) {
        load(c.rootAt, false);
        engine.runGameSeconds(3);
        EXPECT_LT((camera->position() - c.cameraEnds).magnitude(), 1e-3f);
        EXPECT_LT(lookError(), 1e-4f);
        // The root walks on; the camera follows at the same offset.
        root->setPosition(c.rootAt + Vector3(-6, 0, 2));
        engine.runGameSeconds(3);
        EXPECT_LT((camera->position() - (c.cameraEnds + Vector3(-6, 0, 2))).magnitude(), 1e-3f);
        EXPECT_LT(lookError(), 1e-4f);
    }
}
