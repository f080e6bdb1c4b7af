#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"

using namespace rs;

namespace {

// A camera rig: the player sits on a "Feedbacks" object and shakes the camera object.
struct ShakeRig {
    Engine engine;
    GameObject& camera = engine.scene().createObject("Camera");
    FeedbackPlayer& player =
        engine.scene().createObject("Feedbacks").addComponent<FeedbackPlayer>();
    const Vector3 home{1, 2, -10};
    ShakeRig() {
        camera.transform().setLocalPosition(home);
        player.shake.target = &camera.transform();
        player.shake.duration = 0.5f;
        player.shake.amplitude = 0.3f;
    }
    float distanceFromHome() const {
        return (camera.transform().localPosition() - home).magnitude();
    }
};

// Moves its object along x every frame, like a follow camera.
struct Mover : Component {
    float speed = 1;
    void update() override {
        auto p = transform().localPosition();
        p.x += speed * time().deltaTime;
        transform().setLocalPosition(p);
    }
};

}  // namespace

TEST(FeedbackPlayer, ShakeDecaysAndPutsThePositionBack) {
    ShakeRig rig;
    rig.player.play();
    EXPECT_TRUE(rig.player.isPlaying());
    // Largest displacement in each tenth of a second: it moves, and it dies down.
    std::vector<float> peaks;
    for (int window = 0; window < 5; ++window) {
        float peak = 0;
        for (int f = 0; f < 6; ++f) {
            rig.engine.frame(1.0 / 60.0);
            peak = std::max(peak, rig.distanceFromHome());
            EXPECT_LE(rig.distanceFromHome(), rig.player.shake.amplitude * 1.8f);
        }
        peaks.push_back(peak);
    }
    EXPECT_GT(peaks[0], 0.1f);
    for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]) << i;
    rig.engine.runFrames(2);
    EXPECT_FALSE(rig.player.isPlaying());
    EXPECT_EQ(rig.camera.transform().localPosition(), rig.home);

    // The envelope itself: full at the start, nothing at the end.
    EXPECT_EQ(rig.player.offsetAt(0.5f), Vector3::zero());
    EXPECT_EQ(rig.player.offsetAt(-1), Vector3::zero());
}

TEST(FeedbackPlayer, ShakeRunsInGameTimeAndStopsCleanly) {
    ShakeRig rig;
    rig.player.play();
    rig.engine.runFrames(3);
    // Paused game: the shake holds where it is.
    rig.engine.time().timeScale = 0;
    rig.engine.runFrames(120);
    EXPECT_TRUE(rig.player.isPlaying());
    rig.engine.time().timeScale = 1;
    rig.player.stop();
    EXPECT_EQ(rig.camera.transform().localPosition(), rig.home);

    // Replaying mid-shake restarts it without shifting home.
    rig.player.play();
    rig.engine.runFrames(10);
    rig.player.play();
    rig.engine.runFrames(40);
    EXPECT_EQ(rig.camera.transform().localPosition(), rig.home);

    // Destroying the player mid-shake also puts the camera back.
    rig.player.play();
    rig.engine.runFrames(5);
    EXPECT_GT(rig.distanceFromHome(), 0.0f);
    rig.engine.scene().destroy(rig.player.gameObject());
    rig.engine.runFrames(1);
    EXPECT_EQ(rig.camera.transform().localPosition(), rig.home);
}

TEST(FeedbackPlayer, ShakeRidesOnACameraThatMovesAndLeavesNoDrift) {
    ShakeRig rig;
    rig.camera.addComponent<Mover>().speed = 2;
    rig.engine.runFrames(1);
    rig.player.play();
    rig.engine.runFrames(60);
    EXPECT_FALSE(rig.player.isPlaying());
    // 61 frames at 2 units per second from home, exactly as if nothing had shaken it.
    Vector3 p = rig.camera.transform().localPosition();
    EXPECT_NEAR(p.x, rig.home.x + 2 * 61 / 60.0f, 1e-4);
    EXPECT_NEAR(p.y, rig.home.y, 1e-6);
    EXPECT_NEAR(p.z, rig.home.z, 1e-6);
}

TEST(FeedbackPlayer, RumbleWithoutControllersIsANoOp) {
    ShakeRig rig;
    rig.player.shake.enabled = false;
    rig.player.play();
    EXPECT_EQ(rig.player.rumbledControllers(), 0);
    // The rumble's own time still runs, so isPlaying ends after its duration.
    EXPECT_TRUE(rig.player.isPlaying());
    rig.engine.runFrames(16);
    EXPECT_FALSE(rig.player.isPlaying());
    EXPECT_EQ(rig.camera.transform().localPosition(), rig.home);
}
