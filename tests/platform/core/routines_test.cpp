/*
 * Drives coroutine routines, scheduled calls and fixed steps by running frames by hand and
 * checking what happened on which frame. Steps records frame numbers or step markers in marks as
 * its routines advance, and the tests compare that list after a chosen number of frames. The
 * expected numbers rest on runFrames advancing a sixtieth of a second per frame, so 30 frames make
 * half a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.hpp"

using namespace rs;

namespace {

struct Steps : Component {
    std::vector<int> marks;
    // Filled from the return value of startRoutine, which first runs the routine up to its first
    // wait. That is why stopsItself reads it only after nextFrame.
    RoutineHandle self;
    Routine frames() {
        marks.push_back(time().frameCount);
        co_await nextFrame();
        marks.push_back(time().frameCount);
        co_await nextFrame();
        marks.push_back(time().frameCount);
    }
    Routine gameWait(double s) {
        co_await waitSeconds(s);
        marks.push_back(time().frameCount);
    }
    Routine realWait(double s) {
        co_await waitRealSeconds(s);
        marks.push_back(time().frameCount);
    }
    Routine stopsItself() {
        marks.push_back(1);
        co_await nextFrame();
        stopRoutine(self);
        marks.push_back(2);  // runs on to the next wait
        co_await nextFrame();
        marks.push_back(3);  // never
    }
};

struct Fixture : ::testing::Test {
    Engine e;
    // Must follow the engine, since members are initialized in declaration order and this
    // initializer uses it.
    Steps& s = e.scene().createObject("S").addComponent<Steps>();
};

}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, NextFrameRunsAtOnceThenOncePerFrame) {
    e.frame(1.0 / 60);  // frame 1
    s.startRoutine(s.frames());
    EXPECT_EQ(s.marks, (std::vector<int>{1}));
    // Frames 2 and 3 add the remaining marks and end the routine; the third of these frames adds
    // nothing.
    e.runFrames(3);
    EXPECT_EQ(s.marks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    s.startRoutine(s.gameWait(0.5));
    s.startRoutine(s.realWait(0.5));
    e.time().timeScale = 0;
    e.runFrames(60);
    ASSERT_EQ(s.marks.size(), 1u) << "only the real-time wait is over";
    EXPECT_EQ(s.marks[0], 30);
    e.time().timeScale = 2;
    // At scale 2 a frame is worth 2/60 s of game time: 14 frames give 0.467 s, short of 0.5, and
    // two more give 0.533. Stepping over the exact boundary at 15 keeps rounding out of the
    // result.
    e.runFrames(14);
    EXPECT_EQ(s.marks.size(), 1u);
    e.runFrames(2);
    EXPECT_EQ(s.marks.size(), 2u);
}

TEST_F(RoutineTest, StopRules) {
    // A routine stopped while it runs goes on to its next wait and is never resumed.
    s.self = s.startRoutine(s.stopsItself());
    e.runFrames(3);
    EXPECT_EQ(s.marks, (std::vector<int>{1, 2}));
    // Stopping a finished routine or an empty handle does nothing.
    auto done = s.startRoutine(s.gameWait(0));
    e.runFrames(2);
    EXPECT_TRUE(done.finished());
    s.stopRoutine(done);
    s.stopRoutine(RoutineHandle{});
    // Stop all, and routines die with their component.
    s.marks.clear();
    s.startRoutine(s.frames());
    s.startRoutine(s.frames());
    s.stopAllRoutines();
    e.runFrames(3);
    // Each routine made its first mark when started, and neither got to a second.
    EXPECT_EQ(s.marks.size(), 2u);
    s.startRoutine(s.gameWait(1));
    // The component is freed during the frames that follow, so only the scheduler is asked
    // afterwards.
    e.scene().destroy(s.gameObject());
    e.runFrames(120);
    EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, ScheduledOperationsRunOnceAndCancel) {
    int a = 0, b = 0;
    s.schedule("a", 0.5, [&] { ++a; });
    s.schedule("b", 0.5, [&] { ++b; });
    s.cancelScheduled("b");
    EXPECT_TRUE(s.isScheduled("a"));
    e.runFrames(29);
    EXPECT_EQ(a, 0);
    e.runFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    e.runFrames(60);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(s.isScheduled("a"));
}

// Fixed steps come at fixedDeltaTime of game time; GameSpeed keeps 50 real steps per second
// by scaling the step with the time scale.
TEST(FixedStep, CountFollowsTimeScale) {
    struct Case {
        float scale, fixed;
        int expected;
    };
    // 60 frames are one real second, so the count is scale / fixed: 0.5 / 0.01 = 50 and 2 / 0.02 =
    // 100. A zero fixed step means no steps at all.
    for (Case c : {Case{0.5f, 0.01f, 50}, Case{1, 0.02f, 50}, Case{2, 0.04f, 50},
                   Case{2, 0.02f, 100}, Case{0, 0.0f, 0}, Case{0, 0.02f, 0}}) {
        Engine e;
        e.time().timeScale = c.scale;
        e.time().fixedDeltaTime = c.fixed;
        int64_t before = e.fixedStepCount();
        e.runFrames(60);
        EXPECT_EQ(e.fixedStepCount() - before, c.expected) << c.scale << " " << c.fixed;
    }
}
