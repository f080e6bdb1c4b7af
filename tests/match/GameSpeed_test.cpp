/*
 * Checks how a GameSpeed component turns the stored speed into the engine's time scale and fixed
 * step, when it starts and again through the static findtime, and which copy survives when there
 * are several. The tests share the fixture's store and write the speed before the frame or call
 * that should pick it up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "match/GameSpeed.hpp"
#include "names/ObjectNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

namespace {

struct Speed : test::EngineFixture {
    Engine& e = engine;

    // Takes the scene as a parameter so it also serves a locally built engine and the scene
    // builders.
    GameSpeed& addSpeed(Scene& s, const char* name) {
        return s.createObject(name).addComponent<GameSpeed>();
    }
};

}  // namespace

TEST_F(Speed, StoredSpeedSetsTimeScaleAndKeepsFiftyStepsPerRealSecond) {
    struct Case {
        std::optional<float> stored;
        float scale, step;
    };
    for (const Case& c :
         {Case{2.0f, 2.0f, 0.04f}, Case{0.5f, 0.5f, 0.01f}, Case{{}, 1.0f, 0.02f}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        Engine run;
        run.setPrefs(&store);
        // The cases share one store: without this, the last case, which stores nothing, would find
        // the 0.5 of the case before it.
        store.deleteAll();
        if (c.stored) store.setFloat(settings_keys::speed, *c.stored);
        auto& tc = addSpeed(run.scene(), object_names::gameSpeed);
        run.runFrames(1);
        EXPECT_FLOAT_EQ(run.time().timeScale, c.scale);
        EXPECT_FLOAT_EQ(run.time().fixedDeltaTime, c.step);
        EXPECT_FLOAT_EQ(GameSpeed::currentTime, c.scale);
        EXPECT_FLOAT_EQ(tc.actualTime, c.scale);
        EXPECT_FLOAT_EQ(tc.fixedtime, c.step);
        // One real second later: 50 physics steps whatever the speed, and game time scaled.
        int64_t steps = run.fixedStepCount();
        double gameTime = run.time().time;
        run.runFrames(60);
        // Speed 2 gives 2 s of game time in steps of 0.04, speed 0.5 gives 0.5 s in steps of 0.01:
        // 50 either way, give or take one at the edges of the window.
        EXPECT_NEAR(static_cast<double>(run.fixedStepCount() - steps), 50, 1);
        EXPECT_NEAR(run.time().time - gameTime, c.scale, 1e-4);
    }
}

TEST_F(Speed, FindtimeReappliesTheStoredSpeedAfterAPause) {
    addSpeed(e.scene(), object_names::gameSpeed);
    e.runFrames(1);
    e.time().timeScale = 0;  // a pause
    e.time().fixedDeltaTime = 0;
    // Differs from the speed of 1 applied before the pause, so the checks show a fresh read of the
    // store.
    store.setFloat(settings_keys::speed, 0.5f);
    GameSpeed::findtime();
    EXPECT_FLOAT_EQ(e.time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(e.time().fixedDeltaTime, 0.01f);
}

TEST_F(Speed, ALaterCopyAppliesTheSpeedOnceAndGoesTheFirstStays) {
    GameSpeed* first = nullptr;
    e.scenes().add("a", [&](Scene& s) { first = &addSpeed(s, "TimeA"); });
    e.scenes().add("b", [&](Scene& s) { addSpeed(s, "TimeB"); });
    ASSERT_TRUE(e.scenes().loadNow("a"));
    e.runFrames(1);
    EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);

    // TimeA has already applied 1, so a scale of 2 after the load shows that TimeB read the store.
    store.setFloat(settings_keys::speed, 2.0f);
    e.scenes().load("b");
    e.runFrames(1);  // the load happens at the end of this frame
    ASSERT_NE(e.scene().find("TimeB"), nullptr);
    e.runFrames(1);  // TimeB starts, applies 2 and destroys itself at the end of the frame
    EXPECT_FLOAT_EQ(e.time().timeScale, 2.0f);
    EXPECT_FLOAT_EQ(e.time().fixedDeltaTime, 0.04f);
    EXPECT_EQ(e.scene().find("TimeB"), nullptr);
    ASSERT_NE(e.scene().find("TimeA"), nullptr);
    // The same pointer as before the load shows that the component itself was kept, not rebuilt.
    EXPECT_EQ(e.scene().find("TimeA")->getComponent<GameSpeed>(), first);
    EXPECT_EQ(e.scene().findObjectsOfType<GameSpeed>().size(), 1u);
}

// Two copies that start in the same frame must not both go.
TEST_F(Speed, TwoCopiesStartingTogetherLeaveOne) {
    addSpeed(e.scene(), "TimeA");
    addSpeed(e.scene(), "TimeB");
    e.runFrames(2);
    // Exactly one rules out both failures: each copy yielding to the other, and neither yielding.
    EXPECT_EQ(e.scene().findObjectsOfType<GameSpeed>().size(), 1u);
}
