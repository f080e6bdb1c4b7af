#pragma once

namespace rs {

class AudioSource;
class Scene;
class MatchController;

// The pause interface of a fight scene, on its own canvas above the fight HUD:
// "PauseButton" (top centre), "PausePanel" (a dimmed screen with "ResumeButton",
// "PauseSettingsButton" and "PauseMenuButton", which goes back to the main menu) and the
// in-game settings panel ("SettingsPanel", closed by "SettingsBackButton"). Wires them to
// the controller's pause operations and fills its links; set the controller's healthPanel
// and music first, they are passed on to the settings panel.
void addPausePanel(Scene& scene, MatchController& control);

// A fixture for the pause interface: the ring with two released fighters, a controller in
// two-player mode, a health panel and the pause interface.
void buildPauseTestScene(Scene& scene);

}  // namespace rs
