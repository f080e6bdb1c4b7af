/*
 * Drives the main menu, the loading scene and the winner scene from one start routine, which sets
 * up what the two flags ask for and then turns into the camera's frame loop. Timed steps run as
 * separate routines so that their waits don't hold up the glide. The view buttons switch panels
 * and change cameraTarget, which glide reads on its next frame. The match mode travels through the
 * settings store: startMatch writes it, and startSequence reads it back in the loading scene to
 * choose the fight.
 */
#include "frontend/MainMenu.hpp"

#include <algorithm>

#include "ads/AdManager.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/MusicKeeper.hpp"
#include "frontend/SettingsPanel.hpp"
#include "match/GameSpeed.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/anim/AnimationPlayer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/ui/Panel.hpp"

namespace rs {

namespace keys = settings_keys;

namespace {

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// The menu's settings panel usually sits hidden until its button is pressed, and the
// ordinary look-ups see active objects only.
SettingsPanel* findSettingsPanel(const Scene& scene) {
    // Walks the whole object list and skips destroyed entries; the first panel found wins, and
    // null means the scene has none.
    for (const auto& o : scene.objects())
        if (!o->isDestroyed())
            if (auto* p = o->getComponent<SettingsPanel>()) return p;
    return nullptr;
}

}  // namespace

void MainMenu::start() {
    startRoutine(startSequence());
}

Routine MainMenu::startSequence() {
    // This flag belongs to the class, not to an instance, so a pause set in a fight would
    // otherwise last into this scene.
    MatchController::fightPaused = false;
    if (redFighter) redFighter->fighting = true;
    if (blueFighter) blueFighter->fighting = true;
    bool menu = !isLoadingScene && !isWinnerScene;
    if (menu) {
        settingsPanel = findSettingsPanel(scene());
        markBotLevel();
        cameraTarget = homeView;
        startRoutine(showMenuLater());
        startRoutine(bounceAndShake());
    }
    if (isLoadingScene) {
        storedMode = keys::mode(prefs());
        if (storedMode == 1) startRoutine(loadSinglePlayerLater());
        if (storedMode == 2) startRoutine(loadTwoPlayerLater());
    }
    if (isWinnerScene) {
        if (cameraShake) cameraShake->play();
        // With no winner stored, the default 1 makes red the winner.
        lastWinner = prefs().getInt(keys::winner, 1);
        schedule("waitforInterstitial", 1.0, [this] { showInterstitial(); });
        if (lastWinner == 2) celebrateBlue();
        if (lastWinner == 1) celebrateRed();
    }
    // If the keeper already started the music in the winner scene, it is left to run on instead of
    // being played again.
    if (menu) {
        GameObject* keeper = scene().find(object_names::menuMusic);
        musicKeeper = keeper ? keeper->getComponent<MusicKeeper>() : nullptr;
        if (musicKeeper && !musicKeeper->startedInWinnerScene && musicKeeper->music)
            musicKeeper->music->play();
    }
    for (;;) {
        glide();
        co_await nextFrame();
    }
}

// Covers a share of the remaining distance each frame, so the camera slows as it nears the target.
// With glideRate 0.1 and time scale 0.5 the share is 0.2, and a gap of 10 shrinks to 8. The clamp
// to 1 stops very slow time from throwing the camera past the target. Only the position moves;
// rotation is left alone.
void MainMenu::glide() {
    if (!mainCamera || !cameraTarget) return;
    Transform& cam = mainCamera->transform();
    Vector3 from = cam.position();
    Vector3 to = cameraTarget->position();
    if (from == to) return;
    // The factor is per frame at time scale 1 and grows as the game slows; a stopped clock
    // would divide by zero, so the camera holds still then.
    float scale = time().timeScale;
    if (scale <= 0) return;
    float t = std::clamp(glideRate * (1.0f / scale), 0.0f, 1.0f);
    cam.setPosition(from + (to - from) * t);
}

Routine MainMenu::showMenuLater() {
    co_await waitSeconds(1.5);
    AdManager::ShowBannerAds();
    show(menuPanel, true);
}

Routine MainMenu::bounceAndShake() {
    co_await waitSeconds(0.6);
    if (titleBounce) titleBounce->play();
    co_await waitSeconds(0.2);
    if (cameraShake) cameraShake->play();
}

// The fight loads about 4.5 s after the start: 1.5 s before the interstitial and the panel, then 3
// s with the panel up.
Routine MainMenu::loadSinglePlayerLater() {
    co_await waitSeconds(1.5);
    AdManager::ShowInterstitialAds();
    show(loadingPanel, true);
    show(cpuBanner, true);
    co_await waitSeconds(3);
    engine().scenes().load(scene_names::singlePlayer);
}

Routine MainMenu::loadTwoPlayerLater() {
    co_await waitSeconds(1.5);
    AdManager::ShowInterstitialAds();
    show(twoPlayerBanner, true);
    show(loadingPanel, true);
    co_await waitSeconds(3);
    engine().scenes().load(scene_names::twoPlayer);
}

void MainMenu::showInterstitial() {
    AdManager::ShowInterstitialAds();
}

// Turns the transform cameraTarget points at, not the camera itself, and only when both views are
// set; confetti and panel appear either way.
void MainMenu::celebrateRed() {
    if (cameraTarget && redWinnerView) cameraTarget->setRotation(redWinnerView->rotation());
    show(redConfetti, true);
    show(redWinnerPanel, true);
}

void MainMenu::celebrateBlue() {
    if (cameraTarget && blueWinnerView) cameraTarget->setRotation(blueWinnerView->rotation());
    show(blueConfetti, true);
    show(blueWinnerPanel, true);
}

void MainMenu::showModeChoice() {
    if (isLoadingScene) return;
    show(menuPanel, false);
    show(scenePanel, true);
    // Set again here because showHowToPlay leaves its own rate behind. backToMenu sets none, so
    // the way home uses the rate of the way out.
    glideRate = menuGlideRate;
    cameraTarget = playView;
}

void MainMenu::backToMenu() {
    if (isLoadingScene) return;
    show(howToPlayPanel, false);
    show(scenePanel, false);
    show(menuPanel, true);
    cameraTarget = homeView;
}

void MainMenu::backToModeChoice() {
    if (isLoadingScene) return;
    show(scenePanel, true);
    show(selectPanel, false);
}

void MainMenu::showHowToPlay() {
    if (isLoadingScene) return;
    show(menuPanel, false);
    show(howToPlayPanel, true);
    glideRate = howToPlayGlideRate;
    cameraTarget = howToPlayView;
}

void MainMenu::openSettings() {
    if (isLoadingScene) return;
    if (settingsPanel) settingsPanel->showStoredSettings();
    show(settingsPanelObject, true);
    show(menuPanel, false);
    glideRate = menuGlideRate;
    cameraTarget = settingsView;
}

void MainMenu::closeSettings() {
    if (isLoadingScene) return;
    show(settingsPanelObject, false);
    // Stored before GameSpeed::findtime runs, so a read of the store from there finds the new
    // speed.
    if (settingsPanel) settingsPanel->storeSettings();
    GameSpeed::findtime();
    show(menuPanel, true);
    cameraTarget = homeView;
}

void MainMenu::startMatch(int32_t mode) {
    prefs().setInt(keys::round, 0);
    prefs().setInt(keys::score1, 0);
    prefs().setInt(keys::score2, 0);
    show(menuPanel, false);
    prefs().setInt(keys::player, mode);
    if (settingsPanel) {
        // A panel whose start never ran holds no stored values: writing its fields would
        // put zeros in the store.
        if (!settingsPanel->hasRead()) settingsPanel->readStored();
        settingsPanel->storeSettings();
    }
    cameraTarget = matchView;
    engine().scenes().load(scene_names::loading);
    AdManager::HideBannerAds();
}

void MainMenu::startSinglePlayer() {
    if (isLoadingScene) return;
    startMatch(1);
}

void MainMenu::startTwoPlayer() {
    if (isLoadingScene) return;
    startMatch(2);
}

void MainMenu::rematch() {
    if (isLoadingScene) return;
    // The match's round and stars are already cleared by its end; clear them again so a
    // damaged store cannot carry stars into the new match.
    prefs().setInt(keys::round, 0);
    prefs().setInt(keys::score1, 0);
    prefs().setInt(keys::score2, 0);
    // The stored mode is not touched, so the loading scene picks the same kind of fight.
    engine().scenes().load(scene_names::loading);
}

void MainMenu::chooseBotLevel(int level) {
    if (isLoadingScene) return;
    prefs().setInt(keys::botLevel, level);
    markBotLevel();
}

// The chosen level's button is lit, the others dim.
void MainMenu::markBotLevel() {
    // Reads the level back from the store, so the marking follows what was saved: level 1 lights
    // the second button and dims the other two. Missing buttons are skipped.
    int level = keys::storedBotLevel(prefs());
    for (int i = 0; i < 3; ++i)
        if (Panel* p = botLevelButtons[i]) p->color = i == level ? levelLit : levelDim;
}

void MainMenu::goToMenu() {
    engine().scenes().load(scene_names::mainMenu);
}

}  // namespace rs
