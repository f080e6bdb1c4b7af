#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"

namespace rs {

class AnimationPlayer;
class PlayerFighter;
class MusicKeeper;
class FeedbackPlayer;
class GameObject;
class Transform;
class SettingsPanel;
class Panel;

// The controller of the scenes around a match. Two scene flags choose its mode: the main
// menu (both clear), the loading scene (isLoadingScene) and the winner scene (isWinnerScene).
// In the menu it answers the menu buttons, glides the camera between viewpoints, starts the
// music and the banner and starts a match; in the loading scene it shows an interstitial
// and the loading panel and loads the fight of the stored mode; in the winner scene it
// celebrates the stored winner. Every button does nothing while isLoadingScene is set.
class MainMenu : public Component {
public:
    bool isWinnerScene = false;
    int32_t storedMode = 0;
    int32_t lastWinner = 0;
    bool isLoadingScene = false;
    FeedbackPlayer* cameraShake = nullptr;
    AnimationPlayer* titleBounce = nullptr;
    GameObject* mainCamera = nullptr;
    float glideRate = 0;
    float menuGlideRate = 0;
    float howToPlayGlideRate = 0;
    Transform* cameraTarget = nullptr;
    // The menu's viewpoints the camera glides to.
    Transform* homeView = nullptr;
    Transform* playView = nullptr;
    Transform* howToPlayView = nullptr;
    Transform* settingsView = nullptr;
    Transform* matchView = nullptr;
    // The winner scene's: the camera target takes the winner's rotation.
    Transform* redWinnerView = nullptr;
    Transform* blueWinnerView = nullptr;
    rs::SettingsPanel* settingsPanel = nullptr;
    GameObject* twoPlayerBanner = nullptr;
    GameObject* cpuBanner = nullptr;
    PlayerFighter* redFighter = nullptr;
    PlayerFighter* blueFighter = nullptr;
    MusicKeeper* musicKeeper = nullptr;
    GameObject* settingsPanelObject = nullptr;
    GameObject* howToPlayPanel = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* scenePanel = nullptr;
    GameObject* selectPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* redWinnerPanel = nullptr;
    GameObject* blueWinnerPanel = nullptr;
    GameObject* redConfetti = nullptr;
    GameObject* blueConfetti = nullptr;

    void showModeChoice();
    void backToMenu();
    void backToModeChoice();
    void showHowToPlay();
    void openSettings();
    void closeSettings();
    void startSinglePlayer();
    void startTwoPlayer();
    void goToMenu();
    // The winner scene's rematch: a new match of the stored mode (and bot level).
    void rematch();
    // The one-player choice's level buttons: store the level and mark its button.
    void chooseBotLevel(int level);
    // The level buttons' faces (easy, normal, hard): the chosen one lit, the others dim.
    Panel* botLevelButtons[3] = {nullptr, nullptr, nullptr};
    Color levelLit, levelDim;
    void celebrateBlue();
    void celebrateRed();
    void showInterstitial();

    // One frame of the camera glide toward cameraTarget (also run by the start routine).
    void glide();

    void start() override;

private:
    Routine startSequence();
    Routine showMenuLater();
    Routine bounceAndShake();
    Routine loadSinglePlayerLater();
    Routine loadTwoPlayerLater();
    void startMatch(int32_t mode);
    void markBotLevel();
};

}  // namespace rs
