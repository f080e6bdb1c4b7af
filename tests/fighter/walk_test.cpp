#include "FighterWorld.hpp"

namespace rs::test {

class Walking : public FighterWorld {};

struct WalkRun {
    float travel = 0;   // root x moved toward the fighter's own forward (Red +x, Blue -x)
    float minUp = 1;    // lowest cosine between the body's up axis and the world's
    float minHead = 1;  // lowest head height as a fraction of the start
    int stepsStarted = 0;
    int spellFrames = 0;       // frames with the walk flag of the held direction set
    int predictionMisses = 0;  // frames whose walk flags disagree with head and feet
    bool finite = true;
};

// Holds one move button for 3 s and measures what a player would judge: how far the fighter
// went, whether it stayed upright, and whether it stepped to get there.
static WalkRun holdMove(Engine& engine, PlayerFighter& f, bool blueSide, bool forward) {
    WalkRun r;
    float x0 = f.parts[Part::Root]->transform().position().x,
          head0 = f.parts[Part::Head]->transform().position().y;
    // Blue's forward button is its left one (it faces the other way).
    void (PlayerFighter::*down)() =
        blueSide ? (forward ? &PlayerFighter::left2PressDown : &PlayerFighter::right2PressDown)
                 : (forward ? &PlayerFighter::right1PressDown : &PlayerFighter::left1PressDown);
    (f.*down)();
    bool lastR = f.steppingRight, lastL = f.steppingLeft;
    for (int i = 0; i < 180; ++i) {
        engine.runFrames(1);
        float fastest = 0;
        r.finite = StandWatch::FighterWorld_sane(f, fastest) && r.finite;
        r.minUp =
            std::fmin(r.minUp, Vector3::dot(f.parts[Part::Body]->transform().up(), Vector3::up()));
        r.minHead = std::fmin(r.minHead, f.parts[Part::Head]->transform().position().y / head0);
        r.stepsStarted += (f.steppingRight && !lastR) + (f.steppingLeft && !lastL);
        // The prediction compares the head with both feet along x, mirrored for Blue.
        float h = f.parts[Part::Head]->transform().position().x,
              rx = f.parts[Part::RightFoot]->transform().position().x,
              lx = f.parts[Part::LeftFoot]->transform().position().x;
        bool ahead = blueSide ? h < rx && h < lx : h > rx && h > lx;
        bool behind = blueSide ? h > rx && h > lx : h < rx && h < lx;
        r.predictionMisses += f.walkingForward != ahead || f.walkingBackward != behind;
        r.spellFrames += forward ? f.walkingForward : f.walkingBackward;
        lastR = f.steppingRight;
        lastL = f.steppingLeft;
    }
    f.right1PressUp(), f.left1PressUp(), f.right2PressUp(), f.left2PressUp();
    float dx = f.parts[Part::Root]->transform().position().x - x0;
    r.travel = blueSide ? -dx : dx;
    return r;
}

// Both fighters walk both ways on their own steps. The margins are a fraction of what the
// rig does (3.5 to 6 of travel, six to nine steps, the body within about 35 degrees of
// upright, the head above 85 % of its height), so they hold through tuning and chaotic
// divergence, and only a broken walk fails them.
TEST_F(Walking, HoldingAMoveButtonWalksThatWayOnItsSteps) {
    for (bool blueSide : {false, true}) {
        load();
        PlayerFighter& f = blueSide ? blue() : red();
        f.fighting = true;
        frames(60);
        for (bool forward : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (blueSide ? "blue " : "red ") << (forward ? "forward" : "back"));
            WalkRun r = holdMove(engine, f, blueSide, forward);
            std::printf(
                "%s %s 3 s: travel %.2f, steps started %d, %d frames walking that way, "
                "body up min %.2f, head min %.0f%%\n",
                blueSide ? "blue" : "red", forward ? "forward" : "back", r.travel, r.stepsStarted,
                r.spellFrames, r.minUp, 100 * r.minHead);
            EXPECT_TRUE(r.finite);
            EXPECT_GE(forward ? r.travel : -r.travel, 1.0f);
            EXPECT_GE(r.stepsStarted, 4);
            EXPECT_EQ(r.predictionMisses, 0);
            EXPECT_GE(r.spellFrames, 10) << "walks in the held direction";
            EXPECT_GT(r.minUp, 0.5f) << "stays upright (within 60 degrees)";
            EXPECT_GT(r.minHead, 0.6f) << "does not fall";
            frames(60);
        }
    }
}

}  // namespace rs::test
