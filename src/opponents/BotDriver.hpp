#pragma once
#include <vector>

#include "match/MatchHooks.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace rs {

class AudioSource;
class Transform;
class BotFighter;
class MatchController;

// The bot driver: presses the bot fighter's control-set-2 buttons like a thumb would. Its
// whole view of the fight is root2's x against three ring markers, the match controller's
// in-reach flag and the bot's fighting. Two chains of timed routines (game time) run
// after startFight: the movement loop (waitForForce, then waitforRight / waitforLeft) and
// the punch loop (waitForPunch). The punch loop ends when the bot is no longer live; a
// punch released after the round's end stops every routine of the driver.
class BotDriver : public Component, public OpponentDriver {
public:
    float punchMin = 0, punchMax = 0;
    float punchWait = 0;
    float minTime = 0, maxTime = 0;
    float rightTime = 0, leftTime = 0;
    float attacktime = 0;
    float attackMin = 0, attackMax = 0;
    BotFighter* bot = nullptr;
    Transform* root2 = nullptr;
    Transform* centerpoint = nullptr;
    Transform* leftpoint = nullptr;
    Transform* rightpoint = nullptr;
    std::vector<AudioClipPtr> moveClips;
    AudioSource* moveSource = nullptr;

    // Finds "GameControl" and its match controller.
    void start() override;
    // Called by the match controller when the countdown ends.
    void startFight() override;
    void restartAfterPause() override;

    Routine waitForForce();
    Routine waitforRight();
    Routine waitforLeft();
    Routine waitForPunch();

private:
    bool incorotR = false;
    bool incorotL = false;
    RoutineHandle forceRoutine, rightRoutine, leftRoutine, punchRoutine;
    rs::MatchController* gmcontrol = nullptr;

    Routine waitForStart();
};

}  // namespace rs
