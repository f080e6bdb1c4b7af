// The bot driver's two loops against the real bot body and engine routines.
#include "combat/FightWorld.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"

namespace rs::test {

// Press edges of the bot's four inputs, as a thumb would make them.
struct Presses {
    int moveLeft = 0, moveRight = 0, fistLeft = 0, fistRight = 0;
    int moves() const { return moveLeft + moveRight; }
    int fists() const { return fistLeft + fistRight; }
};

class Driver : public FightWorld {
protected:
    bool was[4] = {};
    Presses seen;
    double firstMove = -1, firstFist = -1;
    double startedAt = 0;

    void loadDriver(const BotDriverTuning& t) {
        options.bot = true;
        options.live = false;
        options.driver = t;
        load();
        frames(2);
    }
    BotFighter& bot() { return *fx.bot; }
    BotDriver& driver() { return *fx.driver; }
    double now() { return engine.time().time - startedAt; }
    void startFight() {
        bot().startBool = true;
        startedAt = engine.time().time;
        driver().startFight();
    }
    // A fixed stand-in for the bot's root, so the move decision does not depend on the bout.
    void rootAt(float x) {
        auto& o = engine.scene().createObject("rootStandIn");
        o.transform().setPosition({x, 0, 0});
        driver().root2 = &o.transform();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            bool now4[4] = {bot().left2, bot().right2, bot().attackl2, bot().attackr2};
            int* counts[4] = {&seen.moveLeft, &seen.moveRight, &seen.fistLeft, &seen.fistRight};
            for (int k = 0; k < 4; ++k) {
                if (now4[k] && !was[k]) {
                    ++*counts[k];
                    double& first = k < 2 ? firstMove : firstFist;
                    if (first < 0) first = now();
                }
                was[k] = now4[k];
            }
        }
    }
    void stepSeconds(double s) { step(static_cast<int>(std::lround(s * 60))); }
};

constexpr double kFrame = 1.0 / 60;

// The first move decision comes 0.5 s after the start (0.3 + 0.2), the punch loop 0.6 s
// after it and then waits its pause before the first fist.
TEST_F(Driver, StartDelays) {
    loadDriver({0.5f, 0.5f, 0.3f, 0.3f, 0.2f, 0.2f});
    control().botyakin = true;
    stepSeconds(1);
    EXPECT_EQ(seen.moves() + seen.fists(), 0) << "nothing before startFight";
    startFight();
    stepSeconds(2);
    // The bot stands right of the centre and of the left marker: it moves left.
    EXPECT_GT(seen.moveLeft, 0);
    EXPECT_EQ(seen.moveRight, 0);
    EXPECT_NEAR(firstMove, 0.5, 1.5 * kFrame);
    EXPECT_NEAR(firstFist, 0.6 + 0.5, 1.5 * kFrame);
    // Move 0.3 s, decide 0.2 s later: the second press near 1.0 s.
    EXPECT_GE(seen.moveLeft, 3);
}

// Which way the bot moves for where its root stands against the markers.
TEST_F(Driver, MoveDecisionTable) {
    struct Case {
        const char* name;
        float x, centre, left, right;
        int expectLeft, expectRight;  // 1: moves that way, 0: never
    };
    const Case cases[] = {
        {"left of the centre and of the right marker", -2, 0, -1, 1, 0, 1},
        {"left of the centre but past the right marker", -0.5f, 0, 1, -1, 0, 0},
        {"right of the centre and of the left marker", 2, 0, -1, 1, 1, 0},
        {"right of the centre but past the left marker", 0.5f, 0, 1, -1, 0, 0},
        {"exactly on the centre", 0, 0, -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        for (bool& w : was) w = false;
        loadDriver({5, 5, 0.2f, 0.2f, 0.1f, 0.1f});
        fx.centerpoint->setPosition({c.centre, 0, 0});
        fx.leftpoint->setPosition({c.left, 0, 0});
        fx.rightpoint->setPosition({c.right, 0, 0});
        rootAt(c.x);
        startFight();
        stepSeconds(2);
        EXPECT_EQ(seen.moveLeft > 0, c.expectLeft == 1);
        EXPECT_EQ(seen.moveRight > 0, c.expectRight == 1);
        if (c.expectLeft + c.expectRight == 0) {
            // Standing still it decides again every 0.2 s: a root that moves away from the
            // centre gets its move within one decision.
            driver().root2->setPosition({c.centre + 5, 0, 0});
            double before = now();
            stepSeconds(0.5);
            EXPECT_GT(seen.moveLeft, 0);
            EXPECT_LE(firstMove - before, 0.2 + 2 * kFrame);
        }
    }
}

// Never near: no fist and no effort sound, while the loop draws new pauses and goes on.
TEST_F(Driver, NoPunchWhenNeverNear) {
    loadDriver({0.3f, 0.9f, 0.2f, 0.4f, 0.2f, 0.3f});
    driver().moveSource = &engine.scene().createObject("effort").addComponent<AudioSource>();
    driver().moveClips = SoundBank::shared().group("whoosh");
    ASSERT_FALSE(driver().moveClips.empty());
    startFight();
    float lastWait = -1;
    int draws = 0;
    for (int i = 0; i < 20; ++i) {
        stepSeconds(0.5);
        EXPECT_FALSE(driver().moveSource->isPlaying());
        if (driver().punchWait != lastWait) ++draws;
        lastWait = driver().punchWait;
    }
    EXPECT_EQ(seen.fists(), 0);
    EXPECT_GT(draws, 5) << "the punch loop keeps drawing pauses";
    EXPECT_GT(seen.moves(), 5) << "the movement loop keeps going";
    // Once near, the same loop throws with its effort sound.
    control().botyakin = true;
    bool sound = false;
    for (int i = 0; i < 90 && seen.fists() == 0; ++i) {
        step();
        sound = sound || driver().moveSource->isPlaying();
    }
    EXPECT_GT(seen.fists(), 0);
    EXPECT_TRUE(sound);
}

// At the round's end (startBool cleared) a punch still held is released after its time and
// that release stops every routine, the movement loop included; a punch loop that finds
// the bot not near just ends, and the movement loop goes on pressing moves.
TEST_F(Driver, TheRoundsEnd) {
    struct Case {
        const char* name;
        bool nearAtEnd;
        bool movesAfter;
    };
    const Case cases[] = {
        {"a fist held at the end", true, false},
        {"not near at the end", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        firstFist = firstMove = -1;
        for (bool& w : was) w = false;
        loadDriver({0.5f, 0.5f, 0.2f, 0.2f, 0.4f, 0.4f});
        rootAt(3);
        control().botyakin = c.nearAtEnd;
        startFight();
        if (c.nearAtEnd) {
            while (seen.fists() == 0 && now() < 3) step();
            ASSERT_GT(seen.fists(), 0);
        } else {
            stepSeconds(1.5);
        }
        bot().startBool = false;
        // The held fist comes up after its time; then the driver is left to itself.
        stepSeconds(0.5);
        EXPECT_FALSE(bot().attackl2 || bot().attackr2);
        Presses before = seen;
        control().botyakin = true;
        stepSeconds(4);
        EXPECT_EQ(seen.fists(), before.fists()) << "no punch loop after the round";
        EXPECT_EQ(seen.moves() > before.moves(), c.movesAfter);
    }
}

}  // namespace rs::test
