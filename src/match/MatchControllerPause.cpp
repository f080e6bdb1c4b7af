// Pause, resume and the in-game settings of the match controller.
#include "fighter/PlayerFighter.hpp"
#include "match/GameSpeed.hpp"
#include "match/MatchController.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

#include <utility>

#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"

namespace rs {

namespace keys = settings_keys;

namespace {

constexpr int kEscape = 27;
constexpr float kStep = 0.02f;

template <class F>
void setStart(F* fighter, bool on) {
    if (fighter) fighter->fighting = on;
}

}  // namespace

void MatchController::escapeKey() {
    bool given = std::exchange(escapeGiven, false);
    if (!given && !input().getKeyDown(kEscape)) return;
    if (!given && pauseGate && !pauseGate(PauseRequest::Escape)) return;
    if (onPauseRequest) onPauseRequest(PauseRequest::Escape);
    if (fightPaused) {
        // Resuming waits for nothing: a 0.1 s game-time wait cannot pass while time is still.
        ByEscape by(*this);
        continueFight();
    } else if (fighting) {
        // A second press before the first one's pause has landed pauses again, which keeps
        // the first pause's freeze.
        startRoutine(waitForEsc1());
    }
    // Otherwise (countdown, a decided round, the menu) the key does nothing: a resume
    // there would release fighters that were never paused.
}

Routine MatchController::waitForEsc1() {
    co_await waitSeconds(0.1);
    ByEscape by(*this);
    pauseFight();
}

Routine MatchController::waitForEsc2() {
    co_await waitSeconds(0.1);
    ByEscape by(*this);
    continueFight();
}

void MatchController::pauseFight() {
    if (pauseGate && !byEscape && !pauseGate(PauseRequest::Pause)) return;
    if (onPauseRequest && !byEscape) onPauseRequest(PauseRequest::Pause);
    pausebuttonGame->setActive(false);
    // A second pause (Escape twice within 0.1 s) must not forget that the fight was live.
    if (!fightPaused) pausedLive = fighting;
    fighting = false;
    pauseRequested = true;
    fightPaused = true;
    setStart(redFighter, false);
    if (playMode == 2) setStart(bluePlayer, false);
    if (playMode == 1) setStart(bot, false);
    pausePanel->setActive(true);
    if (hideButtonsWhenIdle && buttonPanel) buttonPanel->setActive(false);
    // A repeated pause keeps the first one's freeze: restarting the wait would let the fight
    // run on for 0.1 s after every extra press.
    if (!freezePending) {
        freezePending = true;
        pauseRoutine = startRoutine(waitForPause());
    }
}

Routine MatchController::waitForPause() {
    co_await waitSeconds(0.1);
    freezePending = false;
    time().timeScale = 0;
    time().fixedDeltaTime = time().timeScale * kStep;
}

void MatchController::continueFight() {
    if (pauseGate && !byEscape && !pauseGate(PauseRequest::Resume)) return;
    if (onPauseRequest && !byEscape) onPauseRequest(PauseRequest::Resume);
    // A resume within 0.1 s of the pause must not let the pending freeze land afterwards.
    stopRoutine(pauseRoutine);
    freezePending = false;
    bool live = fightPaused && pausedLive;
    settingsRoutine = startRoutine(applySettings());
    pausebuttonGame->setActive(true);
    fightPaused = false;
    if (live) {
        fighting = true;
        setStart(redFighter, true);
        if (playMode == 2) setStart(bluePlayer, true);
        if (playMode == 1) {
            // Restart the driver's loops instead of adding a second pair, and let go of what
            // its stopped loops were holding.
            if (botDriver) botDriver->restartAfterPause();
            setStart(bot, true);
        }
    }
    pausedLive = false;
    pausePanel->setActive(false);
    // The stored game speed comes back with the fight (and with it a valid physics step: the
    // pause left the step at 0, and without a step the world would stay frozen).
    setTime();
    if (hideButtonsWhenIdle && buttonPanel) buttonPanel->setActive(false);
}

Routine MatchController::applySettings() {
    co_await waitSeconds(0.2);
    setMusic();
    setMass();
}

void MatchController::openSettingsPanel() {
    settingsControl->showStoredSettings();
    settingsPanelObject->setActive(true);
    healthPanel->setActive(false);
    pausePanel->setActive(false);
}

void MatchController::closeSettingsPanel() {
    settingsControl->storeSettings();
    settingsPanelObject->setActive(false);
    for (HitDetector* h : scene().findObjectsOfType<HitDetector>()) h->readBloodSetting();
    healthPanel->setActive(true);
    pausePanel->setActive(true);
    setMusic();
}

void MatchController::setMusic() {
    musicVolume = prefs().getFloat(keys::music, keys::kMusicDefault);
    music->volume = musicVolume * 0.0015f;
}

void MatchController::setMass() {
    charactersMass = keys::positive(prefs(), keys::mass, keys::kMassDefault);
    float force = 2.0f / charactersMass;
    if (redFighter) redFighter->massforce = force;
    if (playMode == 2 && bluePlayer) bluePlayer->massforce = force;
    if (playMode == 1 && bot) bot->massforce = force;
}

void MatchController::setTime() {
    GameSpeed::findtime();
}

}  // namespace rs
