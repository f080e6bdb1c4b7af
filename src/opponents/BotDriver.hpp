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
// whole view of the fight is botRoot's x against three ring markers, the match controller's
// in-reach flag and the bot's fighting (and, when it chases, its opponent's x). Two chains of timed
// routines (game time) run after startFight: the movement loop (decideStep, then stepRight /
// stepLeft) and the punch loop (punchLoop). The punch loop ends when the bot is no longer live; a
// punch released after the round's end stops every routine of the driver.
class BotDriver : public Component, public OpponentDriver {
public:
    float punchMin = 0, punchMax = 0;
    float punchWait = 0;
    float minStepTime = 0, maxStepTime = 0;
    float rightStepTime = 0, leftStepTime = 0;
    float punchHold = 0;
    float minPunchHold = 0, maxPunchHold = 0;
    BotFighter* bot = nullptr;
    Transform* botRoot = nullptr;
    Transform* centreMarker = nullptr;
    Transform* leftMarker = nullptr;
    Transform* rightMarker = nullptr;
    // The hard bot also watches its opponent: when the body distance is above
    // chaseDistance (0: never) it walks at it rather than keeping to its markers, so a
    // player who backs to the ropes is followed there.
    float chaseDistance = 0;
    float chaseStepTime = 0;
    Transform* opponentRoot = nullptr;
    std::vector<AudioClipPtr> punchSounds;
    AudioSource* punchSource = nullptr;

    // Finds "GameControl" and its match controller.
    void start() override;
    // Called by the match controller when the countdown ends.
    void startFight() override;
    void restartAfterPause() override;

    Routine decideStep();
    Routine stepRight();
    Routine stepLeft();
    Routine punchLoop();

private:
    bool rightStepStarted = false;
    bool leftStepStarted = false;
    RoutineHandle stepRoutine, rightStepRoutine, leftStepRoutine, punchRoutine;
    rs::MatchController* match = nullptr;

    Routine waitForStart();
};

}  // namespace rs
