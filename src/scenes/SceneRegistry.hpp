#pragma once
#include <optional>
#include <string>

#include "match/MatchRecording.hpp"
#include "platform/prefs/SettingsFile.hpp"

namespace rs {

class Application;
class Engine;
class SceneManager;
class SettingsStore;

// Registers every scene of the game with its build index: "intro" 0, "1_mainMenu" 1,
// "LoadingScene", "3_singlePlayer", "2_twoPlayer", "WinnerScene", then the look-at and
// test scenes used while developing.
void registerScenes(SceneManager& scenes);

// A run started straight in a fight scene sets the match up as the menu's mode buttons do:
// the mode of that scene, round 0 and no stars. Other scenes leave the store alone.
void setUpDirectFight(SettingsStore& store, const std::string& scene);

// Pauses the loaded fight as its pause button would, if it is live (not in a menu, the
// countdown, a decided round or a pause already); says whether it did.
bool pauseLiveFight(Engine& engine);

// Every settings key the game keeps (the ten of a match and the settings, the key map): the
// store always makes room for them, however many other keys its file holds.
SettingKeys gameSettingsKeys();

// Game-side hooks of the application: the game's settings keys, autoplay drivers, the event log,
// and either the recorder of every match played or, given a recording, its replay.
void installGameHooks(Application& app, std::optional<MatchRecording> replay = std::nullopt);

}  // namespace rs
