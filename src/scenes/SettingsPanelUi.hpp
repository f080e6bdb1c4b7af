#pragma once

namespace rs {

class Button;
class GameObject;
class Scene;
class AccessibilityPanel;
class ControlsPanel;
class QualityChoice;
class SettingsPanel;
class SceneLinks;

struct SettingsUi {
    GameObject* panel = nullptr;
    SettingsPanel* settings = nullptr;
    // Wired by the scene: the menu's settings-back button or the pause's close.
    Button* back = nullptr;
    ControlsPanel* controls = nullptr;
    AccessibilityPanel* accessibility = nullptr;
    QualityChoice* quality = nullptr;
};

// The settings panel, hidden, centred on canvas: "SettingsPanel" with "MusicSlider",
// "SpeedSlider", "MassSlider" and their value labels, the sound toggle "SoundOnButton" /
// "SoundOffButton", "ControlsButton" and "AccessibilityButton" (their panels: see
// SettingsSubPanelsUi.hpp), "SettingsResetButton" (clears the store) and "SettingsBackButton".
// The SettingsPanel component is on "SettingsControl", which stays active. Fits both the
// 1280 x 720 and the 720 x 1280 canvas.
// offsetY moves it down from the centre (reference units).
SettingsUi makeSettingsPanelUi(Scene& scene, GameObject& canvas, bool inmenu, float offsetY = 0);
// Names the panel's links that must be set (its sliders, labels and sound indicators).
void needSettingsPanelLinks(SceneLinks& links, const SettingsPanel* panel);

}  // namespace rs
