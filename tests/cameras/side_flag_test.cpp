#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "cameras/FlagSway.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/NullRenderer.hpp"
#include "support/DrawingRenderer.hpp"

using namespace rs;

namespace {

constexpr double kPi = 3.14159265358979;

// Many flags on their own objects; 60 frames a second of real time.
class FlagWorld : public ::testing::Test {
protected:
    Engine engine;
    std::vector<FlagSway*> flags;

    void load(int count, uint64_t seed = 3) {
        engine.random().setSeed(seed);
        engine.scenes().add("flags", [this, count](Scene& s) {
            for (int i = 0; i < count; ++i)
                flags.push_back(&s.createObject("Flag").addComponent<FlagSway>());
        });
        ASSERT_TRUE(engine.scenes().loadNow("flags"));
    }
    // Signed turn about the flag's own z axis, in degrees.
    static double angleZ(const FlagSway& f) {
        Quaternion q = f.transform().localRotation();
        EXPECT_NEAR(q.x, 0, 1e-6);
        EXPECT_NEAR(q.y, 0, 1e-6);
        return 2 * std::atan2(q.z, q.w) * 180 / kPi;
    }
    // Where a flag of amplitude a stands at real time t: normalised linear interpolation
    // from +a to -a (both about z) at (sin(t pi) + 1) / 2.
    static double expected(double a, double t) {
        double l = (std::sin(t * kPi) + 1) * 0.5;
        double h = a * kPi / 360;
        return 2 * std::atan((1 - 2 * l) * std::tan(h)) * 180 / kPi;
    }
    void framesUntilReal(double t) {
        while (engine.time().realtimeSinceStartup + 1e-9 < t) engine.runFrames(1);
    }
};

struct ScaleCase {
    const char* name;
    float timeScale;
};
class FlagScales : public FlagWorld, public ::testing::WithParamInterface<ScaleCase> {};

}  // namespace

TEST_F(FlagWorld, AmplitudesAreWholeDegreesFromMinusElevenToTen) {
    load(440);
    // At 1.5 s of real time the swing is at its start: every flag shows +amplitude.
    framesUntilReal(1.5);
    ASSERT_NEAR(engine.time().realtimeSinceStartup, 1.5, 1e-9);
    std::set<int> seen;
    for (auto* f : flags) {
        double a = angleZ(*f);
        EXPECT_NEAR(a, std::round(a), 1e-3);
        seen.insert(static_cast<int>(std::lround(a)));
    }
    std::set<int> all;
    for (int d = -11; d <= 10; ++d) all.insert(d);
    EXPECT_EQ(seen, all) << "every whole degree from -11 to 10, and never 11";
}

TEST_P(FlagScales, SwingsInPhaseOnRealTimeWithATwoSecondPeriod) {
    load(24);
    framesUntilReal(1.5);
    std::vector<double> amp;
    for (auto* f : flags) amp.push_back(angleZ(*f));
    engine.time().timeScale = GetParam().timeScale;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        engine.runFrames(1);
        double t = engine.time().realtimeSinceStartup;
        for (size_t i = 0; i < flags.size(); ++i)
            ASSERT_NEAR(angleZ(*flags[i]), expected(amp[i], t), 1e-3) << "t " << t;
    }
    // Two seconds on, every flag is back where it was.
    double t0 = engine.time().realtimeSinceStartup;
    std::vector<double> before;
    for (auto* f : flags) before.push_back(angleZ(*f));
    framesUntilReal(t0 + 2);
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_NEAR(angleZ(*flags[i]), before[i], 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagScales,
                         ::testing::Values(ScaleCase{"NormalSpeed", 1}, ScaleCase{"Paused", 0},
                                           ScaleCase{"FastGame", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FlagWorld, GoalNoticesQuickenTheSparePaceForTwoPointFourSecondsOnly) {
    load(1);
    FlagSway& f = *flags[0];
    engine.runFrames(1);
    float rest = f.goalFrequency;
    EXPECT_GE(rest, 1.05f);
    EXPECT_LE(rest, 1.75f);
    double noticeAt = engine.time().realtimeSinceStartup;
    f.blueGoal = true;
    engine.time().timeScale = 0;  // the restore waits on real time
    engine.runFrames(1);
    EXPECT_FALSE(f.blueGoal);
    EXPECT_FLOAT_EQ(f.goalFrequency, rest * 1.15f);
    f.noticeBlueGoal();
    EXPECT_FLOAT_EQ(f.goalFrequency, rest * 1.15f * 1.15f);
    // The swing does not use it.
    double amp = 0;
    framesUntilReal(1.5);
    amp = angleZ(f);
    framesUntilReal(noticeAt + 2.3);
    EXPECT_NEAR(angleZ(f), expected(amp, engine.time().realtimeSinceStartup), 1e-3);
    EXPECT_GT(f.goalFrequency, rest * 1.1f);
    framesUntilReal(noticeAt + 2.45);
    EXPECT_FLOAT_EQ(f.goalFrequency, rest);
}

// The swing is only ever seen: under a renderer that draws no frames the flags stand still,
// under one that draws they swing as ever.
TEST_F(FlagWorld, FlagsSwingOnlyWhereFramesAreDrawn) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "frames drawn" : "no frame drawn");
        Engine e;
        test::addRenderer(e, drawn);
        e.random().setSeed(3);
        std::vector<FlagSway*> made;
        e.scenes().add("flags", [&made](Scene& s) {
            for (int i = 0; i < 8; ++i)
                made.push_back(&s.createObject("Flag").addComponent<FlagSway>());
        });
        ASSERT_TRUE(e.scenes().loadNow("flags"));
        while (e.time().realtimeSinceStartup < 0.5) e.runFrames(1);
        int swinging = 0;
        for (FlagSway* f : made) {
            double a = angleZ(*f);
            if (std::fabs(a) > 0.5) ++swinging;
            if (drawn) {
                EXPECT_NEAR(a, expected(f->swingFrom.z, e.time().realtimeSinceStartup), 0.01);
            }
        }
        if (drawn)
            EXPECT_GT(swinging, 4);
        else
            EXPECT_EQ(swinging, 0);
    }
}
