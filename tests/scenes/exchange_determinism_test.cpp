// The simulation of two real fighters, pinned down: a scripted exchange hashed after a fixed
// number of steps, at two fixed steps. Any change to the physics, the rig or the fighter
// logic that alters the simulation changes the hash.
//
// When such a change is meant (new tuning, a new rig joint, a fix in the leg cycle), run
// this test, check the fighters by eye (scripts/screenshots, the fighters scene), and copy
// the new hash that the failure prints into kGolden below, in the same commit as the change.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "fighter/PlayerFighter.hpp"
#include "names/TagNames.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/FighterExchange.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {

struct Golden {
    float fixedStep;
    int steps;
    uint64_t hash;
};

constexpr Golden kGolden[] = {
    {0.02f, 600, 0x4322032a91b9b219ull},
    {0.01f, 600, 0x5379eb12c49d6ca2ull},
};

class Exchange : public EngineFixture {
protected:
    uint64_t run(float fixedStep, int steps) {
        EngineFixture::physics();
        FighterExchange ex(engine, fixedStep);
        ex.run(steps);
        for (const PlayerFighter* f : {ex.fighters().red, ex.fighters().blue})
            for (const GameObject* p : f->parts)
                EXPECT_TRUE(p->transform().position().isFinite()) << p->name;
        return ex.poseHash();
    }
};

TEST_F(Exchange, PoseAfterTheScriptMatchesItsGoldenHash) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.fixedStep);
        uint64_t h = run(g.fixedStep, g.steps);
        char got[32];
        std::snprintf(got, sizeof got, "0x%016" PRIx64 "ull", h);
        EXPECT_EQ(h, g.hash) << "the simulation changed: at fixed step " << g.fixedStep << " after "
                             << g.steps << " steps the pose hash is now " << got
                             << "; if that was meant, put it into kGolden";
    }
}

// Counts fists of either side arriving on its part.
struct FistsOn : Component {
    int n = 0;
    static bool fist(const std::string& tag) {
        return tag == tag_names::redHand || tag == tag_names::blueHand;
    }
    void onCollisionEnter(const Collision& c) override { n += fist(c.tag()); }
    void onTriggerEnter(Collider& other) override { n += fist(other.gameObject().tag); }
};

// Two runs in one process agree bit for bit, so nothing leaks from one engine to the next;
// and the exchange is a real one, with fists landing on both fighters.
TEST(ExchangeRepeat, TwoRunsAgreeAndBothFightersAreHit) {
    uint64_t h[2];
    for (uint64_t& v : h) {
        Engine engine;
        engine.addSystem<PhysicsWorld>();
        FighterExchange ex(engine, 0.02f);
        int *hits[2], *heads[2];
        for (int side = 0; side < 2; ++side) {
            const PlayerFighter* f = side ? ex.fighters().blue : ex.fighters().red;
            // Head or body: either is a fist landing on that fighter.
            hits[side] = &f->parts[Part::Body]->addComponent<FistsOn>().n;
            heads[side] = &f->parts[Part::Head]->addComponent<FistsOn>().n;
        }
        ex.run(300);
        v = ex.poseHash();
        EXPECT_GT(*hits[0] + *heads[0], 0) << "fists on Red";
        EXPECT_GT(*hits[1] + *heads[1], 0) << "fists on Blue";
    }
    EXPECT_EQ(h[0], h[1]);
}

}  // namespace rs::test
