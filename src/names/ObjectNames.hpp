/*
 * Gives each scene object's name one constant, so code that creates an object and code that looks
 * it up can share a single spelling. The constants are character arrays with static lifetime, so a
 * pointer to one stays valid for the whole run. Compare them by text, with strcmp or a
 * string_view, because == on two arrays compares addresses. Lookups depend on exact spelling and
 * case, and the values follow several naming styles, so take a name from here and do not build it
 * from a similar one.
 */
#pragma once

// Names of the scene objects that code finds by name, that scripts press and that tests and
// the autoplay look at. Scripts outside the build name them too, so a value never changes.

namespace rs::object_names {

inline constexpr char matchController[] = "GameControl";
// Where a value carries a side number, 1 is red and 2 is blue. The bot has a body name of its own,
// so code that wants red's opponent must choose between blueBody and botBody by the game mode.
inline constexpr char redBody[] = "Bruko_BodyP1";
inline constexpr char blueBody[] = "Bruko_BodyP2";
inline constexpr char botBody[] = "Bruko_BodyBot";
// Differs from botBody: "Bruko_Bot" and "Bruko_BodyBot" are two separate objects, and a lookup of
// one never yields the other.
inline constexpr char botRoot[] = "Bruko_Bot";
inline constexpr char ringWall[] = "RingGorunmezcol";
inline constexpr char menuMusic[] = "BgPlayMusic";
inline constexpr char fightMusic[] = "FightMusic";
// The space is part of the value, so a script has to pass "Main Camera" as one name.
inline constexpr char mainCamera[] = "Main Camera";
inline constexpr char gameSpeed[] = "TimeControl";
// scene_names has a mainMenu too, with the value "1_mainMenu". Keep the namespace in front of the
// name: with both namespaces opened by using-directives, a bare mainMenu would be ambiguous.
inline constexpr char mainMenu[] = "MenuControl";
inline constexpr char fightButtons[] = "ButtonManager";
inline constexpr char adManager[] = "AdManager";
inline constexpr char tvCamera[] = "TvCamera";
inline constexpr char tvScreen[] = "TvScreen";
inline constexpr char redHead[] = "RedHead";
inline constexpr char blueHead[] = "BlueHead";
inline constexpr char ringCentre[] = "centerpoint";
inline constexpr char ringLeft[] = "leftpoint";
inline constexpr char ringRight[] = "rightpoint";
inline constexpr char fightCanvas[] = "FightCanvas";
inline constexpr char healthPanel[] = "HealthPanel";
inline constexpr char finishPanel[] = "FinishPanel";
// Only the case of the first letter separates "health1" from redHealth's "Health1" further down,
// and the same holds for blue. A comparison that ignores case would mix the two pairs up.
inline constexpr char redHealthBar[] = "health1";
inline constexpr char blueHealthBar[] = "health2";
inline constexpr char redEnergyBar[] = "energy1";
inline constexpr char blueEnergyBar[] = "energy2";
// The bot's energy bar is separate from blue's, just as the controller keeps separate exhaustion
// flags for the two.
inline constexpr char botEnergyBar[] = "energyBot";
inline constexpr char roundText[] = "RoundText";
inline constexpr char winText[] = "WinText";
inline constexpr char redScores[] = "RedScores";
inline constexpr char blueScores[] = "BlueScores";
inline constexpr char buttonPanel[] = "ButtonPanel";
// One letter longer than singlePlayerButton's "SinglePlayerButton", so a prefix search for the
// shorter name would find this one as well.
inline constexpr char singlePlayerButtons[] = "SinglePlayerButtons";
inline constexpr char redButtons[] = "TwoPlayer1Buttons";
inline constexpr char blueButtons[] = "TwoPlayer2Buttons";
// The values of these eight fight buttons are spelled again as literals in the table of
// buttonmanager::fightButtons(). Change one place alone and fightButton() returns null for the
// other spelling. The digit names the player: "right2Button" leads to the operations that forward
// to brukoPlayer2.
inline constexpr char redLeftFistButton[] = "attackL1Button";
inline constexpr char redRightFistButton[] = "attackR1Button";
inline constexpr char blueLeftFistButton[] = "attackL2Button";
inline constexpr char blueRightFistButton[] = "attackR2Button";
inline constexpr char redLeftStepButton[] = "left1Button";
inline constexpr char redRightStepButton[] = "right1Button";
inline constexpr char blueLeftStepButton[] = "left2Button";
inline constexpr char blueRightStepButton[] = "right2Button";
inline constexpr char blueBarMark[] = "BlueBarMark";
inline constexpr char blueNameMark[] = "BlueNameMark";
inline constexpr char pauseButton[] = "PauseButton";
inline constexpr char pausePanel[] = "PausePanel";
inline constexpr char resumeButton[] = "ResumeButton";
inline constexpr char pauseSettingsButton[] = "PauseSettingsButton";
inline constexpr char pauseMenuButton[] = "PauseMenuButton";
inline constexpr char redHealth[] = "Health1";
inline constexpr char blueHealth[] = "Health2";
inline constexpr char settingsPanel[] = "SettingsPanel";
inline constexpr char settingsControl[] = "SettingsControl";
inline constexpr char settingsButton[] = "SettingsButton";
// Back buttons carry the name of their panel, since a plain "BackButton" shared by several panels
// could not tell a lookup which one is meant.
inline constexpr char settingsBackButton[] = "SettingsBackButton";
inline constexpr char settingsResetButton[] = "SettingsResetButton";
inline constexpr char musicSlider[] = "MusicSlider";
inline constexpr char speedSlider[] = "SpeedSlider";
inline constexpr char massSlider[] = "MassSlider";
inline constexpr char soundOnButton[] = "SoundOnButton";
inline constexpr char soundOffButton[] = "SoundOffButton";
inline constexpr char qualityLowButton[] = "QualityLowButton";
inline constexpr char qualityMediumButton[] = "QualityMediumButton";
inline constexpr char qualityHighButton[] = "QualityHighButton";
inline constexpr char controlsButton[] = "ControlsButton";
inline constexpr char controlsPanel[] = "ControlsPanel";
inline constexpr char controlsMessage[] = "ControlsMessage";
inline constexpr char controlsResetButton[] = "ControlsResetButton";
inline constexpr char controlsBackButton[] = "ControlsBackButton";
inline constexpr char accessibilityButton[] = "AccessibilityButton";
inline constexpr char accessibilityPanel[] = "AccessibilityPanel";
// Named after the effect itself, while the matching stored keys in SettingsKeys.hpp are named
// after its absence or reduction (noCameraShake, noRumble, reducedFlashing). Code that connects
// the two has to mind the sense.
inline constexpr char shakeSwitch[] = "ShakeSwitch";
inline constexpr char rumbleSwitch[] = "RumbleSwitch";
inline constexpr char flashSwitch[] = "FlashSwitch";
inline constexpr char marksSwitch[] = "MarksSwitch";
inline constexpr char accessibilityBackButton[] = "AccessibilityBackButton";
inline constexpr char introPlayButton[] = "IntroPlayButton";
inline constexpr char introPanel1[] = "IntroPanel1";
inline constexpr char introPanel2[] = "IntroPanel2";
// The numbering goes from 2 to 4, so a loop that builds the names from 1 upwards would ask for an
// "IntroPanel3" that is not defined here.
inline constexpr char introPanel4[] = "IntroPanel4";
inline constexpr char menuPanel[] = "MenuPanel";
inline constexpr char menuTitle[] = "MenuTitle";
// "PlayButton" is also the ending of "IntroPlayButton" and "HowToPlayButton", so matching on part
// of a name would hit all three.
inline constexpr char playButton[] = "PlayButton";
inline constexpr char howToPlayButton[] = "HowToPlayButton";
inline constexpr char howToPlayPanel[] = "HowToPlayPanel";
inline constexpr char howToPlayBackButton[] = "HowToPlayBackButton";
inline constexpr char scenePanel[] = "ScenePanel";
inline constexpr char singlePlayerButton[] = "SinglePlayerButton";
inline constexpr char twoPlayerButton[] = "TwoPlayerButton";
inline constexpr char sceneBackButton[] = "SceneBackButton";
inline constexpr char selectPanel[] = "SelectPanel";
inline constexpr char twoPlayerStartButton[] = "TwoPlayerStartButton";
inline constexpr char selectBackButton[] = "SelectBackButton";
inline constexpr char loadingPanel[] = "LoadingPanel";
inline constexpr char loadingCpu[] = "LoadingCpu";
inline constexpr char loadingPlayer2[] = "LoadingPlayer2";
inline constexpr char winnerMenuButton[] = "WinnerMenuButton";
inline constexpr char winnerRematchButton[] = "WinnerRematchButton";
inline constexpr char botLevelEasyButton[] = "BotLevelEasyButton";
inline constexpr char botLevelNormalButton[] = "BotLevelNormalButton";
inline constexpr char botLevelHardButton[] = "BotLevelHardButton";
inline constexpr char winnerReplayButton[] = "WinnerReplayButton";
inline constexpr char replaySkipButton[] = "ReplaySkipButton";
inline constexpr char redWinnerPanel[] = "WinnerPanel1";
// The small p is part of the value: "Winnerpanel2" does not follow from "WinnerPanel1" by changing
// the digit.
inline constexpr char blueWinnerPanel[] = "Winnerpanel2";
inline constexpr char redWinnerView[] = "ViewRedWinner";
inline constexpr char blueWinnerView[] = "ViewBlueWinner";
inline constexpr char uiTestStatus[] = "UiTestStatus";
// Online play: the fight's notice while the peer's commands are late, the menu's notice of
// how the last online match ended.
inline constexpr char onlineWaitingLabel[] = "OnlineWaitingLabel";
inline constexpr char onlineNoticeLabel[] = "OnlineNoticeLabel";
// The menu's online panels: ONLINE in the mode choice, the lobby, the letter pad (one
// button a letter, named the prefix and the letter: "OnlineLetterA").
inline constexpr char onlineButton[] = "OnlineButton";
inline constexpr char onlinePanel[] = "OnlinePanel";
inline constexpr char onlineStatusText[] = "OnlineStatusText";
inline constexpr char onlineCreateButton[] = "OnlineCreateButton";
inline constexpr char onlineJoinButton[] = "OnlineJoinButton";
inline constexpr char onlineBackButton[] = "OnlineBackButton";
inline constexpr char onlineJoinPanel[] = "OnlineJoinPanel";
inline constexpr char onlineCodeText[] = "OnlineCodeText";
// A prefix and not a complete name: the letter is appended at run time, so B gives
// "OnlineLetterB". Two character arrays cannot be joined with +, so make a std::string of the
// prefix first.
inline constexpr char onlineLetterButtonPrefix[] = "OnlineLetter";
inline constexpr char onlineEraseButton[] = "OnlineEraseButton";
inline constexpr char onlineGoButton[] = "OnlineGoButton";
// Distinct from onlineBackButton, so that a script can say which of the two online back buttons it
// presses.
inline constexpr char onlinePadBackButton[] = "OnlinePadBackButton";

// Every name above, for checks that a documented or scripted name is one of them.
inline constexpr const char* all[] = {
    matchController,
    redBody,
    blueBody,
    botBody,
    botRoot,
    ringWall,
    menuMusic,
    fightMusic,
    mainCamera,
    gameSpeed,
    mainMenu,
    fightButtons,
    adManager,
    tvCamera,
    tvScreen,
    redHead,
    blueHead,
    ringCentre,
    ringLeft,
    ringRight,
    fightCanvas,
    healthPanel,
    finishPanel,
    redHealthBar,
    blueHealthBar,
    redEnergyBar,
    blueEnergyBar,
    botEnergyBar,
    roundText,
    winText,
    redScores,
    blueScores,
    buttonPanel,
    singlePlayerButtons,
    redButtons,
    blueButtons,
    redLeftFistButton,
    redRightFistButton,
    blueLeftFistButton,
    blueRightFistButton,
    redLeftStepButton,
    redRightStepButton,
    blueLeftStepButton,
    blueRightStepButton,
    blueBarMark,
    blueNameMark,
    pauseButton,
    pausePanel,
    resumeButton,
    pauseSettingsButton,
    pauseMenuButton,
    redHealth,
    blueHealth,
    settingsPanel,
    settingsControl,
    settingsButton,
    settingsBackButton,
    settingsResetButton,
    musicSlider,
    speedSlider,
    massSlider,
    soundOnButton,
    soundOffButton,
    qualityLowButton,
    qualityMediumButton,
    qualityHighButton,
    controlsButton,
    controlsPanel,
    controlsMessage,
    controlsResetButton,
    controlsBackButton,
    accessibilityButton,
    accessibilityPanel,
    shakeSwitch,
    rumbleSwitch,
    flashSwitch,
    marksSwitch,
    accessibilityBackButton,
    introPlayButton,
    introPanel1,
    introPanel2,
    introPanel4,
    menuPanel,
    menuTitle,
    playButton,
    howToPlayButton,
    howToPlayPanel,
    howToPlayBackButton,
    scenePanel,
    singlePlayerButton,
    twoPlayerButton,
    sceneBackButton,
    selectPanel,
    twoPlayerStartButton,
    selectBackButton,
    loadingPanel,
    loadingCpu,
    loadingPlayer2,
    winnerMenuButton,
    redWinnerPanel,
    blueWinnerPanel,
    redWinnerView,
    blueWinnerView,
    uiTestStatus,
};

}  // namespace rs::object_names
