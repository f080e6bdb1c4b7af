#include "scenes/WinnerScene.hpp"

#include "cameras/PortraitFit.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/MainMenu.hpp"
#include "names/ObjectNames.hpp"
#include "names/SettingsKeys.hpp"
#include "names/TagNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/DemoFighters.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/MatchReplay.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

using namespace menu_ui;

namespace {

// A viewpoint whose rotation faces a point; the camera takes it over in celebrateRed/celebrateBlue.
Transform& facing(Scene& s, const char* name, const Vector3& from, const Vector3& at) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(from);
    o.transform().lookAt(at);
    return o.transform();
}

// Confetti falling over one side of the ring, in the side's colour and gold.
GameObject& confetti(Scene& s, const char* name, float x, Color c) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition({x, 9, 0});
    auto& e = o.addComponent<ParticleEmitter>();
    e.shape = EmitterShape::Box;
    e.boxSize = {4, 0.2f, 4};
    e.rateOverTime = 60;
    e.maxParticles = 400;
    e.lifetime = {2.5f, 3.5f};
    e.speed = {0.2f, 1.0f};
    e.size = {0.12f, 0.22f};
    e.spin = {-360, 360};
    e.gravity = 0.25f;
    e.sprite = ParticleSprite::Square;
    e.startColor = c;
    e.endColor = kGold;
    e.endSize = 0.8f;
    e.playOnAwake = true;
    o.setActive(false);
    return o;
}

GameObject& winnerPanel(Scene& s, GameObject& ui, const char* name, const char* text, Color c,
                        bool tall) {
    Panel& p = panel(s, name, ui, c);
    if (tall)
        rectOf(p.gameObject()).place({0.5f, 0}, {0, 70}, {640, 150});
    else
        rectOf(p.gameObject()).place({0.5f, 0}, {0, 36}, {700, 130});
    Text& t = label(s, std::string(name) + "Text", p.gameObject(), text, tall ? 72 : 76);
    t.bold = true;
    rectOf(t.gameObject()).stretch(10, 6, 10, 6);
    p.gameObject().setActive(false);
    return p.gameObject();
}

}  // namespace

void buildWinnerScene(Scene& s) {
    bool tall = portrait(s);
    DemoFighters demo = makeDemoFighters(s, true, false);

    Vector3 eye = tall ? Vector3{0, 7, -19} : Vector3{0, 5, -12};
    GameObject& camObj = s.createObject(object_names::mainCamera);
    camObj.tag = tag_names::mainCamera;
    camObj.addComponent<Camera>().fieldOfView = 45;
    // A phone held upright sees a little wider, so both fighters stand whole.
    camObj.addComponent<PortraitFit>().wideAspect = 0.6f;
    camObj.transform().setPosition(eye);
    camObj.transform().lookAt(Vector3{0, 3, 0});
    auto& shake = camObj.addComponent<FeedbackPlayer>();
    shake.rumble.enabled = false;

    auto& mc = s.createObject(object_names::mainMenu).addComponent<MainMenu>();
    mc.isWinnerScene = true;
    mc.redFighter = demo.red;
    mc.blueFighter = demo.blue;
    mc.cameraShake = &shake;
    mc.mainCamera = &camObj;
    // The camera is its own target: it stays put and turns to the winner.
    mc.cameraTarget = &camObj.transform();
    mc.glideRate = 0.05f;
    // Upright the view turns only a little, so the loser stays in the picture too.
    float side = tall ? 0.5f : 1.9f;
    mc.redWinnerView = &facing(s, object_names::redWinnerView, eye, {-side, 3, 0});
    mc.blueWinnerView = &facing(s, object_names::blueWinnerView, eye, {side, 3, 0});
    mc.redConfetti = &confetti(s, "WinnerParticleRed", -2.6f, kRed);
    mc.blueConfetti = &confetti(s, "WinnerParticleBlue", 2.6f, kBlue);

    GameObject& ui = canvas(s, "WinnerCanvas");
    mc.redWinnerPanel = &winnerPanel(s, ui, object_names::redWinnerPanel, "RED WINS!", kRed, tall);
    mc.blueWinnerPanel = &winnerPanel(
        s, ui, object_names::blueWinnerPanel,
        // The computer opponent goes by one name on every screen.
        s.engine().hasPrefs() && settings_keys::mode(s.engine().prefs()) == 2 ? "BLUE WINS!"
                                                                              : "CPU WINS!",
        kBlue, tall);
    // The same match again (same mode, same bot level) beside the way back to the menu.
    float w = tall ? 320.0f : 360.0f, gap = tall ? 170.0f : 200.0f;
    float y = tall ? -170.0f : -40.0f;
    Button& again = button(
        s, object_names::winnerRematchButton, ui, "REMATCH", kGold, [&mc] { mc.rematch(); }, 36);
    inkLabel(s, object_names::winnerRematchButton);
    rectOf(again.gameObject()).place({0.5f, 1}, {-gap, y}, {w, kButtonHeight});
    Button& back = button(
        s, object_names::winnerMenuButton, ui, "MAIN MENU", kButton, [&mc] { mc.goToMenu(); }, 36);
    rectOf(back.gameObject()).place({0.5f, 1}, {gap, y}, {w, kButtonHeight});

    // The match just played, its last round again from its recording, above the two.
    Engine& e = s.engine();
    auto* recorder = e.system<MatchRecorder>();
    auto* replay = e.system<MatchReplay>();
    // The recorder files the match once this scene has loaded: it is still in hand now.
    if (recorder && replay && (recorder->recording() || recorder->lastMatch())) {
        Button& watch = button(
            s, object_names::winnerReplayButton, ui, "WATCH AGAIN", kButton,
            [recorder, replay] {
                if (!recorder->lastMatch() || replay->active()) return;
                replay->playFromHere(*recorder->lastMatch(), {true, false});
            },
            32);
        rectOf(watch.gameObject())
            .place({0.5f, 1}, {0, y - kButtonHeight - 24}, {360, kButtonHeight});
    }
}

}  // namespace rs
