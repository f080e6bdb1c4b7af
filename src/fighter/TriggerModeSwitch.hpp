#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace rs {

class PlayerFighter;
class BotFighter;

// Switches a fighter's trigger mode off on behalf of the scene set-up.
class TriggerModeSwitch : public Component {
public:
    // True when serving the bot body, false for a player fighter.
    bool isBot = false;
    bool inBack = false;
    PlayerFighter* Bruko_Player = nullptr;
    BotFighter* bot = nullptr;
    bool check = false;
    bool inCor = false;
    RoutineHandle backCor;
    float waitTimer = 0;
    float waitTime = 0;

private:
    void waitForTrigger();
};

}  // namespace rs
