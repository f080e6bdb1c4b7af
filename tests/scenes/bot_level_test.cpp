// The bot's levels on the real single-player scene: a level changes the bot driver and what
// the bot's fists take from Red, never the bot's body; normal (also what an absent or
// damaged value reads as) is the scene's own tuning; the hard bot follows a player who
// backs to the ropes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/GameWorld.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/FightTuning.hpp"

namespace rs::test {
namespace {

// What the level may change, and what it must not, as the scene built them.
struct Built {
    BotDriverTuning driver;
    float headDamage = 0, bodyDamage = 0;
    std::vector<float> body;  // masses and joint springs of every part of the bot
};

class BotLevels : public GameWorld {
protected:
    MatchController* gc = nullptr;

    void loadAt(int stored) {
        store.deleteKey(settings_keys::botLevel);
        if (stored >= 0) store.setInt(settings_keys::botLevel, stored);
        store.setInt(settings_keys::player, 1);
        load(scene_names::singlePlayer);
        gc = engine.scene().findObjectOfType<MatchController>();
        ASSERT_TRUE(gc && gc->bot && gc->redFighter);
    }
    Built built() {
        Built b;
        auto* d = engine.scene().findObjectOfType<BotDriver>();
        b.driver = {d->punchMin,     d->punchMax,     d->minStepTime,  d->maxStepTime,
                    d->minPunchHold, d->maxPunchHold, d->chaseDistance};
        for (HitDetector* h : engine.scene().findObjectsOfType<HitDetector>())
            if (h->side == Side::Red)
                (h->part == Part::Head ? b.headDamage : b.bodyDamage) = h->hitDamage;
        for (Rigidbody* r : gc->bot->bodies)
            if (r) b.body.push_back(r->mass());
        for (BodyJoint* j : gc->bot->joints)
            if (j) b.body.push_back(j->angularXDrive().positionSpring);
        b.body.push_back(gc->bot->massforce);
        return b;
    }
    // The body distance of the two fighters.
    float distance() {
        return std::fabs(gc->redFighter->parts[Part::Body]->transform().position().x -
                         gc->bot->parts[Part::Body]->transform().position().x);
    }
};

TEST_F(BotLevels, ALevelChangesTheDriverAndTheFistsNeverTheBody) {
    const FightTuning t;
    loadAt(-1);
    const Built normal = built();
    // Absent, normal and anything stored that is no level: the scene's own tuning exactly.
    for (int stored : {-1, 1, 7, -3}) {
        SCOPED_TRACE(stored);
        loadAt(stored);
        Built b = built();
        EXPECT_EQ(b.driver.punchMin, t.driver.punchMin);
        EXPECT_EQ(b.driver.punchMax, t.driver.punchMax);
        EXPECT_EQ(b.driver.attackMin, t.driver.attackMin);
        EXPECT_EQ(b.driver.attackMax, t.driver.attackMax);
        EXPECT_EQ(b.driver.chaseDistance, 0) << "the normal bot keeps to its markers";
        EXPECT_EQ(b.headDamage, t.botHeadDamage);
        EXPECT_EQ(b.bodyDamage, t.botBodyDamage);
        EXPECT_EQ(b.body, normal.body);
    }
    loadAt(0);
    Built easy = built();
    loadAt(2);
    Built hard = built();
    for (const Built* b : {&easy, &hard}) EXPECT_EQ(b->body, normal.body) << "the same body";
    EXPECT_LT(easy.headDamage, normal.headDamage);
    EXPECT_GT(hard.headDamage, normal.headDamage);
    EXPECT_GT(easy.driver.punchMin, normal.driver.punchMin) << "the easy bot punches later";
    EXPECT_LT(hard.driver.punchMax, normal.driver.punchMax) << "the hard bot sooner";
    EXPECT_GT(hard.driver.chaseDistance, 0);
}

// Red walks back to the ropes and stays there. The normal bot keeps to its markers, out of
// reach; the hard bot walks in until it is in reach.
TEST_F(BotLevels, OnHardTheBotFollowsAPlayerWhoBacksToTheRopes) {
    struct Case {
        int level;
        bool comesInReach;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.level);
        loadAt(c.level);
        seconds(2.1);
        ASSERT_TRUE(gc->fighting);
        float redStart = gc->redFighter->parts[Part::Body]->transform().position().x;
        gc->fightButtons->left1PressDown();
        seconds(5);
        float redAt = gc->redFighter->parts[Part::Body]->transform().position().x;
        ASSERT_LT(redAt, redStart - 2) << "Red backed away";
        float nearest = distance();
        bool reached = false;
        for (int i = 0; i < 8 * 60 && !reached; ++i) {
            engine.runFrames(1);
            // A bot in reach may knock Red out, and the next round builds the scene anew.
            if (engine.scene().findObjectOfType<MatchController>() != gc) break;
            nearest = std::min(nearest, distance());
            reached = gc->botInReach;
        }
        if (engine.scene().findObjectOfType<MatchController>() == gc)
            gc->fightButtons->left1PressUp();
        std::printf("level %d: Red from x %.1f to %.1f, nearest bot %.1f\n", c.level, redStart,
                    redAt, nearest);
        EXPECT_EQ(reached, c.comesInReach);
        if (!c.comesInReach) {
            EXPECT_GT(nearest, 5.0f) << "the normal bot parks out of reach";
        }
    }
}

}  // namespace
}  // namespace rs::test
