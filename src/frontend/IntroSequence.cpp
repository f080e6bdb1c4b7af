#include "frontend/IntroSequence.hpp"

#include "frontend/playerPrefs.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void IntroSequence::playbuttob() {
    // Every key of the match and the settings goes; the player's key map and comfort switches
    // stay (they would otherwise be lost at every start).
    clearKeepingPlayerPrefs(prefs());
    if (playbut) playbut->setActive(false);
    startRoutine(logobekle());
}

void IntroSequence::beklesahne() {
    engine().scenes().load("mainmenu");
}

Routine IntroSequence::logobekle() {
    for (GameObject* p : {p1, p2, p3, p4}) {
        if (p) p->setActive(true);
        if (panelsound) panelsound->play();
        co_await waitSeconds(0.4);
    }
    if (logosound) logosound->play();
    co_await waitSeconds(3.1);
    engine().scenes().load(1);
}

}  // namespace rs
