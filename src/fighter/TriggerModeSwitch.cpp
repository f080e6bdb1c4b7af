#include "fighter/TriggerModeSwitch.hpp"

#include "fighter/PlayerFighter.hpp"

namespace rs {

void TriggerModeSwitch::waitForTrigger() {
    // The bot body's own trigger-mode switch belongs to the bot fighter; a player fighter is
    // switched here.
    if (!isBot && Bruko_Player) Bruko_Player->setTriggersOff();
}

}  // namespace rs
