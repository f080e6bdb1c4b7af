// Pause, resume and the in-game settings of the match controller.
#include "fighter/PlayerFighter.hpp"
#include "frontend/SettingsPanel.hpp"
#include "names/SettingsKeys.hpp"
#include "match/GameSpeed.hpp"
#include "match/MatchController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

#include "combat/BotHitDetector.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "opponents/BotDriver.hpp"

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

void MatchController::escapeKey() {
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

Routine MatchController::waitForEsc1() {
    co_await waitSeconds(0.1);
    pauseFight();
}

Routine MatchController::waitForEsc2() {
    co_await waitSeconds(0.1);
    continueFight();
}

void MatchController::pauseFight() {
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

Routine MatchController::waitForPause() {
    co_await waitSeconds(0.1);
    time().timeScale = 0;
    time().fixedDeltaTime = time().timeScale * kStep;
}

void MatchController::continueFight() {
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

Routine MatchController::settingsCor() {
    co_await waitSeconds(0.2);
    setMusic();
    setMass();
}

void MatchController::openSettingsPanel() {
    if (settingspanel) settingspanel->getSettings();
    if (settingsPanelObject) settingsPanelObject->setActive(true);
    if (healthPanel) healthPanel->setActive(false);
    if (pausePanel) pausePanel->setActive(false);
}

void MatchController::closeSettingsPanel() {
    if (settingspanel) settingspanel->saveSettings();
    if (settingsPanelObject) settingsPanelObject->setActive(false);
    refreshBlood(brukoPlayer1);
    if (whatPlayer == 2) refreshBlood(brukoPlayer2);
    if (whatPlayer == 1) refreshBlood(bot);
    if (healthPanel) healthPanel->setActive(true);
    if (pausePanel) pausePanel->setActive(true);
    setMusic();
}

void MatchController::setMusic() {
    musicVolume = prefs().getFloat(keys::music, keys::kMusicDefault);
    if (music) music->volume = musicVolume * 0.0015f;
}

void MatchController::setMass() {
    charactersMass = keys::positive(prefs(), keys::mass, keys::kMassDefault);
    float force = 2.0f / charactersMass;
    if (brukoPlayer1) brukoPlayer1->massforce = force;
    if (whatPlayer == 2 && brukoPlayer2) brukoPlayer2->massforce = force;
    if (whatPlayer == 1 && bot) bot->massforce = force;
}

void MatchController::setTime() {
    GameSpeed::findtime();
}

}  // namespace rs
