#pragma once

namespace rs {

class Application;
class SceneManager;

// Registers every scene of the game with its build index: "intro" 0, "1_mainMenu" 1,
// "LoadingScene", "3_singlePlayer", "2_twoPlayer", "WinnerScene", then the look-at and
// test scenes used while developing.
void registerScenes(SceneManager& scenes);

// Game-side hooks of the application (autoplay drivers, the event log).
void installGameHooks(Application& app);

}  // namespace rs
