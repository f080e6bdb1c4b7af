#include "scenes/PausePanel.hpp"

#include "fighter/PlayerFighter.hpp"
#include "frontend/SettingsPanel.hpp"
#include "match/GameSpeed.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/MenuUi.hpp"
#include "scenes/SettingsPanelUi.hpp"

namespace rs {

using namespace menu_ui;

void addPausePanel(Scene& s, MatchController& gc) {
    bool tall = portrait(s);
    GameObject& ui = canvas(s, "PauseCanvas", 10);

    Button& pause = button(
        s, object_names::pauseButton, ui, "II", kButton, [&gc] { gc.pauseFight(); }, 40);
    // At the top middle, between the health bars and above the fighters' heads and the
    // ring's TV (the round number sits under it).
    rectOf(pause.gameObject()).place({0.5f, 0}, {0, tall ? 8.0f : 4.0f}, {100, kButtonHeight});
    gc.pausebuttonGame = &pause.gameObject();

    // The dimmed screen also keeps taps away from the fight buttons underneath.
    Panel& dim = createPanel(s, object_names::pausePanel, ui, {0, 0, 0, 0.55f});
    rectOf(dim.gameObject()).stretch();
    Panel& box = panel(s, "PauseBox", dim.gameObject());
    // Just tall enough for its three buttons, and a little above the middle so that the
    // fight's call under it ("HANDS UP!") shows whole instead of half covered.
    constexpr float kGap = 18, kTop = 92;
    constexpr float kBoxHeight = kTop + 3 * kButtonHeight + 2 * kGap + 34;
    rectOf(box.gameObject())
        .place({0.5f, 0.5f}, {0, tall ? 0.0f : -30.0f}, {tall ? 600.0f : 480.0f, kBoxHeight});
    Text& title = label(s, "PauseTitle", box.gameObject(), "PAUSED", 44);
    title.bold = true;
    rectOf(title.gameObject()).stretchWidth(0, 16, 60);
    // Landscape: a little above the middle, clear of the fight buttons at the bottom.
    SettingsUi settings = makeSettingsPanelUi(s, ui, false, tall ? 0.0f : -45.0f);
    SettingsPanel& sp = *settings.settings;

    Button& resume = button(
        s, object_names::resumeButton, box.gameObject(), "RESUME", kGold,
        [&gc] { gc.continueFight(); }, 36);
    inkLabel(s, object_names::resumeButton);
    Button& open = button(s, object_names::pauseSettingsButton, box.gameObject(), "SETTINGS",
                          kButton, [&gc] { gc.openSettingsPanel(); });
    Button& menu = button(s, object_names::pauseMenuButton, box.gameObject(), "MAIN MENU", kButton,
                          [&sp] { sp.goToMenu(); });
    float y = kTop;
    for (Button* b : {&resume, &open, &menu}) {
        rectOf(b->gameObject()).place({0.5f, 0}, {0, y}, {tall ? 480.0f : 380.0f, kButtonHeight});
        y += kButtonHeight + kGap;
    }
    dim.gameObject().setActive(false);
    gc.pausePanel = &dim.gameObject();

    settings.back->onClick.addListener([&gc] { gc.closeSettingsPanel(); });
    gc.settingsPanelObject = settings.panel;
    gc.settingsControl = &sp;
    sp.music = gc.music;
    sp.pausePanel = gc.pausePanel;
    sp.healthPanel = gc.healthPanel;
}

void buildPauseTestScene(Scene& s) {
    FighterFixture fx = buildFighterFixture(s);
    s.createObject(object_names::gameSpeed).addComponent<GameSpeed>();
    MatchController& gc = *fx.control;
    gc.playMode = 2;
    gc.redFighter = fx.red;
    gc.bluePlayer = fx.blue;

    auto& music = s.createObject(object_names::fightMusic).addComponent<AudioSource>();
    music.clip = SoundBank::shared().get("crowd");
    music.loop = true;
    gc.music = &music;

    GameObject& hud = canvas(s, object_names::fightCanvas);
    GameObject& health = createUiObject(s, object_names::healthPanel, hud);
    rectOf(health).stretch();
    for (int side = 0; side < 2; ++side) {
        Image& bar = createImage(s, side == 0 ? object_names::redHealth : object_names::blueHealth,
                                 health, side == 0 ? kRed : kBlue);
        bar.filled = true;
        bar.fillOrigin = side == 0 ? FillOrigin::Left : FillOrigin::Right;
        bar.backgroundColor = {0.02f, 0.02f, 0.03f, 0.85f};
        rectOf(bar.gameObject())
            .place({side == 0 ? 0.0f : 1.0f, 0}, {side == 0 ? 24.0f : -24.0f, 40},
                   {portrait(s) ? 320.0f : 440.0f, 30});
    }
    gc.healthPanel = &health;
    addPausePanel(s, gc);

    // Released at once: this scene has no countdown.
    gc.fighting = true;
    fx.red->fighting = true;
    fx.blue->fighting = true;
}

}  // namespace rs
