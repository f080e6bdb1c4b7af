/*
 * Builds the main menu in one pass: the sparring demo fighters, the music, the camera, then a
 * canvas with the title and the panels. A single MainMenu component, mc, ties it together: it is
 * handed the camera, the viewpoints, the fighters and the panels, and button handlers call its
 * methods. The menu, mode, two-player and how-to-play panels are built in full and then switched
 * off, so they stay unseen until something turns them on. Portrait or landscape is read once at
 * the start and picks the positions, sizes and texts further down.
 */
#include "scenes/MainMenuScene.hpp"

#include <memory>

#include "ads/AdManager.hpp"
#include "frontend/HowToPlayControls.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/MusicKeeper.hpp"
#include "frontend/SettingsPanel.hpp"
#include "match/GameSpeed.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/anim/AnimationPlayer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/DemoFighters.hpp"
#include "scenes/MenuUi.hpp"
#include "scenes/OnlineLobbyUi.hpp"
#include "scenes/SceneLinks.hpp"
#include "scenes/SettingsPanelUi.hpp"

namespace rs {

using namespace menu_ui;

namespace {

// The rules every input shares; HowToPlayControls adds the controls of the input in use.
constexpr const char* kHowTo =
    "Each boxer has four buttons: PUNCH LEFT, PUNCH RIGHT,\n"
    "STEP LEFT and STEP RIGHT. Hold a punch to reach out.\n"
    "Every punch costs energy: empty the bar and your arms\n"
    "hang limp until it fills again.\n"
    "Hits to the head and body take health. First to five\n"
    "rounds wins the match.\n";

// The same rules broken into shorter lines for the narrower portrait panel, so a change to one
// text belongs in both. It ends in a blank line, which sets apart whatever is added below.
constexpr const char* kHowToTall =
    "Each boxer has four buttons:\n"
    "PUNCH LEFT, PUNCH RIGHT,\n"
    "STEP LEFT and STEP RIGHT.\n"
    "Hold a punch to reach out.\n\n"
    "Every punch costs energy:\n"
    "empty the bar and your arms\n"
    "hang limp until it refills.\n\n"
    "Head and body hits take\n"
    "health. First to five\n"
    "rounds wins the match.\n\n";

// Only the position is set: a viewpoint says where the camera goes, not where it looks. The
// returned transform belongs to the new scene object, so callers can keep its address.
Transform& viewpoint(Scene& s, const char* name, Vector3 p) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(p);
    return o.transform();
}

// The panel's buttons in one column, top to bottom from y0.
void column(GameObject& parent, std::initializer_list<Button*> buttons, float y0, float width) {
    // y is where the next button starts. From y0 = 24 the second one lands at 24 + kButtonHeight +
    // 18, the 18 being the gap between two buttons.
    float y = y0;
    for (Button* b : buttons) {
        rectOf(b->gameObject()).place({0.5f, 0}, {0, y}, {width, kButtonHeight});
        y += kButtonHeight + 18;
    }
    (void)parent;
}

// A short bounce of the title, the menu's opening flourish.
std::shared_ptr<AnimationClip> titleBounce() {
    auto clip = std::make_shared<AnimationClip>();
    AnimationTrack t;
    // Up to 1.18 at 0.12, slightly under full size at 0.3, back to 1 at 0.42. The first and last
    // keys are both 1, so the title neither jumps at the start nor rests at a wrong size.
    t.scale = {
        {0, {1, 1, 1}}, {0.12f, {1.18f, 1.18f, 1}}, {0.3f, {0.96f, 0.96f, 1}}, {0.42f, {1, 1, 1}}};
    clip->tracks.push_back(t);
    return clip;
}

}  // namespace

void buildMainMenuScene(Scene& s) {
    bool tall = portrait(s);
    DemoFighters demo = makeDemoFighters(s, true, false);
    s.createObject(object_names::gameSpeed).addComponent<GameSpeed>();
    s.createObject(object_names::adManager).addComponent<AdManager>();

    GameObject& keeperObj = s.createObject(object_names::menuMusic);
    auto& tune = keeperObj.addComponent<AudioSource>();
    tune.clip = SoundBank::shared().get("music");
    tune.loop = true;
    auto& keeper = keeperObj.addComponent<MusicKeeper>();
    // The source sits on the keeper's own object, so destroying that object takes both and the
    // pointer is not left behind.
    keeper.music = &tune;

    // Landscape keeps the fighters right of the menu column; portrait puts them above it.
    Vector3 home = tall ? Vector3{0, 9.5f, -24} : Vector3{-3.2f, 5.5f, -13};
    // In landscape home and look share x = -3.2, so the camera does not turn sideways and whatever
    // stands around x = 0 appears off centre.
    Vector3 look = tall ? Vector3{0, 1.2f, 0} : Vector3{-3.2f, 3.0f, 0};
    GameObject& camObj = s.createObject(object_names::mainCamera);
    camObj.tag = tag_names::mainCamera;
    camObj.addComponent<Camera>().fieldOfView = 45;
    // The glide moves only the position: aim from home, then start further back.
    camObj.transform().setPosition(home);
    camObj.transform().lookAt(look);
    // Stepping back along the line of sight keeps the look point centred through a straight glide
    // to home. In landscape forward is about (0, -0.19, 0.98), so the camera starts near (-3.2,
    // 6.8, -19.9) and home lies 7 units ahead of it.
    camObj.transform().setPosition(home - camObj.transform().forward() * 7.0f);
    auto& shake = camObj.addComponent<FeedbackPlayer>();
    shake.rumble.enabled = false;

    GameObject& control = s.createObject(object_names::mainMenu);
    auto& mc = control.addComponent<MainMenu>();
    mc.mainCamera = &camObj;
    mc.cameraShake = &shake;
    mc.glideRate = 0.04f;
    mc.menuGlideRate = 0.06f;
    mc.howToPlayGlideRate = 0.1f;
    // The views are offsets from home, so one set of moves serves both orientations and follows
    // when home changes. ViewMatch, for example, is (-1.7, 4, -7) in landscape and (1.5, 8, -18)
    // in portrait.
    mc.homeView = &viewpoint(s, "ViewHome", home);
    mc.playView = &viewpoint(s, "ViewPlay", home + Vector3{0.8f, -0.6f, 3.5f});
    mc.howToPlayView = &viewpoint(s, "ViewHowToPlay", home + Vector3{0, 2.5f, -3});
    mc.settingsView = &viewpoint(s, "ViewSettings", home + Vector3{1.5f, 0.4f, 2});
    mc.matchView = &viewpoint(s, "ViewMatch", home + Vector3{1.5f, -1.5f, 6});
    mc.redFighter = demo.red;
    mc.blueFighter = demo.blue;

    GameObject& ui = canvas(s, "MenuCanvas");
    Text& title = label(s, object_names::menuTitle, ui, "RINGSIDE", tall ? 96 : 84, kGold);
    title.bold = true;
    if (tall)
        rectOf(title.gameObject()).place({0.5f, 0}, {0, 60}, {660, 120});
    else
        rectOf(title.gameObject()).place({0, 0}, {40, 36}, {480, 110});
    auto& bounce = title.gameObject().addComponent<AnimationPlayer>(titleBounce());
    // The bounce must not run by itself when the scene loads; mc gets the player below.
    bounce.playAutomatically = false;
    mc.titleBounce = &bounce;

    // Panels sit in a column on the left (landscape) or across the lower half (portrait),
    // clear of the banner at the bottom.
    auto placePanel = [&](GameObject& p, float height) {
        // The anchor differs as well as the size: portrait hangs the panel 150 above the bottom
        // edge, landscape holds it 40 from the left edge at mid height. Only the height varies
        // from panel to panel.
        if (tall)
            rectOf(p).place({0.5f, 1}, {0, -150}, {640, height});
        else
            rectOf(p).place({0, 0.5f}, {40, 10}, {480, height});
    };
    // Narrower than the panels from placePanel, leaving a margin of 60 on each side in portrait
    // (640 - 520) and 40 in landscape (480 - 400).
    float colW = tall ? 520 : 400;

    Panel& menu = panel(s, object_names::menuPanel, ui);
    placePanel(menu.gameObject(), 350);
    // mc is itself a reference, so capturing it by reference reaches the component and not a local
    // of this function. The handlers stay valid after the build returns, for as long as that
    // component lives.
    Button& play = button(
        s, object_names::playButton, menu.gameObject(), "PLAY", kGold,
        [&mc] { mc.showModeChoice(); }, 38);
    // The button is named, not passed, so this has to follow the call that creates it. The gold
    // buttons in this function each get it.
    inkLabel(s, object_names::playButton);
    Button& how = button(s, object_names::howToPlayButton, menu.gameObject(), "HOW TO PLAY",
                         kButton, [&mc] { mc.showHowToPlay(); });
    Button& set = button(s, object_names::settingsButton, menu.gameObject(), "SETTINGS", kButton,
                         [&mc] { mc.openSettings(); });
    column(menu.gameObject(), {&play, &how, &set}, 24, colW);
    menu.gameObject().setActive(false);
    mc.menuPanel = &menu.gameObject();

    Panel& scene = panel(s, object_names::scenePanel, ui);
    placePanel(scene.gameObject(), 412);
    Button& one = button(
        s, object_names::singlePlayerButton, scene.gameObject(), "1 PLAYER", kRed,
        [&mc] { mc.startSinglePlayer(); }, 36);
    // No handler yet: this button opens the two-player panel, which does not exist until further
    // down. ONLINE is also left without one and is handed to addOnlineLobby later.
    Button& two = button(s, object_names::twoPlayerButton, scene.gameObject(), "2 PLAYERS", kBlue,
                         nullptr, 30);
    Button& online =
        button(s, object_names::onlineButton, scene.gameObject(), "ONLINE", kGold, nullptr, 30);
    inkLabel(s, object_names::onlineButton);
    Button& back = button(s, object_names::sceneBackButton, scene.gameObject(), "BACK", kButton,
                          [&mc] { mc.backToMenu(); });
    column(scene.gameObject(), {&one}, 24, colW);
    // The bot's level, under the one-player button it belongs to; the stored one is lit.
    const char* levelNames[3] = {object_names::botLevelEasyButton,
                                 object_names::botLevelNormalButton,
                                 object_names::botLevelHardButton};
    const char* levelTexts[3] = {"EASY", "NORMAL", "HARD"};
    // Three buttons and two gaps of 10 fill the column exactly: (400 - 20) / 3 is about 126.7 in
    // landscape.
    float levelW = (colW - 2 * 10) / 3;
    for (int i = 0; i < 3; ++i) {
        // i is captured by value because the loop variable is gone by the time the button is
        // pressed.
        Button& b = button(
            s, levelNames[i], scene.gameObject(), levelTexts[i], kButton,
            [&mc, i] { mc.chooseBotLevel(i); }, 26);
        // i - 1 gives -1, 0 and 1, so the row is centred with its outer edges flush with the
        // column. It spans 120 to 182, which leaves 24 before the next row at 206.
        rectOf(b.gameObject())
            .place({0.5f, 0}, {(static_cast<float>(i) - 1) * (levelW + 10), 120}, {levelW, 62});
        // The button's own Panel is kept so that its colour can be switched between levelLit and
        // levelDim.
        mc.botLevelButtons[i] = b.gameObject().getComponent<Panel>();
    }
    mc.levelLit = kRed;
    mc.levelDim = kButton;
    // Two players on this screen or online, side by side, under them BACK.
    column(scene.gameObject(), {&two, &back}, 206, colW);
    float halfW = (colW - 14) / 2;
    // In landscape halfW is (400 - 14) / 2 = 193 and the centres lie at -103.5 and 103.5, so the
    // pair fills the column with a gap of 14.
    rectOf(two.gameObject()).place({0.5f, 0}, {-(halfW + 14) / 2, 206}, {halfW, kButtonHeight});
    rectOf(online.gameObject()).place({0.5f, 0}, {(halfW + 14) / 2, 206}, {halfW, kButtonHeight});
    scene.gameObject().setActive(false);
    mc.scenePanel = &scene.gameObject();

    // Two players share one screen: a word on how before the match starts.
    Panel& select = panel(s, object_names::selectPanel, ui);
    placePanel(select.gameObject(), 350);
    Text& note =
        label(s, "SelectText", select.gameObject(),
              "Two players, one screen:\nRED takes the left buttons,\nBLUE the right.", 28, kPale);
    rectOf(note.gameObject()).stretchWidth(0, 16, 120, 16, 16);
    Button& go = button(
        s, object_names::twoPlayerStartButton, select.gameObject(), "START", kGold,
        [&mc] { mc.startTwoPlayer(); }, 36);
    inkLabel(s, object_names::twoPlayerStartButton);
    Button& selBack = button(s, object_names::selectBackButton, select.gameObject(), "BACK",
                             kButton, [&mc] { mc.backToModeChoice(); });
    column(select.gameObject(), {&go, &selBack}, 142, colW);
    select.gameObject().setActive(false);
    mc.selectPanel = &select.gameObject();
    // Both panels exist now, so the handler can be attached. It only swaps them; the match waits
    // for START.
    two.onClick.addListener([&scene, &select] {
        scene.gameObject().setActive(false);
        select.gameObject().setActive(true);
    });

    addOnlineLobby(s, ui, scene.gameObject(), online, tall);

    Panel& howTo = panel(s, object_names::howToPlayPanel, ui);
    if (tall)
        rectOf(howTo.gameObject()).place({0.5f, 1}, {0, -150}, {660, 860});
    else
        rectOf(howTo.gameObject()).place({0.5f, 0}, {0, 160}, {1000, 455});
    Text& howText = label(s, "HowToPlayText", howTo.gameObject(), tall ? kHowToTall : kHowTo,
                          tall ? 34 : 29, Color::white());
    // BACK sits 24 above the bottom edge, so a bottom margin of its height plus 44 leaves 20
    // between it and the text.
    rectOf(howText.gameObject()).stretch(24, 20, 24, kButtonHeight + 44);
    Button& howBack = button(s, object_names::howToPlayBackButton, howTo.gameObject(), "BACK",
                             kGold, [&mc] { mc.backToMenu(); });
    inkLabel(s, object_names::howToPlayBackButton);
    rectOf(howBack.gameObject()).place({0.5f, 1}, {0, -24}, {300, kButtonHeight});
    howTo.gameObject().setActive(false);
    mc.howToPlayPanel = &howTo.gameObject();
    // On the canvas, which stays active, so a key press or a touch anywhere in the menu counts.
    auto& controls = ui.addComponent<HowToPlayControls>();
    controls.text = &howText;
    // Must be the same choice as the text given to howText above, or the lines would no longer fit
    // the panel.
    controls.rules = tall ? kHowToTall : kHowTo;
    controls.narrow = tall;

    // Below the title in landscape, clear of the banner.
    SettingsUi settings = makeSettingsPanelUi(s, ui, true, tall ? 0.0f : 30.0f);
    settings.back->onClick.addListener([&mc] { mc.closeSettings(); });
    mc.settingsPanelObject = settings.panel;
    // The menu has no music of its own: the keeper's (the panel's menuMusic) is the one that plays.
    SceneLinks links;
    needSettingsPanelLinks(links, settings.settings);
    links.check();
}

}  // namespace rs
