#include "match/MatchRecording.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "match/RecordingSamples.hpp"

using namespace rs;
using Kind = RecordingMark::Kind;

// Playback in step order, and in any order (a replay that starts at the last round, a skip),
// gives each side exactly the command it was recorded with.
TEST(MatchRecording, EveryStepPlaysBackItsRecordedCommandInAnyOrder) {
    test::SampleMatch m = test::sampleMatch(120);
    const MatchRecording& rec = m.recording;
    ASSERT_EQ(rec.stepCount(), m.steps.size());
    for (uint32_t s = 0; s < rec.stepCount(); ++s) {
        ASSERT_EQ(rec.commandAt(Side::Red, s), m.steps[s].first) << "step " << s;
        ASSERT_EQ(rec.commandAt(Side::Blue, s), m.steps[s].second) << "step " << s;
    }
    std::vector<uint32_t> order(rec.stepCount());
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    // Backwards, jumps and a step read twice in a row.
    order.insert(order.begin(), {rec.stepCount() - 1, 0, 0, 1, rec.stepCount() / 2});
    for (uint32_t s : order) {
        ASSERT_EQ(rec.commandAt(Side::Red, s), m.steps[s].first) << "step " << s;
        ASSERT_EQ(rec.commandAt(Side::Blue, s), m.steps[s].second) << "step " << s;
    }
    EXPECT_EQ(rec.commandAt(Side::Red, rec.stepCount()), FighterCommand{});
}

// The runs are one per change of held controls: their count is what a file and the memory
// hold, so a held button must not cost a run per step.
TEST(MatchRecording, ARunPerChangeOfHeldControlsOnly) {
    MatchRecording rec;
    FighterCommand idle{}, punch{false, false, true, false};
    rec.append(idle, idle, 40);
    rec.append(punch, idle, 10);
    rec.append(punch, idle);
    rec.append(idle, punch, 0);  // no step: nothing changes
    rec.append(idle, idle, 5);
    EXPECT_EQ(rec.stepCount(), 56u);
    EXPECT_EQ(rec.runs(Side::Red), (std::vector<CommandRun>{{0, idle}, {40, punch}, {51, idle}}));
    EXPECT_EQ(rec.runs(Side::Blue), (std::vector<CommandRun>{{0, idle}}));
}

TEST(MatchRecording, MarksAreTakenOnlyWhenTheyFitTheirKindAndOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        RecordingMark mark;
        bool taken;
    };
    // Each case follows: a round 2 start at step 0, a pause at step 5; the recording is at
    // step 10.
    for (const Case& c : {
             Case{"pause", {10, Kind::Pause, 0, 0}, true},
             Case{"resume", {10, Kind::Resume, 0, 0}, true},
             Case{"a later round", {10, Kind::RoundStart, 3, 0}, true},
             Case{"the same round again", {10, Kind::RoundStart, 2, 0}, false},
             Case{"an earlier round", {10, Kind::RoundStart, 1, 0}, false},
             Case{"a round past the limit", {10, Kind::RoundStart, 1001, 0}, false},
             Case{"a speed", {10, Kind::GameSpeed, 0, 0.5f}, true},
             Case{"a mass", {10, Kind::CharacterMass, 0, 6}, true},
             Case{"a speed of 0", {10, Kind::GameSpeed, 0, 0}, false},
             Case{"a negative mass", {10, Kind::CharacterMass, 0, -3}, false},
             Case{"a NaN speed", {10, Kind::GameSpeed, 0, nan}, false},
             Case{"an infinite mass", {10, Kind::CharacterMass, 0, inf}, false},
             Case{"a value on a pause", {10, Kind::Pause, 0, 1}, false},
             Case{"a round on a resume", {10, Kind::Resume, 4, 0}, false},
             Case{"an unknown kind", {10, static_cast<Kind>(9), 0, 0}, false},
             Case{"at a past step", {4, Kind::Pause, 0, 0}, false},
             Case{"at a future step", {11, Kind::Pause, 0, 0}, false},
         }) {
        SCOPED_TRACE(c.what);
        MatchRecording rec;
        ASSERT_TRUE(rec.markRoundStart(2));
        rec.append({}, {}, 5);
        ASSERT_TRUE(rec.markPause());
        rec.append({}, {}, 5);
        EXPECT_EQ(rec.canMark(c.mark), c.taken);
        EXPECT_EQ(rec.addMark(c.mark), c.taken);
        EXPECT_EQ(rec.marks().size(), c.taken ? 3u : 2u);
    }
}

TEST(MatchRecording, MarksAreFoundAtTheirStepAndTheLastRoundIsWhereReplaysStart) {
    test::SampleMatch m = test::sampleMatch(300);
    const MatchRecording& rec = m.recording;
    // Rounds at steps 0, 6000, 12000; pauses with settings at 2500 and 12500.
    EXPECT_EQ(rec.lastRoundStartStep(), 12000u);
    auto at = rec.marksAt(2500);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[0].kind, Kind::Pause);
    EXPECT_EQ(at[1].kind, Kind::GameSpeed);
    EXPECT_FLOAT_EQ(at[1].value, 0.75f);
    EXPECT_EQ(at[3].kind, Kind::Resume);
    EXPECT_EQ(rec.marksAt(7500).size(), 2u);
    EXPECT_TRUE(rec.marksAt(2501).empty());
    EXPECT_EQ(MatchRecording().lastRoundStartStep(), 0u);
}

// A match that runs past the limits stops being recorded and keeps what it has.
TEST(MatchRecording, TheStepAndMarkLimitsRefuseMoreAndKeepTheRest) {
    MatchRecording rec;
    FighterCommand punch{false, false, true, false};
    ASSERT_TRUE(rec.append(punch, {}, MatchRecording::kMaxSteps - 1));
    EXPECT_FALSE(rec.append({}, {}, 2));
    EXPECT_TRUE(rec.append({}, {}));
    EXPECT_FALSE(rec.append({}, {}));
    EXPECT_EQ(rec.stepCount(), MatchRecording::kMaxSteps);
    EXPECT_EQ(rec.commandAt(Side::Red, MatchRecording::kMaxSteps - 1), FighterCommand{});
    for (uint32_t i = 0; i < MatchRecording::kMaxMarks; ++i)
        ASSERT_TRUE(i % 2 ? rec.markResume() : rec.markPause());
    EXPECT_FALSE(rec.markPause());
    EXPECT_EQ(rec.marks().size(), MatchRecording::kMaxMarks);
}
