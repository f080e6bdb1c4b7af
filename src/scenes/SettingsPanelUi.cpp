#include "scenes/SettingsPanelUi.hpp"

#include <string>
#include <utility>

#include "frontend/AccessibilityPanel.hpp"
#include "frontend/ControlsPanel.hpp"
#include "frontend/QualityChoice.hpp"
#include "frontend/SettingsPanel.hpp"
#include "names/ObjectNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"
#include "scenes/SceneLinks.hpp"
#include "scenes/SettingsSubPanelsUi.hpp"

namespace rs {

void needSettingsPanelLinks(SceneLinks& links, const SettingsPanel* sp) {
    links.need("Scene.SettingsPanel", sp);
    if (!sp) return;
    links.need("SettingsPanel.musicSlider", sp->musicSlider)
        .need("SettingsPanel.speedSlider", sp->speedSlider)
        .need("SettingsPanel.massSlider", sp->massSlider)
        .need("SettingsPanel.musicText", sp->musicText)
        .need("SettingsPanel.speedText", sp->speedText)
        .need("SettingsPanel.massText", sp->massText)
        .need("SettingsPanel.soundOnIndicator", sp->soundOnIndicator)
        .need("SettingsPanel.soundOffIndicator", sp->soundOffIndicator);
}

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

// Landscape has the width for the quality and the sound on one line and the four panel
// buttons on the next; upright the panel is narrow and tall instead.
struct Layout {
    float width, height;
    bool wide;
};

Row row(Scene& s, GameObject& panel, const Layout& l, const std::string& name, const char* title,
        float y, float minV, float maxV, bool whole) {
    Text& t = label(s, name + "Label", panel, title, 28);
    t.alignment = TextAlign::MiddleLeft;
    rectOf(t.gameObject()).place({0, 0}, {30, y}, {180, 48});
    Slider& sl = createSlider(s, name, panel, minV, maxV, minV);
    sl.wholeNumbers = whole;
    rectOf(sl.gameObject()).place({0, 0}, {214, y + 4}, {l.width - 370, 40});
    Text& v = label(s, name + "Value", panel, "", 28, kGold);
    v.alignment = TextAlign::MiddleRight;
    rectOf(v.gameObject()).place({1, 0}, {-30, y}, {100, 48});
    return {&sl, &v};
}

// "Graphics" and a button per level, from x = 30 to the given right edge.
QualityChoice& qualityRow(Scene& s, GameObject& panel, float y, float right) {
    Text& t = label(s, "QualityLabel", panel, "Graphics", 28);
    t.alignment = TextAlign::MiddleLeft;
    rectOf(t.gameObject()).place({0, 0}, {30, y}, {180, kButtonHeight});
    auto& qc = s.createObject("QualityControl").addComponent<QualityChoice>();
    qc.markedColor = kGold;
    qc.markedText = kInk;
    qc.plainColor = kButton;
    qc.plainText = Color::white();
    const char* names[3] = {object_names::qualityLowButton, object_names::qualityMediumButton,
                            object_names::qualityHighButton};
    const char* texts[3] = {"LOW", "MEDIUM", "HIGH"};
    constexpr float kLeft = 214, kGap = 10;
    float w = (right - kLeft - 2 * kGap) / 3;
    for (int i = 0; i < 3; ++i) {
        Button& b = button(
            s, names[i], panel, texts[i], kButton, [&qc, i] { qc.choose(i); }, 26);
        rectOf(b.gameObject())
            .place({0, 0}, {kLeft + static_cast<float>(i) * (w + kGap), y}, {w, kButtonHeight});
        qc.buttons[static_cast<size_t>(i)] = &b;
    }
    return qc;
}

}  // namespace

SettingsUi makeSettingsPanelUi(Scene& s, GameObject& canvas, bool inmenu, float offsetY) {
    SettingsUi ui;
    const Layout l = portrait(s) ? Layout{660, 544, false} : Layout{900, 450, true};
    Panel& p = panel(s, object_names::settingsPanel, canvas);
    GameObject& root = p.gameObject();
    rectOf(root).place({0.5f, 0.5f}, {0, offsetY}, {l.width, l.height});
    ui.panel = &root;

    Text& title = label(s, "SettingsTitle", root, "SETTINGS", 40);
    title.bold = true;
    rectOf(title.gameObject()).stretchWidth(0, 14, 56);

    Row music = row(s, root, l, object_names::musicSlider, "Music", 74, 0, 100, true);
    Row speed =
        row(s, root, l, object_names::speedSlider, "Game speed", 134, kSpeedMin, kSpeedMax, false);
    Row mass = row(s, root, l, object_names::massSlider, "Mass", 194, kMassMin, kMassMax, false);

    // The component sits on an object that stays active: it applies the stored mute when
    // the scene starts and resets the speed when the application quits.
    auto& sp = s.createObject(object_names::settingsControl).addComponent<SettingsPanel>();
    ui.settings = &sp;
    sp.inMenu = inmenu;
    sp.shownSpeedFactor = kFakeMult;
    sp.musicSlider = music.slider;
    sp.speedSlider = speed.slider;
    sp.massSlider = mass.slider;
    sp.musicText = music.value;
    sp.speedText = speed.value;
    sp.massText = mass.value;

    // Rows of buttons from y = 252, each a thumb's height with a gap of 10.
    constexpr float kRow1 = 252, kRow2 = kRow1 + kButtonHeight + 10,
                    kRow3 = kRow2 + kButtonHeight + 10;
    constexpr float kSoundWidth = 190;
    ui.quality =
        &qualityRow(s, root, kRow1, l.wide ? l.width - 30 - kSoundWidth - 40 : l.width - 30);

    // The toggle shows the state it is in; pressing it flips the sound.
    Button& on = button(
        s, object_names::soundOnButton, root, "SOUND: ON", kButton, [&sp] { sp.muteSound(); }, 26);
    Button& off = button(
        s, object_names::soundOffButton, root, "SOUND: OFF", kRed, [&sp] { sp.unmuteSound(); }, 26);
    for (Button* b : {&on, &off}) {
        if (l.wide)
            rectOf(b->gameObject()).place({1, 0}, {-30, kRow1}, {kSoundWidth, kButtonHeight});
        else
            rectOf(b->gameObject()).place({0, 0}, {30, kRow2}, {kSoundWidth, kButtonHeight});
    }
    off.gameObject().setActive(false);
    sp.soundOnIndicator = &on.gameObject();
    sp.soundOffIndicator = &off.gameObject();

    // The key map and the accessibility switches each have a panel of their own in its place.
    ControlsPanel& cp = makeControlsPanelUi(s, canvas, root, offsetY);
    AccessibilityPanel& ap = makeAccessibilityPanelUi(s, canvas, root, offsetY);
    ui.controls = &cp;
    ui.accessibility = &ap;
    Button& keys = button(
        s, object_names::controlsButton, root, "CONTROLS", kButton, [&cp] { cp.open(); }, 26);
    Button& reset = button(
        s, object_names::settingsResetButton, root, "RESET ALL", kButton, [&sp] { sp.clearAll(); },
        26);
    Button& access = button(
        s, object_names::accessibilityButton, root, "ACCESSIBILITY", kButton, [&ap] { ap.open(); },
        26);
    Button& back = button(s, object_names::settingsBackButton, root, "BACK", kGold, nullptr, 34);
    inkLabel(s, object_names::settingsBackButton);
    if (l.wide) {
        // One line, the store's clearing furthest from BACK.
        float x = 30;
        for (auto [b, w] :
             {std::pair{&reset, 180.0f}, {&keys, 185.0f}, {&access, 250.0f}, {&back, 180.0f}}) {
            rectOf(b->gameObject()).place({0, 0}, {x, kRow2}, {w, kButtonHeight});
            x += w + 15;
        }
    } else {
        rectOf(keys.gameObject()).place({0.5f, 0}, {0, kRow2}, {190, kButtonHeight});
        rectOf(reset.gameObject()).place({1, 0}, {-30, kRow2}, {190, kButtonHeight});
        rectOf(access.gameObject()).place({0, 0}, {30, kRow3}, {290, kButtonHeight});
        rectOf(back.gameObject()).place({1, 0}, {-30, kRow3}, {290, kButtonHeight});
    }
    ui.back = &back;
    root.setActive(false);
    return ui;
}

}  // namespace rs
