#include "scenes/SettingsPanelUi.hpp"

#include <string>

#include "frontend/accessibilityPanel.hpp"
#include "frontend/controlsPanel.hpp"
#include "frontend/settingsPanel.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"
#include "scenes/SettingsSubPanelsUi.hpp"

namespace rs {

namespace {

using namespace menu_ui;

// Slider ranges: speed and mass stay above zero (time scale, 2 / mass).
constexpr float kSpeedMin = 0.5f, kSpeedMax = 2.0f;
constexpr float kMassMin = 1.0f, kMassMax = 5.0f;
// The speed label shows the speed as the slider holds it.
constexpr float kFakeMult = 1.0f;

struct Row {
    Slider* slider;
    Text* value;
};

Row row(Scene& s, GameObject& panel, const std::string& name, const char* title, float y,
        float minV, float maxV, bool whole) {
    Text& t = label(s, name + "Label", panel, title, 28);
    t.alignment = TextAlign::MiddleLeft;
    rectOf(t.gameObject()).place({0, 0}, {30, y}, {180, 48});
    Slider& sl = createSlider(s, name, panel, minV, maxV, minV);
    sl.wholeNumbers = whole;
    rectOf(sl.gameObject()).place({0, 0}, {214, y + 4}, {290, 40});
    Text& v = label(s, name + "Value", panel, "", 28, kGold);
    v.alignment = TextAlign::MiddleRight;
    rectOf(v.gameObject()).place({1, 0}, {-30, y}, {100, 48});
    return {&sl, &v};
}

}  // namespace

SettingsUi makeSettingsPanelUi(Scene& s, GameObject& canvas, bool inmenu, float offsetY) {
    SettingsUi ui;
    Panel& p = panel(s, "SettingsPanel", canvas);
    GameObject& root = p.gameObject();
    rectOf(root).place({0.5f, 0.5f}, {0, offsetY}, {660, 450});
    ui.panel = &root;

    Text& title = label(s, "SettingsTitle", root, "SETTINGS", 40);
    title.bold = true;
    rectOf(title.gameObject()).stretchWidth(0, 14, 56);

    Row music = row(s, root, "MusicSlider", "Music", 74, 0, 100, true);
    Row speed = row(s, root, "SpeedSlider", "Game speed", 134, kSpeedMin, kSpeedMax, false);
    Row mass = row(s, root, "MassSlider", "Mass", 194, kMassMin, kMassMax, false);

    // The component sits on an object that stays active: it applies the stored mute when
    // the scene starts and resets the speed when the application quits.
    auto& sp = s.createObject("SettingsControl").addComponent<settingsPanel>();
    ui.settings = &sp;
    sp.inmenu = inmenu;
    sp.fakeMult = kFakeMult;
    sp.musicSlider = music.slider;
    sp.gameSpeedslide = speed.slider;
    sp.masslider = mass.slider;
    sp.musicText = music.value;
    sp.speedText = speed.value;
    sp.massText = mass.value;

    // The toggle shows the state it is in; pressing it flips the sound.
    Button& on = button(
        s, "SoundOnButton", root, "SOUND: ON", kButton, [&sp] { sp.soundon(); }, 26);
    Button& off = button(
        s, "SoundOffButton", root, "SOUND: OFF", kRed, [&sp] { sp.soundoff(); }, 26);
    for (Button* b : {&on, &off}) rectOf(b->gameObject()).place({0, 0}, {30, 256}, {190, 80});
    off.gameObject().setActive(false);
    sp.on = &on.gameObject();
    sp.off = &off.gameObject();

    // The key map and the accessibility switches each have a panel of their own in its place.
    controlsPanel& cp = makeControlsPanelUi(s, canvas, root, offsetY);
    accessibilityPanel& ap = makeAccessibilityPanelUi(s, canvas, root, offsetY);
    ui.controls = &cp;
    ui.accessibility = &ap;
    Button& keys = button(
        s, "ControlsButton", root, "CONTROLS", kButton, [&cp] { cp.open(); }, 26);
    rectOf(keys.gameObject()).place({0.5f, 0}, {0, 256}, {190, 80});

    Button& reset = button(
        s, "SettingsResetButton", root, "RESET ALL", kButton, [&sp] { sp.delete_(); }, 26);
    rectOf(reset.gameObject()).place({1, 0}, {-30, 256}, {190, 80});

    Button& access = button(
        s, "AccessibilityButton", root, "ACCESSIBILITY", kButton, [&ap] { ap.open(); }, 26);
    rectOf(access.gameObject()).place({0, 1}, {30, -20}, {290, kButtonHeight});

    Button& back = button(s, "SettingsBackButton", root, "BACK", kGold, nullptr, 34);
    inkLabel(s, "SettingsBackButton");
    rectOf(back.gameObject()).place({1, 1}, {-30, -20}, {290, kButtonHeight});
    ui.back = &back;
    root.setActive(false);
    return ui;
}

}  // namespace rs
