/*
 * Checks how the fight camera follows the fighters sideways and turns to the loser, with plain
 * marker objects standing in for the fighters. Each load rebuilds a small scene and refreshes the
 * fixture's pointers into it, which are null before the first load. A test then places the roots,
 * runs frames and reads the camera's pose. The roots drive the camera's x, while the look-at
 * points matter once a win flag is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/FightCamera.hpp"
#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace rs::test {

// The fight camera over a match controller (menu flag: it only holds the win flags here)
// and four marker objects: Red's and the other side's roots and look-at points.
class FightCameraTest : public ::testing::Test {
protected:
    Engine engine;
    FightCamera* cam = nullptr;
    MatchController* control = nullptr;
    GameObject *root1 = nullptr, *root2 = nullptr, *look1 = nullptr, *look2 = nullptr;
    const Vector3 start{0.5f, 6, -13};

    // Kept as members because the scene builder is registered once and reads them again at each
    // later load.
    int mode_ = 1;
    float lerp_ = 1000;

    // At the default rate of 1000 a frame of 1/60 s gives a fraction of about 16.7, more than the
    // whole way, so the camera is expected to land on its target without a gradual approach.
    void load(int mode, float lerp = 1000) {
        mode_ = mode;
        lerp_ = lerp;
        if (!engine.scenes().has("camera"))
            engine.scenes().add("camera", [this](Scene& s) { build(s); });
        ASSERT_TRUE(engine.scenes().loadNow("camera"));
    }
    void build(Scene& s) {
        int mode = mode_;
        {
            control = &s.createObject("GameControl").addComponent<MatchController>();
            control->menubool = true;
            root1 = &s.createObject("Root1");
            root2 = &s.createObject("Root2");
            look1 = &s.createObject("Look1");
            look2 = &s.createObject("Look2");
            look1->transform().setPosition({-3, 4, 0});
            look2->transform().setPosition({3, 4, 0});
            GameObject& c = s.createObject("Main Camera");
            c.transform().setPosition(start);
            cam = &c.addComponent<FightCamera>();
            cam->gamekontrol = control;
            cam->minX = -2;
            cam->maxX = 2;
            cam->lerpFloat = lerp_;
            cam->whatplayer = mode;
            cam->playerRoot1 = &root1->transform();
            cam->playerLookAt1 = &look1->transform();
            if (mode == 2) {
                cam->playerRoot2 = &root2->transform();
                cam->playerLookAt2 = &look2->transform();
            } else {
                cam->botRoot = &root2->transform();
                cam->BotLookAt = &look2->transform();
            }
        }
    }
    Vector3 pos() { return cam->transform().position(); }
    // Moves the roots only: the look-at points stay put, which keeps following and aiming apart.
    void roots(float x1, float x2) {
        root1->transform().setPosition({x1, 1, 0});
        root2->transform().setPosition({x2, 1, 0});
    }
    // Angle between the camera's forward axis and the direction to a point.
    float aimError(GameObject& at) {
        Vector3 to = (at.transform().position() - pos()).normalized();
        Vector3 f = cam->transform().forward();
        // Both vectors have length one, so their dot product is the cosine of the angle: 0.5 means
        // 60 degrees. Rounding can push it slightly past 1, where acos gives NaN, hence the clamp.
        float c = f.x * to.x + f.y * to.y + f.z * to.z;
        return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))) * 57.29578f;
    }
};

TEST_F(FightCameraTest, AimsAtTheFightersMidXClampedToItsLimits) {
    struct Case {
        float x1, x2, expected;
    } cases[] = {{-1, 3, 1}, {4, 8, 2}, {-9, -5, -2}, {-2, 2, 0}, {2, 2.5f, 2}};
    for (int mode : {1, 2}) {
        for (const Case& k : cases) {
            // A fresh load per case puts the camera back at its start. The roots are placed after
            // it, because the load creates new root objects.
            load(mode);
            roots(k.x1, k.x2);
            engine.runFrames(130);  // past 2.1 s
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " " << k.x1 << ".." << k.x2);
            EXPECT_FLOAT_EQ(pos().x, k.expected);
            EXPECT_FLOAT_EQ(cam->allowedPosx, k.expected);
            // The midpoint is kept unclamped beside the clamped goal: roots at 4 and 8 give 6 here
            // and 2 above.
            EXPECT_FLOAT_EQ(cam->centerPosx, 0.5f * k.x1 + 0.5f * k.x2);
            EXPECT_FLOAT_EQ(pos().y, start.y);
            EXPECT_FLOAT_EQ(pos().z, start.z);
        }
    }
}

// Still until 2.1 s of game time; then a fraction rate x frame time of the way each frame;
// standing still while the time scale is 0.
TEST_F(FightCameraTest, FollowStartsAtTwoPointOneSecondsAndMovesByRateTimesFrameTime) {
    // Rate 3 at 1/60 s covers 0.05 of the remaining way per frame: from 0.5 towards 2 the first
    // step is 0.075.
    load(1, 3);
    roots(3, 5);  // mid 4, clamped to 2
    engine.runGameSeconds(2.05);
    EXPECT_FALSE(cam->following());
    EXPECT_FLOAT_EQ(pos().x, start.x);
    engine.runGameSeconds(0.1);
    ASSERT_TRUE(cam->following());
    float x0 = pos().x;
    engine.runFrames(1);
    float t = 3 * engine.time().deltaTime;
    EXPECT_NEAR(pos().x, x0 + (2 - x0) * t, 1e-5f);
    engine.time().timeScale = 0;
    float x1 = pos().x;
    engine.runFrames(10);
    EXPECT_FLOAT_EQ(pos().x, x1);
}

TEST_F(FightCameraTest, MissingRootSkipsTheFollow) {
    for (int mode : {1, 2}) {
        load(mode);
        roots(3, 5);
        (mode == 2 ? cam->playerRoot2 : cam->botRoot) = nullptr;
        engine.runFrames(130);
        EXPECT_FLOAT_EQ(pos().x, start.x);
        // Now the first root is the missing one. The starting delay has already passed, so five
        // frames are enough to reveal an unwanted move.
        cam->playerRoot1 = nullptr;
        (mode == 2 ? cam->playerRoot2 : cam->botRoot) = &root2->transform();
        engine.runFrames(5);
        EXPECT_FLOAT_EQ(pos().x, start.x);
    }
}

// Once the round is decided the camera turns to the loser every frame, following it as it
// falls: Red's win looks at the other side, Blue's at Red.
TEST_F(FightCameraTest, LooksAtTheLoserEveryFrame) {
    for (int mode : {1, 2}) {
        for (bool redWins : {true, false}) {
            load(mode);
            roots(-2, 2);
            engine.runFrames(130);
            Vector3 forward = cam->transform().forward();
            engine.runFrames(5);
            EXPECT_FLOAT_EQ(cam->transform().forward().z, forward.z);  // no turn undecided
            (redWins ? control->isp1win : control->isp2win) = true;
            GameObject& loser = redWins ? *look2 : *look1;
            engine.runFrames(1);
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " red wins " << redWins);
            EXPECT_LT(aimError(loser), 0.1f);
            // Shifting the point after the first turn tells a camera that keeps aiming from one
            // that turned only once.
            loser.transform().setPosition(loser.transform().position() + Vector3(0, -3, 1));
            engine.runFrames(1);
            EXPECT_LT(aimError(loser), 0.1f);
            EXPECT_FLOAT_EQ(pos().y, start.y);
        }
    }
}

TEST_F(FightCameraTest, NormalPosRestoresTheRestingPose) {
    load(1);
    GameObject& rest = engine.scene().createObject("Rest");
    rest.transform().setPosition({1, 7, -12});
    rest.transform().lookAt(Vector3(0, 3, 0));
    cam->normalpos = &rest.transform();
    // Moved away first, so the pose matches only if the call restores it; no frame runs before the
    // checks.
    cam->transform().setPosition({4, 2, 0});
    cam->NormalPos();
    EXPECT_FLOAT_EQ(pos().x, 1);
    EXPECT_FLOAT_EQ(pos().y, 7);
    EXPECT_FLOAT_EQ(pos().z, -12);
    EXPECT_FLOAT_EQ(cam->transform().forward().z, rest.transform().forward().z);
}

}  // namespace rs::test
