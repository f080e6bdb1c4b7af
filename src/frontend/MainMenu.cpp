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

namespace rs {

namespace keys = settings_keys;

namespace {

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// The menu's settings panel usually sits hidden until its button is pressed, and the
// ordinary look-ups see active objects only.
SettingsPanel* findSettingsPanel(const Scene& scene) {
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
    MatchController::isGamePaused = false;
    if (bruko1) bruko1->startBool = true;
    if (bruko2) bruko2->startBool = true;
    bool menu = !isloading && !iswinner;
    if (menu) {
        settingspanel = findSettingsPanel(scene());
        campos = posreset;
        startRoutine(waitForStart());
        startRoutine(waitforshake());
    }
    if (isloading) {
        whatplayer = keys::mode(prefs());
        if (whatplayer == 1) startRoutine(waitForSingleLoad());
        if (whatplayer == 2) startRoutine(waitForTwoLoad());
    }
    if (iswinner) {
        if (CamShake) CamShake->play();
        whatplayerwin = prefs().getInt(keys::winner, 1);
        schedule("waitforInterstitial", 1.0, [this] { waitforInterstitial(); });
        if (whatplayerwin == 2) BlueWin();
        if (whatplayerwin == 1) RedWin();
    }
    if (menu) {
        GameObject* keeper = scene().find(object_names::menuMusic);
        dontdest = keeper ? keeper->getComponent<MusicKeeper>() : nullptr;
        if (dontdest && !dontdest->audioplay && dontdest->music) dontdest->music->play();
    }
    for (;;) {
        glide();
        co_await nextFrame();
    }
}

void MainMenu::glide() {
    if (!cameraMain || !campos) return;
    Transform& cam = cameraMain->transform();
    Vector3 from = cam.position();
    Vector3 to = campos->position();
    if (from == to) return;
    // The factor is per frame at time scale 1 and grows as the game slows; a stopped clock
    // would divide by zero, so the camera holds still then.
    float scale = time().timeScale;
    if (scale <= 0) return;
    float t = std::clamp(lerpFloat * (1.0f / scale), 0.0f, 1.0f);
    cam.setPosition(from + (to - from) * t);
}

Routine MainMenu::waitForStart() {
    co_await waitSeconds(1.5);
    AdManager::ShowBannerAds();
    show(menuPanel, true);
}

Routine MainMenu::waitforshake() {
    co_await waitSeconds(0.6);
    if (twoAnim) twoAnim->play();
    co_await waitSeconds(0.2);
    if (CamShake) CamShake->play();
}

Routine MainMenu::waitForSingleLoad() {
    co_await waitSeconds(1.5);
    AdManager::ShowInterstitialAds();
    show(loadingPanel, true);
    show(cpu, true);
    co_await waitSeconds(3);
    engine().scenes().load(scene_names::singlePlayer);
}

Routine MainMenu::waitForTwoLoad() {
    co_await waitSeconds(1.5);
    AdManager::ShowInterstitialAds();
    show(player2, true);
    show(loadingPanel, true);
    co_await waitSeconds(3);
    engine().scenes().load(scene_names::twoPlayer);
}

void MainMenu::waitforInterstitial() {
    AdManager::ShowInterstitialAds();
}

void MainMenu::RedWin() {
    if (campos && pos1) campos->setRotation(pos1->rotation());
    show(winnerparticle1, true);
    show(WinnerPanel1, true);
}

void MainMenu::BlueWin() {
    if (campos && pos2) campos->setRotation(pos2->rotation());
    show(winnerparticle2, true);
    show(Winnerpanel2, true);
}

void MainMenu::playButton() {
    if (isloading) return;
    show(menuPanel, false);
    show(scenePanel, true);
    lerpFloat = lerpReset;
    campos = pos1;
}

void MainMenu::backToMenuButton() {
    if (isloading) return;
    show(howToPlayPanel, false);
    show(scenePanel, false);
    show(menuPanel, true);
    campos = posreset;
}

void MainMenu::backToSceneButton() {
    if (isloading) return;
    show(scenePanel, true);
    show(selectPanel, false);
}

void MainMenu::howToPlayButton() {
    if (isloading) return;
    show(menuPanel, false);
    show(howToPlayPanel, true);
    lerpFloat = lerpHigh;
    campos = pos2;
}

void MainMenu::settingsButton() {
    if (isloading) return;
    if (settingspanel) settingspanel->getSettings();
    show(settingsPanelObject, true);
    show(menuPanel, false);
    lerpFloat = lerpReset;
    campos = pos3;
}

void MainMenu::settingsBackButton() {
    if (isloading) return;
    show(settingsPanelObject, false);
    if (settingspanel) settingspanel->saveSettings();
    GameSpeed::findtime();
    show(menuPanel, true);
    campos = posreset;
}

void MainMenu::startMatch(int32_t mode) {
    prefs().setInt(keys::round, 0);
    prefs().setInt(keys::score1, 0);
    prefs().setInt(keys::score2, 0);
    show(menuPanel, false);
    prefs().setInt(keys::player, mode);
    if (settingspanel) {
        // A panel whose start never ran holds no stored values: writing its fields would
        // put zeros in the store.
        if (!settingspanel->hasRead()) settingspanel->readStored();
        settingspanel->saveSettings();
    }
    campos = pos4;
    engine().scenes().load(scene_names::loading);
    AdManager::HideBannerAds();
}

void MainMenu::singlePlayerButton() {
    if (isloading) return;
    startMatch(1);
}

void MainMenu::twoPlayerButton() {
    if (isloading) return;
    startMatch(2);
}

void MainMenu::goToMenu() {
    engine().scenes().load(scene_names::mainMenu);
}

void MainMenu::GoToLevel() {
    if (whatplayer == 1) engine().scenes().load(scene_names::singlePlayer);
    if (whatplayer == 2) engine().scenes().load(scene_names::twoPlayer);
}

}  // namespace rs
