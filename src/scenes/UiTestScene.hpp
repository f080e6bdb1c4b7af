#pragma once

namespace rs {

class Scene;

// A look at every UI control the game uses, for eyes and scripts: the fight HUD (health
// bars with fill, energy bars, stars, round), a settings panel with sliders and value
// labels, menu buttons with hover feedback, fight buttons and the house banner advert.
// Named objects: "SinglePlayerButton", "TwoPlayerButton", "SettingsButton",
// "SettingsPanel", "MusicSlider", "SpeedSlider", "MassSlider", "SettingsBackButton",
// "PunchLeftButton", "PunchRightButton", "Health1", "Health2", "UiTestStatus".
void buildUiTestScene(Scene& scene);

}  // namespace rs
