/*
 * Shows the accessibility switches and stores each flip. The panel keeps no copy of the settings:
 * start, open and flip all go through read(), so the labels follow the store. open and close swap
 * this panel with the settings panel, hiding one as the other shows.
 */
#include "frontend/AccessibilityPanel.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

void AccessibilityPanel::start() {
    refresh();
}

void AccessibilityPanel::open() {
    refresh();
    if (settingsPanelObject) settingsPanelObject->setActive(false);
    if (panel) panel->setActive(true);
}

void AccessibilityPanel::close() {
    if (panel) panel->setActive(false);
    if (settingsPanelObject) settingsPanelObject->setActive(true);
}

bool AccessibilityPanel::isOn(const Accessibility& a, int which) {
    switch (which) {
        case Shake:
            return a.cameraShake;
        case Rumble:
            return a.rumble;
        case ReducedFlashing:
            return a.reducedFlashing;
        case SideMarks:
            return a.sideMarks;
        default:
            return false;
    }
}

void AccessibilityPanel::flip(int which) {
    // Without a store there is nowhere to keep the change, and the next read() would give the
    // defaults again.
    if (!engine().hasPrefs()) return;
    Accessibility a = read();
    switch (which) {
        case Shake:
            a.cameraShake = !a.cameraShake;
            break;
        case Rumble:
            a.rumble = !a.rumble;
            break;
        case ReducedFlashing:
            a.reducedFlashing = !a.reducedFlashing;
            break;
        case SideMarks:
            a.sideMarks = !a.sideMarks;
            break;
        default:
            // An unknown index leaves before the write, so the store stays untouched.
            return;
    }
    a.write(prefs());
    refresh();
}

Accessibility AccessibilityPanel::read() const {
    return engine().hasPrefs() ? Accessibility::read(prefs()) : Accessibility{};
}

void AccessibilityPanel::refresh() {
    Accessibility a = read();
    for (int i = 0; i < kSwitches; ++i)
        if (Text* t = stateTexts[static_cast<size_t>(i)]) t->text = isOn(a, i) ? "ON" : "OFF";
}

}  // namespace rs
