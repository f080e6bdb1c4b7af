// Two real fighters trading punches under the physics watcher at its tight thresholds: no
// joint pulled more than 0.10 m apart or 20 degrees past a limit in any frame. A body that
// turns fast against its neighbour within one long step (a foot flicked by the floor, a
// punched forearm) is what used to break them.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsWatcher.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "scenes/FighterExchange.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {

class ExchangeJoints : public EngineFixture {};

TEST_F(ExchangeJoints, HoldTogetherThroughThreeRoundsOfTheScript) {
    EngineFixture::physics();
    PhysicsWatcher& watch = engine.addSystem<PhysicsWatcher>();
    ASSERT_LE(watch.anchorSlack, 0.10f);
    ASSERT_LE(watch.angleSlack, 20.0f);
    FighterExchange ex(engine, 0.02f);
    ASSERT_EQ(engine.system<PhysicsWorld>()->settings(), PhysicsSettings::fast());
    ex.run(3 * FighterExchange::kScriptFrames);

    EXPECT_EQ(watch.failures(), 0) << watch.lastFailure();
    ASSERT_GE(watch.framesChecked(), 3 * FighterExchange::kScriptFrames);
    float gap = 0, past = 0;
    for (const PhysicsWatcher::Worst& w : watch.perFrame()) {
        gap = std::max(gap, w.gap);
        past = std::max(past, w.past);
    }
    EXPECT_LT(gap, 0.10f) << watch.figures();
    EXPECT_LT(past, 20.0f) << watch.figures();
    // The punches landed: this is an exchange, not two fighters standing.
    EXPECT_GT(gap, 0.0f);
}

}  // namespace rs::test
