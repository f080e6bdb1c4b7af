#include <random>

#include "FighterWorld.hpp"

namespace rs::test {

// The fighters box along one line (world x): whatever happens, Red's body stays on the -x
// side of Blue's and neither root wanders far across the line.
class FightLine : public FighterWorld {
protected:
    float minGap = 1e9f, maxAcross = 0;
    void watch() {
        float gap = blue().parts[Part::Body]->transform().position().x -
                    red().parts[Part::Body]->transform().position().x;
        minGap = std::fmin(minGap, gap);
        for (PlayerFighter* f : {&red(), &blue()})
            maxAcross = std::fmax(maxAcross, std::fabs(rootPos(*f).z));
    }
    // A sideways shove on a random part of a random fighter, as a glancing punch gives.
    void shove(std::mt19937& rng) {
        std::uniform_real_distribution<float> across(-4, 4);
        std::uniform_int_distribution<int> part(0, 12), who(0, 1);
        PlayerFighter& f = who(rng) ? red() : blue();
        f.parts.items[part(rng)]->getComponent<Rigidbody>()->addForce({0, 0, across(rng)},
                                                                      ForceMode::VelocityChange);
    }
};

// Red walks into Blue for 10 s, shoved sideways now and then: it pushes, never slips past.
TEST_F(FightLine, WalkingIntoTheOtherNeverSwapsSides) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        minGap = 1e9f;
        maxAcross = 0;
        load(4.0f + 0.5f * seed);
        std::mt19937 rng(seed);
        red().fighting = true;
        frames(30);
        red().right1PressDown();
        for (int i = 0; i < 600; ++i) {
            if (i % 60 == 30) shove(rng);
            frames(1);
            watch();
        }
        red().right1PressUp();
        std::printf("seed %u: closest bodies %.2f apart, roots at most %.2f off the line\n", seed,
                    minGap, maxAcross);
        EXPECT_GT(minGap, 0.3f);
    }
}

// Two players brawl for a minute: random moves and punches, the buttons held and let go as
// thumbs do. They never pass each other.
TEST_F(FightLine, LongBrawlNeverPasses) {
    load(3.6f);
    fx.control->playMode = 2;
    red().fighting = blue().fighting = true;
    std::mt19937 rng(7);
    using Press = void (PlayerFighter::*)();
    struct Button {
        PlayerFighter* f;
        Press down, up;
    };
    std::vector<Button> buttons = {
        {&red(), &PlayerFighter::right1PressDown, &PlayerFighter::right1PressUp},
        {&red(), &PlayerFighter::left1PressDown, &PlayerFighter::left1PressUp},
        {&red(), &PlayerFighter::attackL1PressDown, &PlayerFighter::attackL1PressUp},
        {&red(), &PlayerFighter::attackR1PressDown, &PlayerFighter::attackR1PressUp},
        {&blue(), &PlayerFighter::right2PressDown, &PlayerFighter::right2PressUp},
        {&blue(), &PlayerFighter::left2PressDown, &PlayerFighter::left2PressUp},
        {&blue(), &PlayerFighter::attackL2PressDown, &PlayerFighter::attackL2PressUp},
        {&blue(), &PlayerFighter::attackR2PressDown, &PlayerFighter::attackR2PressUp},
    };
    std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
    std::uniform_int_distribution<int> hold(5, 40);
    for (int second = 0; second < 60; ++second) {
        for (int k = 0; k < 3; ++k) {
            Button& b = buttons[pick(rng)];
            (b.f->*b.down)();
            int n = hold(rng);
            for (int i = 0; i < n; ++i, frames(1)) watch();
            (b.f->*b.up)();
        }
        if (second % 5 == 0) shove(rng);
    }
    std::printf("brawl 60 s: closest bodies %.2f apart, roots at most %.2f off the line\n", minGap,
                maxAcross);
    EXPECT_GT(minGap, 0.3f);
    EXPECT_LT(maxAcross, 0.6f);
}

}  // namespace rs::test
