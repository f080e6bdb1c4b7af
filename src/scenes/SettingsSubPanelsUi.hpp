#pragma once

namespace rs {

class GameObject;
class Scene;
class AccessibilityPanel;
class ControlsPanel;

// The two panels the settings panel opens, each hidden, 660 x 450 at the settings panel's
// centre (it hides while they show; their BACK shows it again).
//   "ControlsPanel": a column per player ("RedKeys", "BlueKeys") with a key button per action
//     ("KeyRedBackButton" ... "KeyBlueRightFistButton", label child + "Text"), the message
//     "ControlsMessage", "ControlsResetButton" (default keys) and "ControlsBackButton".
//     The ControlsPanel component is on "ControlsControl".
//   "AccessibilityPanel": "ShakeSwitch", "RumbleSwitch", "FlashSwitch", "MarksSwitch"
//     (label child + "Text" shows ON or OFF) and "AccessibilityBackButton"; the
//     AccessibilityPanel component is on "AccessibilityControl".
ControlsPanel& makeControlsPanelUi(Scene& scene, GameObject& canvas, GameObject& settings,
                                   float offsetY);
AccessibilityPanel& makeAccessibilityPanelUi(Scene& scene, GameObject& canvas, GameObject& settings,
                                             float offsetY);

}  // namespace rs
