#include <optional>
#include <vector>

#include "fighter/PlayerFighter.hpp"
#include "frontend/GameWorld.hpp"
#include "frontend/MainMenu.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "opponents/DemoDriver.hpp"
#include "platform/audio/AudioSource.hpp"

using namespace rs;

namespace {

// The main menu's two demo fighters and their drivers.
class Demo : public test::GameWorld {
protected:
    DemoDriver* red = nullptr;
    DemoDriver* blue = nullptr;
    void SetUp() override {
        ASSERT_TRUE(engine.scenes().loadNow(scene_names::mainMenu));
        red = blue = nullptr;
        for (DemoDriver* d : engine.scene().findObjectsOfType<DemoDriver>())
            (d->side() == Side::Red ? red : blue) = d;
        ASSERT_TRUE(red && blue);
    }
    // One sample per frame of the Red fighter's fist flags.
    struct Fists {
        bool right, left;
    };
    std::vector<Fists> record(double realSeconds) {
        std::vector<Fists> out;
        for (int i = 0; i < realSeconds * 60; ++i) {
            engine.runFrames(1);
            out.push_back({red->fighter->attackR1, red->fighter->attackL1});
        }
        return out;
    }
    static int presses(const std::vector<Fists>& r) {
        int n = 0;
        for (size_t i = 1; i < r.size(); ++i)
            n += (r[i].right && !r[i - 1].right) + (r[i].left && !r[i - 1].left);
        return n;
    }
};

}  // namespace

TEST_F(Demo, TheOpeningRightIsReleasedAndTheOpeningLeftHeldIntoTheSecondPass) {
    // One hold time, so a left released by the first pass would come up too early.
    red->minPunchHold = red->maxPunchHold = 0.3f;
    auto r = record(3);
    size_t t0 = 0;
    while (t0 < r.size() && !r[t0].right) ++t0;
    ASSERT_LT(t0, r.size());
    // The first pass waits 0.1-0.2 s before its opening right; the left stays up.
    EXPECT_GE(t0, 5u);
    EXPECT_LE(t0, 13u);
    for (size_t i = 0; i <= t0; ++i) EXPECT_FALSE(r[i].left) << i;
    size_t t1 = t0;
    while (t1 < r.size() && r[t1].right) ++t1;
    // Held for the drawn hold time; the left goes down as the right comes up.
    double hold = (t1 - t0) / 60.0;
    EXPECT_GE(hold, red->minPunchHold - 0.02);
    EXPECT_LE(hold, red->maxPunchHold + 0.02);
    ASSERT_LT(t1, r.size());
    EXPECT_TRUE(r[t1].left);
    // The stopped first pass never lets go: the left is held through the second pass's
    // wait and its hold, at least 0.1 + minPunchHold seconds.
    size_t held = static_cast<size_t>((0.1 + red->minPunchHold) * 60) - 1;
    for (size_t i = t1; i < t1 + held; ++i) EXPECT_TRUE(r[i].left) << i - t1;
}

TEST_F(Demo, TheDriversRunInRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.25f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine.runFrames(1);
        engine.time().timeScale = scale;
        // About one punch per half second of real time.
        EXPECT_GE(presses(record(4)), 5);
    }
}

TEST_F(Demo, OnlyTheRedFighterWalksTowardItsMarkers) {
    PlayerFighter& r = *red->fighter;
    PlayerFighter& b = *blue->fighter;
    float r0 = red->root->position().x, b0 = blue->root->position().x;
    // Two seconds: Red covers ground but does not yet reach Blue and push it back.
    record(2);
    EXPECT_GT(red->root->position().x, r0 + 0.5f);
    EXPECT_NEAR(blue->root->position().x, b0, 0.6f);
    EXPECT_TRUE(r.fighting && b.fighting) << "the menu releases them";
}

TEST_F(Demo, TheLastWinnerDecidesWhosePunchesSound) {
    struct Case {
        std::optional<int> whowin;
        bool inmenu, redSounds, blueSounds;
    };
    for (const Case& c : {Case{{}, false, true, false}, Case{2, false, false, true},
                          Case{2, true, true, true}, Case{1, true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.whowin.value_or(0)) + (c.inmenu ? " inmenu" : ""));
        store.deleteKey(settings_keys::winner);
        if (c.whowin) store.setInt(settings_keys::winner, *c.whowin);
        SetUp();
        red->inMenu = blue->inMenu = c.inmenu;
        bool redHeard = false, blueHeard = false;
        for (int i = 0; i < 120; ++i) {
            engine.runFrames(1);
            redHeard |= red->punchSource->isPlaying();
            blueHeard |= blue->punchSource->isPlaying();
        }
        EXPECT_EQ(redHeard, c.redSounds);
        EXPECT_EQ(blueHeard, c.blueSounds);
    }
}
