#pragma once

namespace rs {

class Application;
class SceneManager;

// Registers every scene of the game with its build index: "intro" 0, "1_mainMenu" 1,
// "LoadingScene", "3_singlePlayer", "2_twoPlayer", "WinnerScene", then the look-at and
// test scenes used while developing.
void registerScenes(SceneManager& scenes);

// Installs the game's side of the application (drivers and observers set up through
// Application::onStarted): with an event log, the fighters' lines (FighterEventLog.hpp).
void installGameHooks(Application& app);

}  // namespace rs
