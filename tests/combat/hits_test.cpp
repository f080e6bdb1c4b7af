// Fist hits and dead hits against the real rig and physics: which contacts take health.
#include <functional>

#include "combat/FightWorld.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"

namespace rs::test {

namespace {

enum class Who { Red, Blue, Bot };

}  // namespace

class Hits : public FightWorld {
protected:
    // Health after some whole number of ordinary hits (none when hit is false).
    static void expectHits(float health, bool hit) {
        if (!hit) {
            EXPECT_FLOAT_EQ(health, 100);
            return;
        }
        EXPECT_LT(health, 100);
        EXPECT_FLOAT_EQ(std::fmod(100 - health, 10.0f), 0) << health;
    }
    // A still controller: the test releases fighters and moves parts itself.
    void loadMode(bool bot) {
        options.bot = bot;
        options.live = false;
        load();
        frames(2);  // everything awake and started
    }
    FighterBody& body(Who w) {
        if (w == Who::Red) return *fx.red;
        if (w == Who::Blue) return *fx.blue;
        return *fx.bot;
    }
};

// A fist takes health only while its striker's punch flags say so: Red and Blue player
// fighters by their in-punch flags, the bot by its held fist buttons.
TEST_F(Hits, AFistCountsOnlyDuringTheStrikersPunchFlags) {
    struct Case {
        const char* name;
        bool bot;
        Who striker, struck;
        bool left, onHead;
        std::function<void(FightFixture&)> flags;
        bool redHit, blueHit;
    };
    const Case cases[] = {
        {"red punching on the bot's head", true, Who::Red, Who::Bot, false, true,
         [](FightFixture& f) { f.red->inPunchRight1 = true; }, false, true},
        {"red not punching on the bot's head", true, Who::Red, Who::Bot, false, true,
         [](FightFixture&) {}, false, false},
        {"red button held without a punch", true, Who::Red, Who::Bot, true, false,
         [](FightFixture& f) { f.red->attackL1 = true; }, false, false},
        {"bot fist held on red's body", true, Who::Bot, Who::Red, true, false,
         [](FightFixture& f) { f.bot->leftFistHeld = true; }, true, false},
        {"bot arm in a punch but its button up", true, Who::Bot, Who::Red, true, true,
         [](FightFixture& f) { f.bot->leftInPunch = true; }, false, false},
        {"blue punching on red's head", false, Who::Blue, Who::Red, true, true,
         [](FightFixture& f) { f.blue->inPunchLeft2 = true; }, true, false},
        {"blue button held without a punch", false, Who::Blue, Who::Red, false, true,
         [](FightFixture& f) { f.blue->attackR2 = true; }, false, false},
        {"red punching on blue's body", false, Who::Red, Who::Blue, true, false,
         [](FightFixture& f) { f.red->inPunchLeft1 = true; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadMode(c.bot);
        FighterBody& striker = body(c.striker);
        FighterBody& struck = body(c.struck);
        // Only the struck side is live, so nothing else rewrites the striker's flags.
        struck.fighting = true;
        c.flags(fx);
        fistTo(striker, c.left, at(c.onHead ? struck.parts[Part::Head] : struck.parts[Part::Body]));
        frames(3);
        // A fist pushed into a part may touch it more than once: each touch is one hit.
        expectHits(control().sides[Side::Red].health, c.redHit);
        expectHits(control().sides[Side::Blue].health, c.blueHit);
        EXPECT_FLOAT_EQ(control().sides[Side::Red].healthBar->fillAmount(),
                        control().sides[Side::Red].health * 0.01f);
        EXPECT_FLOAT_EQ(control().sides[Side::Blue].healthBar->fillAmount(),
                        control().sides[Side::Blue].health * 0.01f);
    }
}

// A damaged stored mode plays as one player on the hit path too: the bot's fists still hurt.
TEST_F(Hits, AStoredModeOutsideTheTwoStillLetsTheBotsFistsHurtRed) {
    options.bot = true;
    options.live = false;
    storedMode = 3;
    load();
    frames(2);
    fx.red->fighting = true;
    fx.bot->leftFistHeld = true;
    fistTo(*fx.bot, true, at(fx.red->parts[Part::Body]));
    frames(3);
    expectHits(control().sides[Side::Red].health, true);
}

// While the struck fighter is not live (countdown, pause, a decided round) nothing counts:
// not a punching fist, not its head on the floor.
TEST_F(Hits, NothingCountsWhileTheStruckFighterIsNotLive) {
    struct Case {
        const char* name;
        bool bot;
        Who striker, struck;
        bool headToFloor;
        bool headOutside = false;  // into the "Out" trigger zone beyond the ring
    };
    const Case cases[] = {
        {"bot struck by a red punch", true, Who::Red, Who::Bot, false},
        {"red struck by a held bot fist", true, Who::Bot, Who::Red, false},
        {"blue struck by a red punch", false, Who::Red, Who::Blue, false},
        {"red head on the floor", true, Who::Red, Who::Red, true},
        {"bot head on the floor", true, Who::Bot, Who::Bot, true},
        {"red head outside the ring", true, Who::Red, Who::Red, false, true},
        {"bot head outside the ring", true, Who::Bot, Who::Bot, false, true},
        {"blue head outside the ring", false, Who::Blue, Who::Blue, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadMode(c.bot);
        fx.red->inPunchRight1 = fx.red->inPunchLeft1 = true;
        if (fx.bot) fx.bot->rightFistHeld = true;
        FighterBody& struck = body(c.struck);
        struck.fighting = false;
        if (c.headOutside) {
            struck.parts[Part::Head]->transform().setPosition({12, 3, 0});
            struck.parts[Part::Head]->getComponent<Rigidbody>()->setVelocity(Vector3::zero());
        } else if (c.headToFloor)
            struck.parts[Part::Head]->transform().setPosition(
                {at(struck.parts[Part::Head]).x, 0.3f, 0});
        else
            fistTo(body(c.striker), false, at(struck.parts[Part::Head]));
        frames(3);
        EXPECT_FLOAT_EQ(control().sides[Side::Red].health, 100);
        EXPECT_FLOAT_EQ(control().sides[Side::Blue].health, 100);
    }
}

// A Red head on the floor or outside the ring ends Red's round at once; a Blue head there
// costs one ordinary hit; a body on the floor costs nothing.
TEST_F(Hits, AHeadOnTheFloorOrOutside) {
    struct Case {
        const char* name;
        bool bot;
        Who who;
        bool head;
        Vector3 to;
        float redAfter, blueAfter;
        bool blueWins, redWins;
    };
    const Vector3 floor(0, 0.3f, 0), out(12, 3, 0);
    const Case cases[] = {
        {"red head on the floor", true, Who::Red, true, floor, -900, 100, true, false},
        {"red head outside the ring", true, Who::Red, true, out, -900, 100, true, false},
        {"red body on the floor", true, Who::Red, false, floor, 100, 100, false, false},
        {"bot head on the floor", true, Who::Bot, true, floor, 100, 90, false, false},
        {"bot head outside the ring", true, Who::Bot, true, out, 100, 90, false, false},
        {"blue head on the floor", false, Who::Blue, true, floor, 100, 90, false, false},
        {"red head on the floor, two players", false, Who::Red, true, floor, -900, 100, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadMode(c.bot);
        FighterBody& f = body(c.who);
        f.fighting = true;
        GameObject* part = c.head ? f.parts[Part::Head] : f.parts[Part::Body];
        part->transform().setPosition(c.to);
        part->getComponent<Rigidbody>()->setVelocity(Vector3::zero());
        frames(3);
        EXPECT_FLOAT_EQ(control().sides[Side::Red].health, c.redAfter);
        EXPECT_FLOAT_EQ(control().sides[Side::Blue].health, c.blueAfter);
        EXPECT_EQ(control().sides[Side::Blue].wonRound, c.blueWins);
        EXPECT_EQ(control().sides[Side::Red].wonRound, c.redWins);
        // The bar shows empty, whatever the health below 0.
        if (c.redAfter < 0) {
            EXPECT_FLOAT_EQ(control().sides[Side::Red].healthBar->fillAmount(), 0);
        }
    }
}

// The finishing hit throws the loser and opens the ring's invisible wall; the bot's hit
// component says so in the debug log.
TEST_F(Hits, TheFinishingHitThrowsTheLoserAndOpensTheRing) {
    struct Case {
        const char* name;
        bool bot;
        Who striker, struck;
        int deadForceLines;
    };
    const Case cases[] = {
        {"bot finished", true, Who::Red, Who::Bot, 1},
        {"red finished by the bot", true, Who::Bot, Who::Red, 0},
        {"blue finished", false, Who::Red, Who::Blue, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadMode(c.bot);
        LogCapture log;
        GameObject* wall = fx.redHits.head->ringCollider;
        ASSERT_NE(wall, nullptr);
        bool redStruck = c.struck == Who::Red;
        (redStruck ? control().sides[Side::Red].health : control().sides[Side::Blue].health) = 10;
        FighterBody& struck = body(c.struck);
        struck.fighting = true;
        fx.red->inPunchRight1 = true;
        if (fx.bot) fx.bot->rightFistHeld = true;
        if (fx.blue) fx.blue->inPunchRight2 = true;
        float upBefore = struck.bodies[Part::Root]->velocity().y;
        fistTo(body(c.striker), false, at(struck.parts[Part::Head]));
        frames(1);
        for (int i = 0; i < 3 && wall->activeSelf(); ++i) frames(1);
        EXPECT_FALSE(wall->activeSelf());
        EXPECT_EQ(log.count("dead force"), c.deadForceLines);
        EXPECT_GT(struck.bodies[Part::Root]->velocity().y - upBefore, 5.0f) << "thrown up";
        EXPECT_TRUE(redStruck ? control().sides[Side::Blue].wonRound
                              : control().sides[Side::Red].wonRound);
    }
}

// A hit plays the struck fighter's own hit sound; with an empty list the hit still counts,
// silently.
TEST_F(Hits, TheStruckFightersHitSoundAndAnEmptyList) {
    for (bool emptyList : {false, true}) {
        SCOPED_TRACE(emptyList ? "no hit sounds" : "hit sounds");
        for (bool botStruck : {true, false}) {
            SCOPED_TRACE(botStruck ? "bot struck" : "red struck");
            loadMode(true);
            FighterBody& struck = botStruck ? static_cast<FighterBody&>(*fx.bot) : *fx.red;
            FighterBody& striker = botStruck ? static_cast<FighterBody&>(*fx.red) : *fx.bot;
            ASSERT_NE(struck.hitSource, nullptr);
            if (emptyList) struck.hitClips.clear();
            struck.fighting = true;
            fx.red->inPunchRight1 = true;
            fx.bot->rightFistHeld = true;
            fistTo(striker, false, at(struck.parts[Part::Head]));
            frames(3);
            expectHits(
                botStruck ? control().sides[Side::Blue].health : control().sides[Side::Red].health,
                true);
            EXPECT_EQ(struck.hitSource->isPlaying(), !emptyList);
        }
    }
}

}  // namespace rs::test

namespace rs::test {

// The ring's push-back trigger pushes a player fighter in along its move direction even
// while it is not live; the bot's hit components have no push.
TEST_F(Hits, PushBackFromTheRopesEvenWhenNotLive) {
    options.distance = 14;  // both body objects start inside the push-back bands
    options.bot = true;
    options.live = false;
    engine.setPrefs(&store);
    engine.time().fixedDeltaTime = 0.02f;
    store.setInt(settings_keys::player, 1);
    engine.scenes().add("ropes", [this](Scene& s) {
        fx = buildFightFixture(s, options);
        fx.red->force = fx.bot->force = 200;  // a push that stands out of the sway
    });
    ASSERT_TRUE(engine.scenes().loadNow("ropes"));
    ASSERT_FALSE(fx.red->fighting);
    float maxRed = 0, maxBot = 0;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        maxRed = std::fmax(maxRed, fx.red->bodies[Part::Body]->velocity().x);
        maxBot = std::fmax(maxBot, -fx.bot->bodies[Part::Body]->velocity().x);
    }
    // Settling against the invisible wall alone moves a body by a few metres a second.
    EXPECT_GT(maxRed, 20.0f) << "Red pushed in (+x)";
    EXPECT_LT(maxBot, 5.0f) << "the bot is not pushed";
}

}  // namespace rs::test

namespace rs::test {

// The hit-stop: a fist on a head in a live fight slows the game for about 70 ms of real time
// (the hit's frame and 3 more at 60 a second), a knock-out punch slower and for longer; a
// body hit does not hold. Reduced flashing halves the hold and its slowing. Time then runs at the
// stored speed. The physics step stays the stored speed's all along.
TEST_F(Hits, AHeadHitHoldsThePictureAndAKnockOutLonger) {
    struct Case {
        const char* name;
        bool onHead, knockOut, reduced;
        int slowFrames;  // frames after the hit's frame that end with time still slowed
        float slowestScale;
    };
    const Case cases[] = {
        {"head hit", true, false, false, 3, 0.2f},
        {"body hit", false, false, false, 0, 1},
        {"knock-out", true, true, false, 19, 0.15f},
        {"head hit, reduced flashing", true, false, true, 1, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.setInt(settings_keys::reducedFlashing, c.reduced ? 1 : 0);
        loadMode(true);
        control().fighting = true;
        fx.bot->fighting = true;
        fx.red->inPunchRight1 = true;
        if (c.knockOut) control().sides[Side::Blue].health = 5;
        fistTo(*fx.red, false,
               at(c.onHead ? fx.bot->parts[Part::Head] : fx.bot->parts[Part::Body]));
        const float before = control().sides[Side::Blue].health;
        int hitFrame = -1, slow = 0;
        float slowest = 1;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            if (hitFrame < 0 && control().sides[Side::Blue].health < before) hitFrame = i;
            if (hitFrame >= 0 && i > hitFrame) {
                float scale = engine.time().timeScale;
                if (scale < 1) ++slow;
                // Slowed time takes fewer physics steps, never shorter ones.
                EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f) << "frame " << i;
                slowest = std::min(slowest, scale);
            }
            // One hit: the fist stops counting once it has landed.
            if (hitFrame >= 0) fx.red->inPunchRight1 = false;
        }
        ASSERT_GE(hitFrame, 0) << "the fist landed";
        EXPECT_EQ(slow, c.slowFrames);
        EXPECT_FLOAT_EQ(slowest, c.slowestScale);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1) << "the stored speed is back";
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
        EXPECT_EQ(control().roundDecided, c.knockOut);
    }
}

}  // namespace rs::test
