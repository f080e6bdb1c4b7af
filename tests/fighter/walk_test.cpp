#include "FighterWorld.hpp"

namespace rs::test {

class Walking : public FighterWorld {};

struct WalkRun {
    float travel = 0;
    int stepChanges = 0;
    StandWatch watch;
};

// Holds one move button of the Red fighter for 3 s and measures the walk.
static WalkRun holdMove(Engine& engine, BrukoController& f, bool forward) {
    WalkRun r;
    r.watch.begin(f);
    float x0 = f.Root->transform().position().x;
    forward ? f.right1PressDown() : f.left1PressDown();
    bool lastR = f.StepRight, lastL = f.StepLeft;
    for (int i = 0; i < 180; ++i) {
        engine.runFrames(1);
        r.watch.sample(f);
        if (f.StepRight != lastR && f.StepRight) ++r.stepChanges;
        if (f.StepLeft != lastL && f.StepLeft) ++r.stepChanges;
        lastR = f.StepRight;
        lastL = f.StepLeft;
    }
    forward ? f.right1PressUp() : f.left1PressUp();
    r.travel = f.Root->transform().position().x - x0;
    return r;
}

TEST_F(Walking, HoldingAMoveButtonWalksThatWayAndBack) {
    load();
    red().startBool = true;
    frames(60);
    for (bool forward : {false, true}) {
        WalkRun r = holdMove(engine, red(), forward);
        std::printf(
            "%s 3 s: travel %.2f, steps started %d, head min %.0f%% of start, top speed %.1f\n",
            forward ? "forward" : "back", r.travel, r.stepChanges,
            100 * r.watch.minHead / r.watch.startHead, r.watch.topSpeed);
        EXPECT_GE(forward ? r.travel : -r.travel, 1.0f);
        EXPECT_GE(r.stepChanges, 4);
        EXPECT_TRUE(r.watch.standing());
        frames(60);
    }
}

}  // namespace rs::test
