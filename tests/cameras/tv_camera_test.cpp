#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "cameras/TvCamera.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"

using namespace rs;

namespace {

// A TV camera at a fixed place, two heads that bob about, the wide pose; 60 frames a second.
class TvWorld : public ::testing::Test {
protected:
    Engine engine;
    Transform* red = nullptr;
    Transform* blue = nullptr;
    Transform* wide = nullptr;
    Camera* cam = nullptr;
    TvCamera* tv = nullptr;
    const Vector3 camAt{-6, 7.5f, -11.5f};

    void load(uint64_t seed) {
        engine.random().setSeed(seed);
        engine.scenes().add("tv", [this](Scene& s) {
            red = &s.createObject(object_names::redHead).transform();
            blue = &s.createObject(object_names::blueHead).transform();
            auto& w = s.createObject("Wide");
            w.transform().setPosition(camAt);
            w.transform().lookAt(Vector3(0, 2, 0));
            wide = &w.transform();
            auto& c = s.createObject(object_names::tvCamera);
            c.transform().setPosition(camAt);
            cam = &c.addComponent<Camera>();
            tv = &c.addComponent<TvCamera>();
            tv->redHead = red;
            tv->blueHead = blue;
            tv->wideView = wide;
            tv->screenCamera = cam;
        });
        ASSERT_TRUE(engine.scenes().loadNow("tv"));
    }
    void moveHeads() {
        float t = static_cast<float>(engine.time().realtimeSinceStartup);
        red->setPosition({-3 + std::sin(t), 3.4f, 0.5f * std::cos(t * 1.3f)});
        blue->setPosition({3 - std::sin(t * 0.7f), 3.2f + 0.3f * std::sin(t), 0});
    }
    static float aimError(const Transform& c, const Transform& target) {
        Vector3 to = (target.position() - c.position()).normalized();
        return 1 - Vector3::dot(c.forward(), to);
    }
    // Checks the view of a shot (the heads moved before this frame's update).
    void expectShotView(int shot) {
        Transform& c = cam->transform();
        EXPECT_EQ(c.position(), camAt) << "the TV camera never moves";
        switch (shot) {
            case 1:
                EXPECT_EQ(cam->fieldOfView, 8);
                EXPECT_LT(aimError(c, *red), 1e-5f);
                break;
            case 2:
                EXPECT_EQ(cam->fieldOfView, 8);
                EXPECT_LT(aimError(c, *blue), 1e-5f);
                break;
            case 0:
                EXPECT_EQ(cam->fieldOfView, 25);
                EXPECT_LT(Quaternion::angle(c.rotation(), wide->rotation()), 0.01f);
                break;
            default:
                ADD_FAILURE() << "shot " << shot;
        }
    }
};

}  // namespace

TEST_F(TvWorld, CutsEveryFiveSecondsToAnyShotTheSameOneIncluded) {
    load(7);
    engine.runFrames(1);
    const double first = engine.time().time;
    int last = tv->shot();
    std::vector<double> changes;
    std::vector<int> shotAtDraw;
    double nextDraw = first + 5;
    // Ten minutes of TV: 120 draws.
    for (int f = 0; f < 60 * 600; ++f) {
        engine.runFrames(1);
        double t = engine.time().time;
        if (tv->shot() != last) changes.push_back(t);
        last = tv->shot();
        if (t + 1e-6 >= nextDraw) {
            shotAtDraw.push_back(tv->shot());
            nextDraw += 5;
        }
    }
    // Every change falls on a 5-s draw (within a frame).
    for (double t : changes) {
        double k = std::round((t - first) / 5);
        EXPECT_GE(k, 1);
        EXPECT_NEAR(t, first + 5 * k, 1.0 / 60 + 1e-6) << "a cut off the 5-s beat";
    }
    // All three shots come up, and some draws keep the shot already on air.
    std::set<int> seen(shotAtDraw.begin(), shotAtDraw.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    int kept = static_cast<int>(shotAtDraw.size()) - static_cast<int>(changes.size());
    ASSERT_EQ(shotAtDraw.size(), 120u);
    // One in three on average: 40 of 120.
    EXPECT_GT(kept, 20);
    EXPECT_LT(kept, 60);
}

TEST_F(TvWorld, EachShotZoomsAndTurnsWhileTheCameraStaysPut) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        load(seed);
        std::set<int> seen;
        moveHeads();
        engine.runFrames(1);
        expectShotView(tv->shot());
        for (int f = 0; f < 60 * 40; ++f) {
            // A cut comes with the routines, after update: the view follows next frame.
            int onAir = tv->shot();
            moveHeads();
            engine.runFrames(1);
            seen.insert(tv->shot());
            expectShotView(onAir);
            if (HasFailure()) return;
        }
        EXPECT_EQ(seen.size(), 3u) << "seed " << seed;
    }
}

TEST_F(TvWorld, APauseHoldsTheShotWhileACloseUpKeepsFollowing) {
    load(11);
    // Wait for a close-up, then pause the game for half a minute of real time.
    for (int f = 0; f < 60 * 60 && tv->shot() == 0; ++f) engine.runFrames(1);
    ASSERT_NE(tv->shot(), 0);
    int held = tv->shot();
    engine.time().timeScale = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        moveHeads();
        engine.runFrames(1);
        ASSERT_EQ(tv->shot(), held);
        expectShotView(held);
    }
    // Resumed, the cuts come again.
    engine.time().timeScale = 1;
    bool changed = false;
    for (int f = 0; f < 60 * 30 && !changed; ++f) {
        engine.runFrames(1);
        changed = tv->shot() != held;
    }
    EXPECT_TRUE(changed);
}
