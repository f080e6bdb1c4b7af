// Pause, resume and the in-game settings of the match controller.
#include "fighter/BrukoController.hpp"
#include "frontend/settingsKeys.hpp"
#include "frontend/settingsPanel.hpp"
#include "match/gamecontrol.hpp"
#include "match/timeControl.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

#include "combat/ImpactContact.hpp"
#include "combat/botimpactContact.hpp"
#include "fighter/botController.hpp"
#include "opponents/botControl.hpp"

namespace rs {

namespace keys = settings_keys;

namespace {

constexpr int kEscape = 27;
constexpr float kStep = 0.02f;

template <class F>
void setStart(F* fighter, bool on) {
    if (fighter) fighter->startBool = on;
}

template <class F>
void refreshBlood(F* fighter) {
    if (!fighter) return;
    if (fighter->bodyimpact) fighter->bodyimpact->setParticle();
    if (fighter->headimpact) fighter->headimpact->setParticle();
}

}  // namespace

void gamecontrol::escapeKey() {
    if (!input().getKeyDown(kEscape)) return;
    if (isGamePaused) {
        // Resuming waits for nothing: a 0.1 s game-time wait cannot pass while time is still.
        continueFight();
    } else if (startBool) {
        startRoutine(waitForEsc1());
    }
    // Otherwise (countdown, a decided round, the menu) the key does nothing: a resume
    // there would release fighters that were never paused.
}

Routine gamecontrol::waitForEsc1() {
    co_await waitSeconds(0.1);
    pauseFight();
}

Routine gamecontrol::waitForEsc2() {
    co_await waitSeconds(0.1);
    continueFight();
}

void gamecontrol::pauseFight() {
    if (pausebuttonGame) pausebuttonGame->setActive(false);
    // A second pause (Escape twice within 0.1 s) must not forget that the fight was live.
    if (!isGamePaused) pausedLive = startBool;
    startBool = false;
    ispause = true;
    isGamePaused = true;
    setStart(brukoPlayer1, false);
    if (whatPlayer == 2) setStart(brukoPlayer2, false);
    if (whatPlayer == 1) setStart(bot, false);
    if (pausePanel) pausePanel->setActive(true);
    if (isWebGL && buttonPanel) buttonPanel->setActive(false);
    stopRoutine(pauseCor);
    pauseCor = startRoutine(waitForPause());
}

Routine gamecontrol::waitForPause() {
    co_await waitSeconds(0.1);
    time().timeScale = 0;
    time().fixedDeltaTime = time().timeScale * kStep;
}

void gamecontrol::continueFight() {
    // A resume within 0.1 s of the pause must not let the pending freeze land afterwards.
    stopRoutine(pauseCor);
    bool live = isGamePaused && pausedLive;
    setCor = startRoutine(settingsCor());
    if (pausebuttonGame) pausebuttonGame->setActive(true);
    isGamePaused = false;
    if (live) {
        startBool = true;
        setStart(brukoPlayer1, true);
        if (whatPlayer == 2) setStart(brukoPlayer2, true);
        if (whatPlayer == 1) {
            if (botcontroller) {
                // Restart the driver's loops instead of adding a second pair, and let go of
                // what its stopped loops were holding.
                botcontroller->stopAllRoutines();
                if (bot) {
                    bot->attackL2PressUp();
                    bot->attackR2PressUp();
                    bot->left2PressUp();
                    bot->right2PressUp();
                }
                botcontroller->startRoutine(botcontroller->waitForStart());
            }
            setStart(bot, true);
        }
    }
    pausedLive = false;
    if (pausePanel) pausePanel->setActive(false);
    time().timeScale = 1;
    // The pause left the physics step at 0; without a step the world would stay frozen.
    time().fixedDeltaTime = time().timeScale * kStep;
    if (isWebGL && buttonPanel) buttonPanel->setActive(false);
}

Routine gamecontrol::settingsCor() {
    co_await waitSeconds(0.2);
    setMusic();
    setMass();
}

void gamecontrol::openSettingsPanel() {
    if (settingspanel) settingspanel->getSettings();
    if (settingsPanel) settingsPanel->setActive(true);
    if (healthPanel) healthPanel->setActive(false);
    if (pausePanel) pausePanel->setActive(false);
}

void gamecontrol::closeSettingsPanel() {
    if (settingspanel) settingspanel->saveSettings();
    if (settingsPanel) settingsPanel->setActive(false);
    refreshBlood(brukoPlayer1);
    if (whatPlayer == 2) refreshBlood(brukoPlayer2);
    if (whatPlayer == 1) refreshBlood(bot);
    if (healthPanel) healthPanel->setActive(true);
    if (pausePanel) pausePanel->setActive(true);
    setMusic();
}

void gamecontrol::setMusic() {
    musicVolume = prefs().getFloat(keys::music, keys::kMusicDefault);
    if (music) music->volume = musicVolume * 0.0015f;
}

void gamecontrol::setMass() {
    charactersMass = keys::positive(prefs(), keys::mass, keys::kMassDefault);
    float force = 2.0f / charactersMass;
    if (brukoPlayer1) brukoPlayer1->massforce = force;
    if (whatPlayer == 2 && brukoPlayer2) brukoPlayer2->massforce = force;
    if (whatPlayer == 1 && bot) bot->massforce = force;
}

void gamecontrol::setTime() {
    timeControl::findtime();
}

}  // namespace rs
