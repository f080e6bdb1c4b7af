#pragma once
#include <cstdint>
#include <string>

#include "fighter/Side.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/FoundObject.hpp"
#include "platform/core/System.hpp"
#include "platform/math/Random.hpp"

namespace rs {

// Plays a human side of a fight the way a person's thumbs would: pointer down and up on the
// visible on-screen fight buttons, one finger for the steps and one for the fists. It looks
// only at what a player sees: where the two fighters stand, whether the fight is on (the
// health bars are up, no finish banner), which buttons are on screen and its own energy bar.
// It walks in when out of reach, punches in reach with a person's rhythm (holds, gaps,
// breathers, a step back now and then) and rests when its energy runs low.
//
// Runs in the input poll, so its presses reach the event system like any backend's. Lives
// across scene loads; a load lets go of every finger it holds.
class AutoplayDriver : public System {
public:
    // Timing of one player, in seconds of real time (a person's clock).
    struct Style {
        float reach = 3.6f;  // body distance at which it starts punching
        float tooClose = 2.0f;
        float holdMin = 0.10f, holdMax = 0.28f;  // a punch button held
        float gapMin = 0.25f, gapMax = 0.9f;     // between punches
        float breatherChance = 0.12f;            // after a punch, a longer pause
        float breatherMin = 0.6f, breatherMax = 1.8f;
        float backOffChance = 0.1f;  // after a punch, a step back
        float stepMin = 0.25f, stepMax = 0.7f;
        float reactMin = 0.12f, reactMax = 0.35f;  // noticing the fight start
        float restBelow = 25;                      // energy bar value that makes it rest
    };

    AutoplayDriver(Engine& engine, bool red, bool blue, uint64_t seed);
    Style style;

    void pollInput() override;
    void afterSceneLoad() override;

private:
    struct Finger {
        int id = 0;
        std::string button;  // held button, empty when up
        double until = 0;    // when to let go
    };
    struct Player {
        bool on = false;
        Side side = Side::Red;
        Finger move, fist;
        double nextAction = 0;  // no new press before this
        bool wasLive = false;
        bool resting = false;
    };
    Player players_[2];
    // What it looks at every frame, found once and kept while it stands (per side: 0 Red).
    FoundObject healthPanel_{object_names::healthPanel}, finishPanel_{object_names::finishPanel};
    FoundObject redBody_{object_names::redBody}, blueBody_{object_names::blueBody},
        botBody_{object_names::botBody};
    FoundObject energyBars_[2]{FoundObject(object_names::redEnergyBar),
                               FoundObject(object_names::blueEnergyBar)};
    FoundObject leftFistButtons_[2]{FoundObject(object_names::redLeftFistButton),
                                    FoundObject(object_names::blueLeftFistButton)};
    FoundObject rightFistButtons_[2]{FoundObject(object_names::redRightFistButton),
                                     FoundObject(object_names::blueRightFistButton)};
    Random rng_;
    double now_ = 0;

    void play(Player& p);
    void press(Finger& f, const std::string& button, double hold);
    void release(Finger& f);
    float pick(float a, float b) { return rng_.range(a, b); }
};

}  // namespace rs
