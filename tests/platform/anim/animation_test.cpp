/*
 * Checks keyframe sampling by itself, then clip playback on a small scene. The sampling tests call
 * AnimationClip::sample directly, with no engine. The playback tests share a fixture: build makes
 * the objects and the player, the engine's frames advance the clip, and the test reads the local
 * transforms back. Each playback test has to call build first, because the fixture's pointers are
 * null until then.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationPlayer.hpp"
#include "platform/core/Engine.hpp"

namespace rs {
namespace {

TEST(AnimationClipTest, VectorsInterpolateLinearlyAndHoldOutsideTheKeys) {
    // Uneven gaps show that a segment's own length is used: t = 2 is (2 - 1) / (3 - 1) = half way
    // from the second key to the third, so y = 4 * 0.5 = 2. Times before 0 or after 3 give the
    // first or last key.
    std::vector<Keyframe<Vector3>> keys = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {3, {2, 4, 0}}};
    struct Case {
        float t;
        Vector3 expect;
    };
    for (const Case& c : {Case{-1, {0, 0, 0}}, Case{0.25f, {0.5f, 0, 0}}, Case{1, {2, 0, 0}},
                          Case{2, {2, 2, 0}}, Case{2.5f, {2, 3, 0}}, Case{9, {2, 4, 0}}}) {
        Vector3 v = AnimationClip::sample(keys, c.t);
        EXPECT_NEAR(Vector3::distance(v, c.expect), 0, 1e-5f) << "t=" << c.t;
    }
}

TEST(AnimationClipTest, RotationsSlerpAlongTheShortArc) {
    // 120 degrees over 2 s is 60 degrees per second, so 0.5 s gives 30 and 1 s gives 60.
    std::vector<Keyframe<Quaternion>> keys = {{0, Quaternion::identity()},
                                              {2, Quaternion::euler(0, 120, 0)}};
    EXPECT_LT(Quaternion::angle(AnimationClip::sample(keys, 0.5f), Quaternion::euler(0, 30, 0)),
              0.05f);
    EXPECT_LT(Quaternion::angle(AnimationClip::sample(keys, 1.0f), Quaternion::euler(0, 60, 0)),
              0.05f);
    // The same rotation given with a negated quaternion must not spin the long way round.
    Quaternion q = Quaternion::euler(0, 90, 0);
    std::vector<Keyframe<Quaternion>> neg = {{0, Quaternion::identity()},
                                             {1, {-q.x, -q.y, -q.z, -q.w}}};
    EXPECT_LT(Quaternion::angle(AnimationClip::sample(neg, 0.5f), Quaternion::euler(0, 45, 0)),
              0.05f);
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    // A one second clip with two tracks. The one without a path moves the player's own object, the
    // other finds its target by names from there.
    std::shared_ptr<AnimationClip> slide(WrapMode mode) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "slide";
        clip->wrapMode = mode;
        AnimationTrack own;
        own.position = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
        AnimationTrack child;
        child.path = "Arm/Hand";
        child.scale = {{0, {1, 1, 1}}, {1, {3, 3, 3}}};
        clip->tracks = {own, child};
        return clip;
    }
    // The names Arm and Hand and their nesting must match the track path in slide, or the scale
    // track has nothing to move.
    void build(WrapMode mode) {
        auto& root = engine.scene().createObject("root");
        auto& arm = engine.scene().createObject("Arm", &root.transform());
        hand = &engine.scene().createObject("Hand", &arm.transform()).transform();
        player = &root.addComponent<AnimationPlayer>(slide(mode));
        rootT = &root.transform();
    }
    Engine engine;
    AnimationPlayer* player = nullptr;
    Transform* rootT = nullptr;
    Transform* hand = nullptr;
};

TEST_F(AnimationPlayerTest, DefaultClipPlaysOnStartInGameTimeAndHoldsItsLastPose) {
    build(WrapMode::Once);
    engine.runFrames(1);
    EXPECT_TRUE(player->isPlaying());
    // The frame already run counts toward the half second, so one frame is taken off here. Half
    // way through, x is 5 and the scale is 2.
    engine.runGameSeconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(rootT->localPosition().x, 5, 0.2f);
    EXPECT_NEAR(hand->localScale().x, 2, 0.05f);
    // Frames still run at time scale 0 but no game time passes, so the pose must stay where it
    // was.
    engine.time().timeScale = 0;
    engine.runFrames(30);
    EXPECT_NEAR(rootT->localPosition().x, 5, 0.2f);
    engine.time().timeScale = 1;
    // This takes the clip from 0.5 s to 1.5 s, past its end at 1 s. The pose must then be exactly
    // the last key, hence the strict comparisons below.
    engine.runGameSeconds(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(rootT->localPosition().x, 10);
    EXPECT_FLOAT_EQ(hand->localScale().y, 3);
}

TEST_F(AnimationPlayerTest, LoopingClipWrapsRound) {
    build(WrapMode::Loop);
    engine.runGameSeconds(1.25);
    EXPECT_TRUE(player->isPlaying());
    // 1.25 s wraps to 0.25 s, which is x = 2.5. The tolerance of 0.2 allows one frame of travel,
    // 10 / 60 = 0.17.
    EXPECT_NEAR(rootT->localPosition().x, 2.5f, 0.2f);
}

TEST_F(AnimationPlayerTest, WithoutAutoplayNothingMovesUntilPlay) {
    build(WrapMode::Once);
    // Set before the first frame runs, since the default clip starts by itself on that frame.
    player->playAutomatically = false;
    engine.runGameSeconds(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(rootT->localPosition().x, 0);
    player->play();
    engine.runGameSeconds(0.5);
    EXPECT_NEAR(rootT->localPosition().x, 5, 0.2f);
}

}  // namespace
}  // namespace rs
