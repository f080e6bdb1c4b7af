#pragma once
#include "scenes/FightWiring.hpp"

namespace rs {

class PlayerFighter;
class Image;
class Scene;
class Slider;
class Transform;
class BotDriver;
class BotFighter;
class MatchController;

// A small fight scene for tests and benchmarks: the ring, a live match controller on
// "GameControl" (mode from the stored "whatplayer", countdown, release at 2 s, energy
// bars, reach flag, round decision), Red, and either the bot with its driver and markers
// (mode 1) or the Blue player (mode 2), hit components on every head and body, health and
// energy bars. No effects, sounds, buttons, camera follow or HUD beyond the bars.
struct FightFixture {
    MatchController* control = nullptr;
    PlayerFighter* red = nullptr;
    PlayerFighter* blue = nullptr;
    BotFighter* bot = nullptr;
    BotDriver* driver = nullptr;
    // Blue's are the bot's in the one-player fixture.
    HitPair redHits, blueHits;
    Transform* centerpoint = nullptr;
    Transform* leftpoint = nullptr;
    Transform* rightpoint = nullptr;
};

struct FightFixtureOptions {
    // Body distance at the start (Red at -x, the other at +x).
    float distance = 7;
    // The bot (mode 1) or the Blue player (mode 2) as the opponent.
    bool bot = true;
    BotDriverTuning driver;
    // A live controller runs the fight (countdown, release, reach flag, energy bars); a
    // still one (its menu flag set) only keeps health and decides rounds, so a test sets
    // fighting, the reach flag and the driver's start itself.
    bool live = true;
    // Marker x positions (the ring's middle, and the two turning points of the bot).
    float centerX = 0, leftX = -1.5f, rightX = 1.5f;
};

FightFixture buildFightFixture(Scene& scene, const FightFixtureOptions& options = {});

}  // namespace rs
