#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace rs {

class AnimationPlayer;
class PlayerFighter;
class MusicKeeper;
class FeedbackPlayer;
class GameObject;
class Transform;
class SettingsPanel;

// The controller of the scenes around a match. Two scene flags choose its mode: the main
// menu (both clear), the loading scene (isloading) and the winner scene (iswinner).
// In the menu it answers the menu buttons, glides the camera between viewpoints, starts the
// music and the banner and starts a match; in the loading scene it shows an interstitial
// and the loading panel and loads the fight of the stored mode; in the winner scene it
// celebrates the stored winner. Every button does nothing while isloading is set.
class MainMenu : public Component {
public:
    bool iswinner = false;
    int32_t whatplayer = 0;
    int32_t whatplayerwin = 0;
    bool isloading = false;
    FeedbackPlayer* CamShake = nullptr;
    AnimationPlayer* twoAnim = nullptr;
    GameObject* cameraMain = nullptr;
    float lerpFloat = 0;
    float lerpReset = 0;
    float lerpHigh = 0;
    Transform* campos = nullptr;
    Transform* posreset = nullptr;
    Transform* pos1 = nullptr;
    Transform* pos2 = nullptr;
    Transform* pos3 = nullptr;
    Transform* pos4 = nullptr;
    rs::SettingsPanel* settingsControl = nullptr;
    GameObject* player2 = nullptr;
    GameObject* cpu = nullptr;
    PlayerFighter* bruko1 = nullptr;
    PlayerFighter* bruko2 = nullptr;
    MusicKeeper* dontdest = nullptr;
    GameObject* settingsPanelObject = nullptr;
    GameObject* howToPlayPanel = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* scenePanel = nullptr;
    GameObject* selectPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* WinnerPanel1 = nullptr;
    GameObject* Winnerpanel2 = nullptr;
    GameObject* winnerparticle1 = nullptr;
    GameObject* winnerparticle2 = nullptr;

    void playButton();
    void backToMenuButton();
    void backToSceneButton();
    void howToPlayButton();
    void settingsButton();
    void settingsBackButton();
    void singlePlayerButton();
    void twoPlayerButton();
    void goToMenu();
    void GoToLevel();
    void BlueWin();
    void RedWin();
    void waitforInterstitial();

    // One frame of the camera glide toward campos (also run by the start routine).
    void glide();

    void start() override;

private:
    Routine startSequence();
    Routine waitForStart();
    Routine waitforshake();
    Routine waitForSingleLoad();
    Routine waitForTwoLoad();
    void startMatch(int32_t mode);
};

}  // namespace rs
