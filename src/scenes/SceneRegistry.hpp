#pragma once

namespace rs {

class Application;
class SceneManager;

// Registers every scene of the game with its build index: "intro" 0, "1_mainMenu" 1,
// "LoadingScene", "3_singlePlayer", "2_twoPlayer", "WinnerScene", then the look-at and
// test scenes used while developing.
void registerScenes(SceneManager& scenes);

// Installs the game's side of the application (drivers and observers set up through
// Application::onStarted); the game has none so far, so this installs nothing.
void installGameHooks(Application& app);

}  // namespace rs
