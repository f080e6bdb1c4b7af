// The bot driver fights a simply driven Red fighter for 30 s of game time in the small
// fight scene with a live match controller: the whole chain of driver, bot body, hit
// components, health and round decision runs on the real physics.
#include <cstdio>

#include "combat/FightWorld.hpp"
#include "platform/core/Log.hpp"

namespace rs::test {

class Bout : public FightWorld {};

namespace {

bool sane(FighterBody& f) {
    for (GameObject* p : f.parts) {
        auto* rb = p->getComponent<Rigidbody>();
        Vector3 pos = p->transform().position();
        if (!pos.isFinite() || !rb->velocity().isFinite()) return false;
        if (std::fabs(pos.x) > 40 || std::fabs(pos.z) > 40 || pos.y < -5) return false;
    }
    return true;
}

}  // namespace

TEST_F(Bout, BotDriverFightsRedForThirtySeconds) {
    options.bot = true;
    options.live = true;
    LogCapture quiet;  // the controller logs the fighters' distance every frame
    options.driver = {0.3f, 0.9f, 0.2f, 0.5f, 0.15f, 0.35f};
    load();
    PlayerFighter& red = *fx.red;
    BotFighter& bot = *fx.bot;
    int botPunches = 0, frame = 0;
    bool wasPunching = false, released = false;
    float lowestHealth1 = 100, lowestHealth2 = 100;
    // Red: walks in while out of reach, then throws a fist every 0.8 s, held 0.25 s.
    for (; frame < 30 * 60; ++frame) {
        bool near = control().botInReach;
        if (red.fighting) {
            released = true;
            if (near) {
                red.right1PressUp();
                int phase = frame % 48;
                bool left = (frame / 48) % 2 == 0;
                if (phase == 0) left ? red.attackL1PressDown() : red.attackR1PressDown();
                if (phase == 15) {
                    red.attackL1PressUp();
                    red.attackR1PressUp();
                }
            } else {
                red.right1PressDown();
            }
        }
        frames(1);
        bool punching = bot.leftFistHeld || bot.rightFistHeld;
        if (punching && !wasPunching) ++botPunches;
        wasPunching = punching;
        lowestHealth1 = std::fmin(lowestHealth1, control().sides[Side::Red].health);
        lowestHealth2 = std::fmin(lowestHealth2, control().sides[Side::Blue].health);
        ASSERT_TRUE(sane(red)) << "red at frame " << frame;
        ASSERT_TRUE(sane(bot)) << "bot at frame " << frame;
    }
    std::printf(
        "bout: bot punches %d, Red health %.0f (lowest %.0f), Blue health %.0f "
        "(lowest %.0f), decided %d, Red won %d, Blue won %d\n",
        botPunches, control().sides[Side::Red].health, lowestHealth1,
        control().sides[Side::Blue].health, lowestHealth2, control().roundDecided,
        control().sides[Side::Red].wonRound, control().sides[Side::Blue].wonRound);
    EXPECT_TRUE(released) << "the countdown released the fighters";
    EXPECT_GT(botPunches, 5) << "the driver threw punches once in reach";
    EXPECT_LT(lowestHealth1, 100) << "the bot landed hits";
    EXPECT_LT(lowestHealth2, 100) << "Red landed hits";
}

}  // namespace rs::test
