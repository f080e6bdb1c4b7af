/*
 * Builds a scene for trying the UI widgets by hand: a fight HUD with fixed sample values, a menu
 * column, a settings panel and two punch buttons. No match stands behind it; presses are reported
 * in one status label, and the sliders' listeners rewrite the number beside them. The HUD has to
 * be built first because it creates that label, which the other builders then receive by
 * reference. The settings panel starts open, BACK hides it and the menu's SETTINGS button shows it
 * again.
 */
#include "scenes/UiTestScene.hpp"

#include <string>

#include "ads/AdManager.hpp"
#include "frontend/HoverButton.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NumberFormat.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"

namespace rs {

namespace {

constexpr Color kRed{0.8f, 0.14f, 0.12f, 1};
constexpr Color kBlue{0.15f, 0.32f, 0.82f, 1};
constexpr Color kGold{0.98f, 0.76f, 0.18f, 1};
constexpr Color kPanel{0.07f, 0.08f, 0.12f, 0.9f};
constexpr Color kButton{0.2f, 0.23f, 0.32f, 1};
constexpr Color kPale{0.82f, 0.85f, 0.92f, 1};

// Bold type and placement are left to the caller, which either uses the returned reference or
// finds the label again by name.
Text& label(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
            float size, TextAlign align, Color c = Color::white()) {
    Text& t = createText(s, name, parent, text, size, c);
    t.alignment = align;
    t.shadow = true;
    return t;
}

// One side of the fight HUD: name, health bar filling from the outer edge, energy bar
// and five stars, mirrored for the Blue side.
void hudSide(Scene& s, GameObject& hud, int side, float health, int stars) {
    // Side 1 is Red on the left edge, any other value is Blue on the right. ax picks the edge and
    // dir turns offsets inward: a distance of 24 becomes x = 24 for Red and -24 for Blue.
    bool red = side == 1;
    float ax = red ? 0.0f : 1.0f;
    float dir = red ? 1.0f : -1.0f;
    std::string n = std::to_string(side);
    label(s, "Name" + n, hud, red ? "RED" : "BLUE", 26,
          red ? TextAlign::MiddleLeft : TextAlign::MiddleRight)
        .bold = true;
    // The lookup result is used without a check, so the name must exist and be unique in the
    // scene; the side number keeps the two halves apart.
    rectOf(*s.find("Name" + n)).place({ax, 0}, {dir * 24, 14}, {120, 34});

    Image& bar = createImage(s, "Health" + n, hud, red ? kRed : kBlue);
    bar.filled = true;
    bar.fillOrigin = red ? FillOrigin::Left : FillOrigin::Right;
    bar.backgroundColor = {0.02f, 0.02f, 0.03f, 0.85f};
    // Health is given in percent and the fill in 0 to 1, so 72 fills 0.72 of the bar.
    bar.setFillAmount(health * 0.01f);
    rectOf(bar.gameObject()).place({ax, 0}, {dir * 24, 52}, {440, 30});

    Slider& energy = createSlider(s, "Energy" + n, hud, 0, 100, red ? 80 : 35);
    energy.interactable = false;
    energy.fillColor = kGold;
    rectOf(energy.gameObject()).place({ax, 0}, {dir * 24, 90}, {300, 18});
    // An energy bar is a gauge, not a control: no handle, full colour.
    energy.showHandle = false;
    energy.disabledAlpha = 1;
    energy.trackColor = {0.02f, 0.02f, 0.03f, 0.85f};

    // The first stars from the outer side are lit: with stars = 2, indices 0 and 1 are gold and
    // the rest grey. They start at 340, past the energy bar's end at 24 + 300 = 324, and the fifth
    // ends at 340 + 4 * 26 + 18 = 462, just inside the health bar's end at 464.
    for (int i = 0; i < 5; ++i) {
        Panel& star = createPanel(s, "Star" + n + "_" + std::to_string(i), hud,
                                  i < stars ? kGold : Color{0.25f, 0.25f, 0.3f, 0.9f});
        star.borderWidth = 2;
        star.borderColor = {0, 0, 0, 0.5f};
        rectOf(star.gameObject()).place({ax, 0}, {dir * (340 + i * 26.0f), 92}, {18, 18});
    }
}

// Creates the status label as well as the fight display, so it must run before code that looks
// that label up.
void hud(Scene& s, GameObject& canvas) {
    GameObject& hud = createUiObject(s, object_names::healthPanel, canvas);
    rectOf(hud).stretch();
    hudSide(s, hud, 1, 72, 2);
    hudSide(s, hud, 2, 38, 1);
    label(s, object_names::roundText, hud, "ROUND 3", 34, TextAlign::MiddleCenter, kGold).bold =
        true;
    rectOf(*s.find(object_names::roundText)).place({0.5f, 0}, {0, 18}, {260, 44});
    label(s, object_names::uiTestStatus, hud, "Tap a button", 22, TextAlign::MiddleCenter, kPale);
    rectOf(*s.find(object_names::uiTestStatus)).place({0.5f, 0}, {0, 66}, {300, 30});
}

// A menu button with the game's hover feedback and click sound.
Button& menuButton(Scene& s, GameObject& parent, const char* name, const char* text, float y,
                   Text& status) {
    // y is measured from the middle of the left edge; the callers' steps of 84 leave a gap of 18
    // between buttons 66 high.
    Button& b = createButton(s, name, parent, text, kButton, 28);
    rectOf(b.gameObject()).place({0, 0.5f}, {36, y}, {250, 66});
    auto& click = b.gameObject().addComponent<AudioSource>();
    click.clip = SoundBank::shared().get("click");
    auto& hb = b.gameObject().addComponent<HoverButton>();
    // The hover component keeps a pointer to the audio source; both sit on the button's object.
    hb.clickSound = &click;
    // The listener owns a copy of this text, while status is held by reference and must outlive
    // the button.
    std::string what = std::string(text) + " pressed";
    b.onClick.addListener([&status, what] { status.text = what; });
    return b;
}

// One line of the settings panel: title, slider and current value. The title and value objects
// derive their names from the slider's, so name must be unique in the scene.
Slider& settingRow(Scene& s, GameObject& panel, const char* name, const char* title, float y,
                   float minV, float maxV, float v, bool whole, const char* format) {
    label(s, std::string(name) + "Label", panel, title, 26, TextAlign::MiddleLeft);
    rectOf(*s.find(std::string(name) + "Label")).place({0, 0}, {34, y}, {170, 40});
    Slider& sl = createSlider(s, name, panel, minV, maxV, v);
    sl.wholeNumbers = whole;
    rectOf(sl.gameObject()).place({0, 0}, {210, y + 4}, {220, 32});
    // The starting number is written here because the listener below runs on a change of value,
    // not for the value the slider is created with.
    Text& value = label(s, std::string(name) + "Value", panel, formatNumber(v, format), 26,
                        TextAlign::MiddleRight, kGold);
    rectOf(value.gameObject()).place({1, 0}, {-30, y}, {80, 40});
    // Copied into a string so that the listener does not depend on the caller's pointer.
    std::string fmt = format;
    sl.onValueChanged.addListener([&value, fmt](float x) { value.text = formatNumber(x, fmt); });
    return sl;
}

void settings(Scene& s, GameObject& canvas, Text& status) {
    Panel& p = createPanel(s, object_names::settingsPanel, canvas, kPanel);
    p.borderWidth = 2;
    p.borderColor = {1, 1, 1, 0.18f};
    p.shadowOffset = 6;
    GameObject& panel = p.gameObject();
    rectOf(panel).place({0.5f, 0.5f}, {70, 0}, {560, 340});
    label(s, "SettingsTitle", panel, "SETTINGS", 36, TextAlign::MiddleCenter).bold = true;
    rectOf(*s.find("SettingsTitle")).stretchWidth(0, 16, 50);
    settingRow(s, panel, object_names::musicSlider, "Music", 82, 0, 100, 50, true, "F0");
    settingRow(s, panel, object_names::speedSlider, "Game speed", 138, 0.5f, 2, 1.25f, false, "F2");
    settingRow(s, panel, object_names::massSlider, "Mass", 194, 1, 5, 3, false, "F2");
    Button& back = createButton(s, object_names::settingsBackButton, panel, "BACK", kGold, 28);
    rectOf(back.gameObject()).place({0.5f, 1}, {0, -22}, {200, 60});
    // The button's label is found by its name, the button's own plus "Text". The name is spelled
    // out here, so renaming the button through object_names alone would skip this block and leave
    // the lettering as createButton made it.
    if (auto* t = s.find("SettingsBackButtonText")) {
        t->getComponent<Text>()->color = {0.08f, 0.08f, 0.1f, 1};
        t->getComponent<Text>()->shadow = false;
    }
    // BACK hides the panel without destroying it, so the references held by listeners stay valid
    // and the panel can be shown again.
    back.onClick.addListener([&panel, &status] {
        panel.setActive(false);
        status.text = "Settings closed";
    });
}

// Reports press and release separately through onDown and onUp, so that holding a button can be
// told from a tap.
void fightButtons(Scene& s, GameObject& canvas, Text& status) {
    struct Def {
        const char* name;
        const char* text;
        float ax;
        Color color;
    };
    // ax is the anchor and also decides the direction of the margin: 0 gives +28 from the left
    // edge, 1 gives -28 from the right.
    for (const Def& d : {Def{"PunchLeftButton", "PUNCH\nLEFT", 0, kRed},
                         Def{"PunchRightButton", "PUNCH\nRIGHT", 1, kBlue}}) {
        Button& b = createButton(s, d.name, canvas, d.text, d.color, 26);
        b.gameObject().getComponent<Panel>()->color.a = 0.85f;
        rectOf(b.gameObject()).place({d.ax, 1}, {d.ax > 0 ? -28.f : 28.f, -28}, {150, 150});
        std::string n = d.name;
        b.onDown.addListener([&status, n] { status.text = n + " held"; });
        b.onUp.addListener([&status, n] { status.text = n + " released"; });
    }
}

}  // namespace

// Order matters: the status label comes from hud(), and the settings panel must exist before the
// SETTINGS button is given a pointer to it.
void buildUiTestScene(Scene& s) {
    GameObject& cam = s.createObject(object_names::mainCamera);
    cam.tag = tag_names::mainCamera;
    cam.addComponent<Camera>().clearColor = {0.1f, 0.13f, 0.2f, 1};
    s.createObject(object_names::adManager).addComponent<AdManager>();

    GameObject& canvas = createCanvas(s, "UiTestCanvas");
    hud(s, canvas);
    // Dereferenced unchecked, then captured by the listeners of the menu, the settings panel and
    // the punch buttons.
    Text& status = *s.find(object_names::uiTestStatus)->getComponent<Text>();
    GameObject& menu = createUiObject(s, object_names::menuPanel, canvas);
    rectOf(menu).stretch();
    menuButton(s, menu, object_names::singlePlayerButton, "1 PLAYER", -84, status);
    menuButton(s, menu, object_names::twoPlayerButton, "2 PLAYERS", 0, status);
    Button& open = menuButton(s, menu, object_names::settingsButton, "SETTINGS", 84, status);
    settings(s, canvas, status);
    GameObject* panel = s.find(object_names::settingsPanel);
    // A second listener on this button: the one added by menuButton() reports the press, this one
    // shows the panel.
    open.onClick.addListener([panel] { panel->setActive(true); });
    fightButtons(s, canvas, status);
    // The banner is the advert service's: it shows once the manager has initialised it.
    AdManager::ShowBannerAds();
}

}  // namespace rs
