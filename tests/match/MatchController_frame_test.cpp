#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "MatchWorld.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs::test {

class MatchFrame : public MatchWorld {};

// One frame's zoom: lerp toward the target by frame time x 5, or no change at all.
TEST_F(MatchFrame, ZoomTargetsAndReachFlagByDistance) {
    struct Case {
        int mode;
        float d;
        float target;  // 0: the view keeps its angle
        int reach;     // mode 1: -1 keeps the previous value, else the new value
    } cases[] = {
        {1, 3.9f, 16, 1}, {1, 4.0f, 16, -1},  {1, 4.5f, 16, -1}, {1, 5.0f, 0, -1},
        {1, 5.1f, 24, 0}, {1, 15.0f, 0, 0},   {1, 15.1f, 34, 0}, {2, 3.0f, 20, -1},
        {2, 5.0f, 0, -1}, {2, 10.0f, 26, -1}, {2, 15.0f, 0, -1}, {2, 20.0f, 34, -1},
    };
    for (const Case& k : cases) {
        for (bool before : {false, true}) {
            load(k.mode);
            frames(1);
            placeBodies(k.d);
            MatchController& c = gc();
            c.botInReach = before;
            float fov = c.mainCam->fieldOfView = 30;
            log.clear();
            frames(1);
            SCOPED_TRACE(::testing::Message() << "mode " << k.mode << " d " << k.d);
            // One-player fights log the distance every frame.
            char line[16];
            std::snprintf(line, sizeof line, "%g", static_cast<double>(k.d));
            EXPECT_EQ(log.count(line), k.mode == 1 ? 1 : 0);
            float dt = engine.time().deltaTime;
            float expected = k.target == 0 ? fov : fov + (k.target - fov) * dt * 5;
            EXPECT_NEAR(c.mainCam->fieldOfView, expected, 1e-4f);
            bool reach = k.mode == 2 || k.reach < 0 ? before : k.reach == 1;
            EXPECT_EQ(c.botInReach, reach);
        }
    }
}

// The countdown is on the beat of the release: three, two and one share the first 2 s of
// game time (whatever the clips' lengths) and "fight" comes with the release at 2 s, then
// leaves the screen 0.6 s later; the spots settle at 2.85 s and the TV objects appear at
// 2.95 s.
TEST_F(MatchFrame, CountdownAndReleaseTimes) {
    setup.realFighters = true;
    load(2);
    MatchController& c = gc();
    auto clip = [](float secs) {
        return std::make_shared<AudioClip>("beep", std::vector<float>(size_t(secs * 1000)), 1000);
    };
    c.threeSound = c.twoSound = c.oneSound = c.fightSound = clip(0.8f);
    c.countdownSource = &c.gameObject().addComponent<AudioSource>();
    using W = MatchController::CountdownWord;
    // Frame by frame from the load: which word is up, and whether the fighters are live.
    struct Beat {
        double at;
        const char* shownText;
        W word;
        bool live;
    };
    const Beat beats[] = {
        {0.05, "Three", W::Three, false}, {0.63, "Three", W::Three, false},
        {0.70, "Two", W::Two, false},     {1.30, "Two", W::Two, false},
        {1.37, "One", W::One, false},     {1.97, "One", W::One, false},
        {2.03, "Fight", W::Fight, true},  {2.55, "Fight", W::Fight, true},
    };
    double now = 0;
    for (const Beat& b : beats) {
        seconds(b.at - now);
        now = b.at;
        SCOPED_TRACE(b.at);
        for (const char* t : {"Three", "Two", "One", "Fight"})
            EXPECT_EQ(shown(t), std::string(t) == b.shownText) << t;
        EXPECT_EQ(c.countdownWord, b.word);
        EXPECT_EQ(c.fighting, b.live);
        EXPECT_EQ(c.redFighter->fighting, b.live);
        EXPECT_EQ(c.bluePlayer->fighting, b.live);
        EXPECT_EQ(shown(object_names::healthPanel), b.live);
    }
    seconds(2.80 - now);  // the last flicker off
    EXPECT_FALSE(shown("RedSpot"));
    EXPECT_FALSE(shown("Fight"));
    seconds(0.1);  // 2.90 s
    EXPECT_TRUE(shown("RedSpot"));
    EXPECT_TRUE(shown("BlueSpot"));
    EXPECT_FALSE(shown("TvMain"));
    seconds(0.1);  // 3.00 s
    EXPECT_TRUE(shown("TvMain"));
    EXPECT_TRUE(shown("TvCam"));
}

// An exhausted fighter is held empty-armed while its bar climbs one a frame to 99; then its
// fists are solid again and its punches come back.
TEST_F(MatchFrame, ExhaustionRecoveryBringsThePunchesBack) {
    setup.realFighters = true;
    setup.distance = 7;
    load(2);
    seconds(2.5);
    MatchController& c = gc();
    PlayerFighter& red = *c.redFighter;
    ASSERT_TRUE(red.fighting);
    // How far the right fist goes toward the opponent in 0.3 s of a press.
    auto punchReach = [&](PlayerFighter& f) {
        float x0 = f.rightFistBody->transform().position().x, best = 0;
        c.fightButtons->attackR1PressDown();
        for (int i = 0; i < 18; ++i) {
            frames(1);
            best = std::fmax(best, f.rightFistBody->transform().position().x - x0);
        }
        c.fightButtons->attackR1PressUp();
        return best;
    };
    float fresh = punchReach(red);
    ASSERT_GE(fresh, 0.2f);
    seconds(2);
    red.punchEnergy = 0;
    frames(1);
    // Energy exactly at the limit exhausts the fighter (its own rule); the bar then starts
    // from what it showed.
    red.punchEnergy = red.punchEnergyLimit;
    frames(1);
    ASSERT_TRUE(c.sides[Side::Red].exhausted);
    float start = c.sides[Side::Red].energyBar->value();
    int framesToFull = 0;
    do {
        frames(1);
        ++framesToFull;
        if (!c.sides[Side::Red].exhausted) break;
        EXPECT_FALSE(red.canPunch);
        EXPECT_TRUE(red.leftFistCollider->isTrigger());
        EXPECT_TRUE(red.rightFistCollider->isTrigger());
        EXPECT_FLOAT_EQ(red.punchEnergy, 99);
        EXPECT_FLOAT_EQ(red.joints[Part::UpperLeftArm]->angularXDrive().positionSpring,
                        red.limpDrive.positionSpring);
    } while (framesToFull < 200);
    EXPECT_EQ(framesToFull, static_cast<int>(std::ceil(99 - start)));
    EXPECT_FALSE(c.sides[Side::Red].exhausted);
    EXPECT_TRUE(red.canPunch);
    EXPECT_FALSE(red.leftFistCollider->isTrigger());
    EXPECT_FALSE(red.rightFistCollider->isTrigger());
    EXPECT_FALSE(red.punchExhausted);
    // The arms are driven again.
    EXPECT_FLOAT_EQ(red.joints[Part::UpperLeftArm]->angularXDrive().positionSpring,
                    red.poseDrive.positionSpring);
    EXPECT_GT(red.poseDrive.positionSpring, red.limpDrive.positionSpring);

    // A punch now throws the fist at the opponent as far as a fresh fighter's does.
    frames(30);
    float after = punchReach(red);
    std::printf("right fist reach: fresh %.2f, after the recovery %.2f\n", fresh, after);
    EXPECT_GE(after, 0.8f * fresh);
    EXPECT_FALSE(c.sides[Side::Blue].exhausted);
}

// In the menu the controller reads no mode and no scores, plays no countdown and releases
// nobody: fighters there see the one-player mode.
TEST_F(MatchFrame, MenuControllerKeepsItsDefaults) {
    setup.menu = true;
    store.setInt(settings_keys::score1, 3);
    load(2, scene_names::mainMenu);
    frames(1);
    EXPECT_FALSE(shown("Three"));
    seconds(3);
    MatchController& c = gc();
    EXPECT_EQ(c.playMode, 1);
    EXPECT_FALSE(store.hasKey(settings_keys::winner));
    EXPECT_FALSE(c.fighting);
    EXPECT_FALSE(shown(object_names::healthPanel));
    EXPECT_EQ(litStars(c.sides[Side::Red].starMarks), 0);
    EXPECT_EQ(c.roundText->text, "");
    EXPECT_FLOAT_EQ(c.mainCam->fieldOfView, 30);
}

// One of the fight texts shows at a time, for the life of the scene, each for 5 s: the text
// shown changes only on the 5 s beat.
TEST_F(MatchFrame, OneFightTextAtATime) {
    load(1);
    GameObject* before = nullptr;
    std::vector<int> changes;
    for (int f = 0; f < 60 * 21; ++f) {
        frames(1);
        int n = 0;
        GameObject* now = nullptr;
        for (GameObject* t : gc().texts)
            if (t->activeSelf()) {
                ++n;
                now = t;
            }
        ASSERT_EQ(n, 1) << "frame " << f;
        if (before && now != before) changes.push_back(f);
        before = now;
    }
    ASSERT_FALSE(changes.empty()) << "four picks of the same text";
    for (int f : changes) EXPECT_LE(std::abs((f + 150) % 300 - 150), 1) << "changed at frame " << f;
}

// One of the fight texts shows at a time while the round is open; once it is decided none
// shows, also past the next turn of the rotation (a hint must not cover the knock-out).
TEST_F(MatchFrame, OneFightTextAtATimeUntilTheRoundIsDecided) {
    auto hintsShown = [this] {
        int n = 0;
        for (GameObject* t : gc().texts) n += t->activeSelf();
        return n;
    };
    for (double decideAt : {2.5, 7.4}) {
        SCOPED_TRACE(::testing::Message() << "decided at " << decideAt << " s");
        load(1);
        int f = 0;
        for (; f < static_cast<int>(decideAt * 60); ++f) {
            frames(1);
            ASSERT_EQ(hintsShown(), 1) << "frame " << f;
        }
        gc().takeHealth(Side::Blue, 1000);
        ASSERT_TRUE(gc().roundDecided);
        // The next round loads 3 s after the decision; 2.9 s spans a turn of the rotation.
        for (int g = 0; g < 174; ++g) {
            frames(1);
            ASSERT_EQ(hintsShown(), 0) << "frame " << f + g;
        }
    }
}

// A ragdoll-end request is handled in the next frame's work, for both fighters.
TEST_F(MatchFrame, RagdollEndRequestRecoversBothFighters) {
    setup.realFighters = true;
    load(2);
    seconds(2.5);
    MatchController& c = gc();
    c.redFighter->activateRagdoll();
    c.bluePlayer->activateRagdoll();
    frames(5);
    ASSERT_TRUE(c.redFighter->isRagdoll && c.bluePlayer->isRagdoll);
    c.setRagdoll = true;
    frames(1);
    EXPECT_FALSE(c.setRagdoll);
    EXPECT_FALSE(c.redFighter->isRagdoll);
    EXPECT_FALSE(c.bluePlayer->isRagdoll);
}

// On the web build the button panel goes at the start and again when the round is decided.
TEST_F(MatchFrame, WebBuildHidesTheButtonPanel) {
    for (bool web : {false, true}) {
        setup.webGL = web;
        load(2);
        frames(1);
        EXPECT_EQ(shown(object_names::buttonPanel), !web);
        obj(object_names::buttonPanel).setActive(true);
        gc().takeHealth(Side::Red, 1000);
        EXPECT_EQ(shown(object_names::buttonPanel), !web);
    }
}

}  // namespace rs::test
