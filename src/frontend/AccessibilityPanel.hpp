#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/prefs/Accessibility.hpp"

namespace rs {

class GameObject;
class Text;

// The accessibility switches behind the settings panel: camera shake, controller rumble,
// reduced flashing and side marks. A press flips one switch and writes it to the store at
// once. Shake and rumble are read at every hit and so apply at once; sparks read it at each
// hit; blood drops and side marks are built with the fight scene, so from the next round.
class AccessibilityPanel : public Component {
public:
    enum Switch { Shake, Rumble, ReducedFlashing, SideMarks, kSwitches };

    // The state label of each switch ("ON" / "OFF").
    std::array<Text*, kSwitches> stateTexts{};
    GameObject* panel = nullptr;
    GameObject* settingsPanelObject = nullptr;

    void open();
    void close();
    void flip(int which);
    // The switch as the player sees it: on means shake, rumble, reduced flashing or marks.
    static bool isOn(const Accessibility& a, int which);

    void start() override;

private:
    void refresh();
    Accessibility read() const;
};

}  // namespace rs
