#include "frontend/IntroSequence.hpp"

#include "frontend/MatchStateReset.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void IntroSequence::play() {
    // A new start begins with no match; the player's settings stay as they were left.
    clearMatchState(prefs());
    if (playButton) playButton->setActive(false);
    startRoutine(revealPanels());
}

void IntroSequence::loadMenuByName() {
    engine().scenes().load("mainmenu");
}

Routine IntroSequence::revealPanels() {
    for (GameObject* p : panels) {
        if (p) p->setActive(true);
        if (panelSound) panelSound->play();
        co_await waitSeconds(0.4);
    }
    if (logoSound) logoSound->play();
    co_await waitSeconds(3.1);
    engine().scenes().load(1);
}

}  // namespace rs
