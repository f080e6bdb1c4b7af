/*
 * Runs the menu, loading and winner scenes according to isloading and iswinner. start launches a
 * single routine that prepares the scene, hands delays to side routines and then calls glide every
 * frame. The view buttons swap panels and give campos a new target, and the camera follows on
 * later frames. A match begins in two hops: startMatch stores the mode and loads LoadingScene,
 * where startSequence reads the mode and has the fight loaded.
 */
#include "frontend/menuControl.hpp"

#include <algorithm>

#include "ads/AdManager.hpp"
#include "fighter/BrukoController.hpp"
#include "frontend/DontDestroy.hpp"
#include "frontend/settingsKeys.hpp"
#include "frontend/settingsPanel.hpp"
#include "match/gamecontrol.hpp"
#include "match/timeControl.hpp"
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
settingsPanel* findSettingsPanel(const Scene& scene) {
    // Goes through the objects, active or not, and returns the first settingsPanel on a live one,
    // or null.
    for (const auto& o : scene.objects())
        if (!o->isDestroyed())
            if (auto* p = o->getComponent<settingsPanel>()) return p;
    return nullptr;
}

}  // namespace

void menuControl::start() {
    startRoutine(startSequence());
}

Routine menuControl::startSequence() {
    // Shared by the whole class, so a value left by a fight must be cleared when a new scene
    // starts.
    gamecontrol::isGamePaused = false;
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
        // The default 1 lets RedWin run when no winner is stored.
        whatplayerwin = prefs().getInt(keys::winner, 1);
        // The ad waits one second, while the celebration below starts at once.
        schedule("waitforInterstitial", 1.0, [this] { waitforInterstitial(); });
        if (whatplayerwin == 2) BlueWin();
        if (whatplayerwin == 1) RedWin();
    }
    if (menu) {
        GameObject* keeper = scene().find("BgPlayMusic");
        dontdest = keeper ? keeper->getComponent<DontDestroy>() : nullptr;
        if (dontdest && !dontdest->audioplay && dontdest->music) dontdest->music->play();
    }
    for (;;) {
        glide();
        co_await nextFrame();
    }
}

void menuControl::glide() {
    if (!cameraMain || !campos) return;
    Transform& cam = cameraMain->transform();
    Vector3 from = cam.position();
    Vector3 to = campos->position();
    if (from == to) return;
    // The factor is per frame at time scale 1 and grows as the game slows; a stopped clock
    // would divide by zero, so the camera holds still then.
    float scale = time().timeScale;
    if (scale <= 0) return;
    // Dividing by the time scale makes up for slowed time: lerpFloat 0.2 at scale 0.5 gives 0.4,
    // so a distance of 5 shrinks to 3. At scale 0.1 it would give 2, and the clamp makes that 1,
    // which lands on the target instead of passing it.
    float t = std::clamp(lerpFloat * (1.0f / scale), 0.0f, 1.0f);
    cam.setPosition(from + (to - from) * t);
}

Routine menuControl::waitForStart() {
    co_await waitSeconds(1.5);
    AdManager::ShowBannerAds();
    show(menuPanel, true);
}

// The waits add up: the animation plays at about 0.6 s and the shake at about 0.8 s.
Routine menuControl::waitforshake() {
    co_await waitSeconds(0.6);
    if (twoAnim) twoAnim->play();
    co_await waitSeconds(0.2);
    if (CamShake) CamShake->play();
}

Routine menuControl::waitForSingleLoad() {
    co_await waitSeconds(1.5);
    AdManager::ShowInterstitialAds();
    show(loadingPanel, true);
    show(cpu, true);
    co_await waitSeconds(3);
    engine().scenes().load("3_singlePlayer");
}

Routine menuControl::waitForTwoLoad() {
    co_await waitSeconds(1.5);
    AdManager::ShowInterstitialAds();
    show(player2, true);
    show(loadingPanel, true);
    co_await waitSeconds(3);
    engine().scenes().load("2_twoPlayer");
}

void menuControl::waitforInterstitial() {
    AdManager::ShowInterstitialAds();
}

// pos1 serves two scenes: here it lends its rotation, while playButton uses it as the camera's
// destination. pos2 is shared in the same way by BlueWin and howToPlayButton.
void menuControl::RedWin() {
    if (campos && pos1) campos->setRotation(pos1->rotation());
    show(winnerparticle1, true);
    show(WinnerPanel1, true);
}

void menuControl::BlueWin() {
    if (campos && pos2) campos->setRotation(pos2->rotation());
    show(winnerparticle2, true);
    show(Winnerpanel2, true);
}

void menuControl::playButton() {
    if (isloading) return;
    show(menuPanel, false);
    show(scenePanel, true);
    lerpFloat = lerpReset;
    campos = pos1;
}

void menuControl::backToMenuButton() {
    if (isloading) return;
    show(howToPlayPanel, false);
    show(scenePanel, false);
    show(menuPanel, true);
    campos = posreset;
}

void menuControl::backToSceneButton() {
    if (isloading) return;
    show(scenePanel, true);
    show(selectPanel, false);
}

void menuControl::howToPlayButton() {
    if (isloading) return;
    show(menuPanel, false);
    show(howToPlayPanel, true);
    // playButton and settingsButton set lerpReset instead; the two ways back to the menu keep
    // whichever rate was set last.
    lerpFloat = lerpHigh;
    campos = pos2;
}

void menuControl::settingsButton() {
    if (isloading) return;
    // settingspanel is the component and settingsPanel the object that is shown; the values are
    // fetched before the object appears.
    if (settingspanel) settingspanel->getSettings();
    show(settingsPanel, true);
    show(menuPanel, false);
    lerpFloat = lerpReset;
    campos = pos3;
}

void menuControl::settingsBackButton() {
    if (isloading) return;
    show(settingsPanel, false);
    if (settingspanel) settingspanel->saveSettings();
    timeControl::findtime();
    show(menuPanel, true);
    campos = posreset;
}

void menuControl::startMatch(int32_t mode) {
    prefs().setInt(keys::round, 0);
    prefs().setInt(keys::score1, 0);
    prefs().setInt(keys::score2, 0);
    show(menuPanel, false);
    // Must be stored before the load below, since LoadingScene picks the fight from it.
    prefs().setInt(keys::player, mode);
    if (settingspanel) {
        // A panel whose start never ran holds no stored values: writing its fields would
        // put zeros in the store.
        if (!settingspanel->hasRead()) settingspanel->readStored();
        settingspanel->saveSettings();
    }
    campos = pos4;
    engine().scenes().load("LoadingScene");
    AdManager::HideBannerAds();
}

void menuControl::singlePlayerButton() {
    if (isloading) return;
    startMatch(1);
}

void menuControl::twoPlayerButton() {
    if (isloading) return;
    startMatch(2);
}

void menuControl::goToMenu() {
    engine().scenes().load("1_mainMenu");
}

// whatplayer is filled from the store in the loading branch of startSequence; a value other than 1
// or 2 loads nothing.
void menuControl::GoToLevel() {
    if (whatplayer == 1) engine().scenes().load("3_singlePlayer");
    if (whatplayer == 2) engine().scenes().load("2_twoPlayer");
}

}  // namespace rs
