#include "FighterWorld.hpp"
#include "scenes/FighterRig.hpp"

namespace rs::test {

// The leg cycle and step prediction driven by hand: the fixture settled, then the step
// prediction switched off so the walk flags stay as a case sets them.
class LegLogic : public FighterWorld {
protected:
    PlayerFighter& settled(bool blueSide) {
        load();
        frames(60);
        PlayerFighter& f = blueSide ? blue() : red();
        for (PlayerFighter* g : {&red(), &blue()}) {
            g->useStepPrediction = false;
            g->walkingForward = g->walkingBackward = g->steppingRight = g->steppingLeft = false;
            g->rightLegLatched = g->leftLegLatched = false;
            g->rightStepTime = g->leftStepTime = 0;
        }
        return f;
    }
    static void latch(PlayerFighter& f) { f.rightLegLatched = f.leftLegLatched = true; }
};

struct FirstStepCase {
    const char* name;
    bool blueSide, forward, latched;
};

// The first step of a spell: forward compares the feet along x, backward across it in z,
// the Blue side mirrored; once a leg was chosen the latches keep the choice from running.
TEST_F(LegLogic, FirstStepChoiceTable) {
    const FirstStepCase cases[] = {
        {"red forward", false, true, false},         {"red backward", false, false, false},
        {"blue forward", true, true, false},         {"blue backward", true, false, false},
        {"red forward, latched", false, true, true}, {"blue backward, latched", true, false, true},
    };
    for (const FirstStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFighter& f = settled(c.blueSide);
        (c.forward ? f.walkingForward : f.walkingBackward) = true;
        if (c.latched) latch(f);
        Vector3 rf = f.parts[Part::RightFoot]->transform().position(),
                lf = f.parts[Part::LeftFoot]->transform().position();
        bool rightFirst, leftFirst;
        if (c.forward) {
            rightFirst = c.blueSide ? rf.x > lf.x : rf.x < lf.x;
            leftFirst = c.blueSide ? rf.x < lf.x : rf.x > lf.x;
        } else {
            rightFirst = c.blueSide ? rf.z < lf.z : rf.z > lf.z;
            leftFirst = c.blueSide ? rf.z > lf.z : rf.z < lf.z;
        }
        ASSERT_NE(rightFirst, leftFirst) << "the stance puts one foot ahead and one aside";
        fixedSteps(1);
        EXPECT_EQ(f.steppingRight, rightFirst && !c.latched);
        EXPECT_EQ(f.steppingLeft, leftFirst && !c.latched);
        EXPECT_TRUE(f.rightLegLatched && f.leftLegLatched);
    }
}

struct StepEndCase {
    const char* name;
    bool rightLeg, walking;
};

// A step ends in the first physics step whose timer is strictly greater than
// stepDuration: with stepDuration one fixed step, a timer equal to it steps once more.
TEST_F(LegLogic, StepEndsWhenItsTimerPassesStepDuration) {
    const StepEndCase cases[] = {{"right, walking", true, true},
                                 {"left, walking", false, true},
                                 {"right, walk over", true, false},
                                 {"left, walk over", false, false}};
    for (const StepEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFighter& f = settled(false);
        f.stepDuration = engine.time().fixedDeltaTime;
        f.walkingForward = c.walking;
        latch(f);
        bool& stepping = c.rightLeg ? f.steppingRight : f.steppingLeft;
        bool& other = c.rightLeg ? f.steppingLeft : f.steppingRight;
        float& timer = c.rightLeg ? f.rightStepTime : f.leftStepTime;
        stepping = true;
        fixedSteps(1);
        EXPECT_TRUE(stepping) << "timer equal to StepDuration";
        EXPECT_EQ(timer, f.stepDuration);
        fixedSteps(1);
        EXPECT_FALSE(stepping);
        EXPECT_EQ(timer, 0);
        EXPECT_EQ(other, c.walking) << "the other leg takes over only while walking";
    }
}

struct RaiseCase {
    const char* name;
    bool forward, rightLeg;
    float upper, lower, otherUpper;  // k of each raise (x += k x stepHeight)
};

// One physics step of a stepping leg, from the rest targets: its upper leg (forward only)
// and lower leg are raised, the other upper leg is pushed the other way, and the idle leg
// relaxes toward rest (right leg first, so a right-leg push lands after the relax).
TEST_F(LegLogic, SteppingRaisesTheLegTargets) {
    const RaiseCase cases[] = {
        {"forward, right leg", true, true, 0.09f, -0.18f, -0.06f},
        {"backward, right leg", false, true, 0, -0.16f, 0.01f},
        {"forward, left leg", true, false, 0.09f, -0.18f, -0.06f},
        {"backward, left leg", false, false, 0, -0.16f, 0.01f},
    };
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFighter& f = settled(false);
        f.stepDuration = 10;
        (c.forward ? f.walkingForward : f.walkingBackward) = true;
        latch(f);
        (c.rightLeg ? f.steppingRight : f.steppingLeft) = true;
        f.joints[Part::UpperRightLeg]->setTargetRotation(f.restTargets[Part::UpperRightLeg]);
        f.joints[Part::LowerRightLeg]->setTargetRotation(f.restTargets[Part::LowerRightLeg]);
        f.joints[Part::UpperLeftLeg]->setTargetRotation(f.restTargets[Part::UpperLeftLeg]);
        f.joints[Part::LowerLeftLeg]->setTargetRotation(f.restTargets[Part::LowerLeftLeg]);
        fixedSteps(1);
        float dt = engine.time().fixedDeltaTime, h = f.stepHeight;
        auto raised = [h](Quaternion q, float k) {
            q.x += k * h;
            return q;
        };
        Quaternion j7, j8, j9, j10;
        if (c.rightLeg) {
            j7 = raised(f.restTargets[Part::UpperRightLeg], c.upper);
            j8 = raised(f.restTargets[Part::LowerRightLeg], c.lower);
            j9 = Quaternion::lerp(raised(f.restTargets[Part::UpperLeftLeg], c.otherUpper),
                                  f.restTargets[Part::UpperLeftLeg], 7 * dt);
            j10 = Quaternion::lerp(f.restTargets[Part::LowerLeftLeg],
                                   f.restTargets[Part::LowerLeftLeg], 18 * dt);
        } else {
            j7 = raised(Quaternion::lerp(f.restTargets[Part::UpperRightLeg],
                                         f.restTargets[Part::UpperRightLeg], 8 * dt),
                        c.otherUpper);
            j8 = Quaternion::lerp(f.restTargets[Part::LowerRightLeg],
                                  f.restTargets[Part::LowerRightLeg], 17 * dt);
            j9 = raised(f.restTargets[Part::UpperLeftLeg], c.upper);
            j10 = raised(f.restTargets[Part::LowerLeftLeg], c.lower);
        }
        for (auto [joint, want, name] :
             {std::tuple{f.joints[Part::UpperRightLeg], j7, "joints[Part::UpperRightLeg]"},
              std::tuple{f.joints[Part::LowerRightLeg], j8, "joints[Part::LowerRightLeg]"},
              std::tuple{f.joints[Part::UpperLeftLeg], j9, "joints[Part::UpperLeftLeg]"},
              std::tuple{f.joints[Part::LowerLeftLeg], j10, "joints[Part::LowerLeftLeg]"}}) {
            Quaternion got = joint->targetRotation();
            EXPECT_NEAR(got.x, want.x, 1e-5f) << name;
            EXPECT_NEAR(got.y, want.y, 1e-5f) << name;
            EXPECT_NEAR(got.z, want.z, 1e-5f) << name;
            EXPECT_NEAR(got.w, want.w, 1e-5f) << name;
        }
    }
}

// A stride raises the stepping leg by game time, not by steps: five steps of 4 ms (a slow
// game speed, slowed time) raise it as far as one step of 20 ms. A fixed raise a step wound
// the knee's target five times as far and the leg came apart.
TEST_F(LegLogic, StepLengthDoesNotChangeHowFarALegIsRaised) {
    float raised[2][2] = {};  // [short steps?][upper, lower]: the targets' x after 20 ms
    for (int shortSteps = 0; shortSteps < 2; ++shortSteps) {
        SCOPED_TRACE(shortSteps ? "five 4 ms steps" : "one 20 ms step");
        PlayerFighter& f = settled(false);
        engine.time().fixedDeltaTime = shortSteps ? 0.004f : 0.02f;
        f.stepDuration = 10;
        f.walkingForward = true;
        latch(f);
        f.steppingRight = true;
        f.joints[Part::UpperRightLeg]->setTargetRotation(f.restTargets[Part::UpperRightLeg]);
        f.joints[Part::LowerRightLeg]->setTargetRotation(f.restTargets[Part::LowerRightLeg]);
        // Frames of one step each, from an empty clock: exactly 20 ms of steps.
        engine.restartFixedClock();
        const int64_t before = engine.fixedStepCount();
        for (int i = 0; i < (shortSteps ? 5 : 1); ++i) engine.frame(engine.time().fixedDeltaTime);
        ASSERT_EQ(engine.fixedStepCount() - before, shortSteps ? 5 : 1);
        raised[shortSteps][0] = f.joints[Part::UpperRightLeg]->targetRotation().x -
                                f.restTargets[Part::UpperRightLeg].x;
        raised[shortSteps][1] = f.joints[Part::LowerRightLeg]->targetRotation().x -
                                f.restTargets[Part::LowerRightLeg].x;
        engine.time().fixedDeltaTime = 0.02f;
    }
    EXPECT_GT(raised[0][0], 0.1f) << "the upper leg is raised";
    EXPECT_NEAR(raised[1][0], raised[0][0], 1e-4f) << "upper leg";
    EXPECT_NEAR(raised[1][1], raised[0][1], 1e-4f) << "lower leg";
}

// Each physics step pushes each foot down by footDownForce x the step, stepping or not.
// Seen in free fall, where nothing but the push tells the feet from the root.
TEST_F(LegLogic, FeetArePushedDownEachStep) {
    for (bool stepping : {false, true}) {
        SCOPED_TRACE(stepping ? "stepping" : "idle");
        float drop[2][2] = {};  // [push off/on][right/left]: foot minus root vertical speed
        for (int push = 0; push < 2; ++push) {
            PlayerFighter* f = nullptr;
            loadScene(push ? "air push" : "air", [&](Scene& s) {
                f = &makeFighter(s, FighterSide::Red, {0, 40, 0});
            });
            f->footDownForce = push ? 2500.0f : 0.0f;
            f->useStepPrediction = false;
            f->steppingRight = stepping;
            f->walkingForward = stepping;
            f->stepDuration = 10;
            latch(*f);
            fixedSteps(1);
            float root = f->bodies[Part::Root]->velocity().y;
            drop[push][0] = f->bodies[Part::RightFoot]->velocity().y - root;
            drop[push][1] = f->bodies[Part::LeftFoot]->velocity().y - root;
        }
        EXPECT_LT(drop[1][0] - drop[0][0], -1.0f) << "right foot";
        EXPECT_LT(drop[1][1] - drop[0][1], -1.0f) << "left foot";
    }
}

// The step prediction runs only while the fighter is balanced and uses it: otherwise the
// walk flags keep whatever they were, even both at once.
TEST_F(LegLogic, StepPredictionNeedsBalancedAndItsFlag) {
    struct Case {
        bool balanced, use, runs;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "balanced " << c.balanced << " use " << c.use);
        PlayerFighter& f = settled(false);
        f.balanced = c.balanced;
        f.useStepPrediction = c.use;
        f.walkingForward = f.walkingBackward = true;
        frames(1);
        EXPECT_EQ(f.walkingForward && f.walkingBackward, !c.runs);
    }
}

}  // namespace rs::test
