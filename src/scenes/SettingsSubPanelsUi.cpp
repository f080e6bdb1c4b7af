/*
 * Builds the key map panel and the accessibility panel as object trees under a canvas, then hands
 * their components the pointers they work through. Each builder takes a titled frame, puts the
 * component on a separate object so that hiding the panel leaves it active, and fills the frame
 * with rows whose buttons call the component with the row's number. The row's label pointer is
 * stored under that same number, so names, calls and texts stay in step only while the row order
 * does. The panel is hidden at the end, and its component opens and closes it from then on.
 */
#include "scenes/SettingsSubPanelsUi.hpp"

#include <string>

#include "frontend/AccessibilityPanel.hpp"
#include "frontend/ControlsPanel.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

namespace {

using namespace menu_ui;

// The position here is the row number: side * 4 + action, so "BlueLeftFist" is 1 * 4 + 2 = 6.
// ControlsPanel gets that number, so reordering the entries makes a button listen for another
// action's key. The text also forms the object names, as in "KeyBlueLeftFistButton".
constexpr const char* kRowNames[KeyBindings::kCount] = {
    "RedBack",  "RedForward",  "RedLeftFist",  "RedRightFist",
    "BlueBack", "BlueForward", "BlueLeftFist", "BlueRightFist"};
// Shared by both columns, so the order must match each half of kRowNames.
constexpr const char* kRowTitles[4] = {"Step back", "Step forward", "Left fist", "Right fist"};

// The title object takes its name from the panel's, so each panel needs its own name. The returned
// root is what the builders fill and finally hide.
GameObject& frame(Scene& s, const char* name, GameObject& canvas, float offsetY,
                  const char* title) {
    Panel& p = panel(s, name, canvas);
    GameObject& root = p.gameObject();
    rectOf(root).place({0.5f, 0.5f}, {0, offsetY}, {660, 450});
    Text& t = label(s, std::string(name) + "Title", root, title, 40);
    t.bold = true;
    rectOf(t.gameObject()).stretchWidth(0, 14, 56);
    return root;
}

// The button's label (found under it: the panels are built before their canvas shows).
Text& buttonText(Button& b) {
    // front() needs at least one Text under the button, so this works only on buttons built with a
    // label. The list is temporary, but the reference is to the Text itself and stays valid after
    // the call.
    return *b.gameObject().getComponentsInChildren<Text>(true).front();
}

// Dark lettering without a shadow, for the gold BACK buttons.
void ink(Button& b) {
    buttonText(b).color = kInk;
    buttonText(b).shadow = false;
}

}  // namespace

ControlsPanel& makeControlsPanelUi(Scene& s, GameObject& canvas, GameObject& settings,
                                   float offsetY) {
    GameObject& root = frame(s, object_names::controlsPanel, canvas, offsetY, "CONTROLS");
    auto& cp = s.createObject("ControlsControl").addComponent<ControlsPanel>();
    cp.panel = &root;
    cp.settingsPanelObject = &settings;
    for (int side = 0; side < 2; ++side) {
        // Two columns of 285 in the 660 wide frame: Red covers 30 to 315 and Blue 345 to 630,
        // which leaves margins and a gap of 30.
        float x = side == 0 ? 30.0f : 345.0f;
        Text& head = label(s, side == 0 ? "RedKeys" : "BlueKeys", root, side == 0 ? "RED" : "BLUE",
                           28, side == 0 ? kRed : kBlue);
        head.bold = true;
        head.alignment = TextAlign::MiddleLeft;
        rectOf(head.gameObject()).place({0, 0}, {x, 68}, {285, 36});
        for (int i = 0; i < 4; ++i) {
            int row = side * 4 + i;
            // Rows start at 108, 160, 212 and 264; the last ends at 310, just above the message
            // line at 318. A fifth row would run into it.
            float y = 108 + i * 52.0f;
            std::string n = kRowNames[row];
            Text& t = label(s, "Key" + n + "Label", root, kRowTitles[i], 24, kPale);
            t.alignment = TextAlign::MiddleLeft;
            rectOf(t.gameObject()).place({0, 0}, {x, y}, {160, 46});
            std::string bn = "Key" + n + "Button";
            // row is captured by value because it changes with each turn of the loop; cp is
            // captured by reference, so the component must live as long as its buttons.
            Button& b = button(
                s, bn, root, "?", kButton, [&cp, row] { cp.listen(row); }, 24);
            rectOf(b.gameObject()).place({0, 0}, {x + 160, y}, {125, 46});
            cp.keyTexts[static_cast<size_t>(row)] = &buttonText(b);
        }
    }
    Text& msg = label(s, object_names::controlsMessage, root, "", 20, kGold);
    rectOf(msg.gameObject()).stretchWidth(0, 318, 32, 20, 20);
    cp.message = &msg;
    Button& reset = button(
        s, object_names::controlsResetButton, root, "DEFAULT KEYS", kButton,
        [&cp] { cp.resetKeys(); }, 28);
    rectOf(reset.gameObject()).place({0, 1}, {30, -20}, {290, 72});
    Button& back = button(
        s, object_names::controlsBackButton, root, "BACK", kGold, [&cp] { cp.close(); }, 32);
    ink(back);
    rectOf(back.gameObject()).place({1, 1}, {-30, -20}, {290, 72});
    root.setActive(false);
    return cp;
}

AccessibilityPanel& makeAccessibilityPanelUi(Scene& s, GameObject& canvas, GameObject& settings,
                                             float offsetY) {
    GameObject& root = frame(s, object_names::accessibilityPanel, canvas, offsetY, "ACCESSIBILITY");
    auto& ap = s.createObject("AccessibilityControl").addComponent<AccessibilityPanel>();
    ap.panel = &root;
    ap.settingsPanelObject = &settings;
    struct Row {
        const char* name;
        const char* title;
    };
    // The index of a row is the switch number passed to flip() and the slot in stateTexts, so this
    // order must agree with AccessibilityPanel's own.
    const Row rows[AccessibilityPanel::kSwitches] = {
        {object_names::shakeSwitch, "Camera shake"},
        {object_names::rumbleSwitch, "Controller rumble"},
        {object_names::flashSwitch, "Reduced flashing"},
        {object_names::marksSwitch, "Marks on Blue (not only colour)"}};
    for (int i = 0; i < AccessibilityPanel::kSwitches; ++i) {
        // Four rows 60 apart start at 78 and end at 258 + 52 = 310, clear of the note at 318.
        float y = 78 + i * 60.0f;
        Text& t = label(s, std::string(rows[i].name) + "Label", root, rows[i].title, 26);
        t.alignment = TextAlign::MiddleLeft;
        rectOf(t.gameObject()).place({0, 0}, {30, y}, {440, 52});
        Button& b = button(
            s, rows[i].name, root, "?", kButton, [&ap, i] { ap.flip(i); }, 26);
        rectOf(b.gameObject()).place({1, 0}, {-30, y}, {130, 52});
        ap.stateTexts[static_cast<size_t>(i)] = &buttonText(b);
    }
    Text& note = label(s, "AccessibilityNote", root,
                       "Blood drops and marks change from the next round.", 20, kPale);
    rectOf(note.gameObject()).stretchWidth(0, 318, 30, 20, 20);
    Button& back = button(
        s, object_names::accessibilityBackButton, root, "BACK", kGold, [&ap] { ap.close(); }, 32);
    ink(back);
    rectOf(back.gameObject()).place({0.5f, 1}, {0, -20}, {300, 72});
    root.setActive(false);
    return ap;
}

}  // namespace rs
