#include "scenes/FightHud.hpp"

#include <string>

#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"

namespace rs {

namespace {

constexpr Color kRed{0.8f, 0.14f, 0.12f, 1};
constexpr Color kBlue{0.15f, 0.32f, 0.82f, 1};
constexpr Color kGold{0.98f, 0.76f, 0.18f, 1};
constexpr Color kDark{0.02f, 0.02f, 0.03f, 0.85f};
constexpr Color kSlot{0.25f, 0.25f, 0.3f, 0.9f};

Text& label(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
            float size, TextAlign align, Color c = Color::white()) {
    Text& t = createText(s, name, parent, text, size, c);
    t.alignment = align;
    t.shadow = true;
    return t;
}

Slider& gauge(Scene& s, const std::string& name, GameObject& parent, float ax, float dir) {
    // The recovery ends at exactly 99, so the bar's top is 99.
    Slider& g = createSlider(s, name, parent, 0, 99, 99);
    g.interactable = false;
    g.showHandle = false;
    g.disabledAlpha = 1;
    g.fillColor = kGold;
    g.trackColor = kDark;
    rectOf(g.gameObject()).place({ax, 0}, {dir * 24, 90}, {300, 18});
    return g;
}

// One side's name, health bar (filling from the outer edge) and five stars.
std::vector<GameObject*> hudSide(Scene& s, GameObject& hud, bool red, Image*& health) {
    float ax = red ? 0.0f : 1.0f, dir = red ? 1.0f : -1.0f;
    std::string side = red ? "Red" : "Blue";
    Text& name = label(s, side + "Name", hud, red ? "RED" : "BLUE", 26,
                       red ? TextAlign::MiddleLeft : TextAlign::MiddleRight);
    name.bold = true;
    rectOf(name.gameObject()).place({ax, 0}, {dir * 24, 14}, {120, 34});
    Image& bar = createImage(s, red ? object_names::redHealthBar : object_names::blueHealthBar, hud,
                             red ? kRed : kBlue);
    bar.filled = true;
    bar.fillOrigin = red ? FillOrigin::Left : FillOrigin::Right;
    bar.backgroundColor = kDark;
    rectOf(bar.gameObject()).place({ax, 0}, {dir * 24, 52}, {440, 30});
    health = &bar;
    std::vector<GameObject*> lit;
    for (int i = 0; i < 5; ++i) {
        Vector2 at{dir * (340 + i * 26.0f), 92};
        Panel& slot = createPanel(s, side + "StarSlot" + std::to_string(i + 1), hud, kSlot);
        slot.borderWidth = 2;
        slot.borderColor = {0, 0, 0, 0.5f};
        rectOf(slot.gameObject()).place({ax, 0}, at, {18, 18});
        Panel& star = createPanel(s, side + "Star" + std::to_string(i + 1), hud, kGold);
        star.borderWidth = 2;
        star.borderColor = {0, 0, 0, 0.5f};
        rectOf(star.gameObject()).place({ax, 0}, at, {18, 18});
        star.gameObject().setActive(false);
        lit.push_back(&star.gameObject());
    }
    return lit;
}

// Blue's side marks on the HUD: the two white stripes of Blue's trunks across its health
// bar and two beside its name, so the sides differ in grey too. The thin energy gauges stay
// unmarked: a stripe would hide their level.
void blueBarMarks(Scene& s, GameObject& hud) {
    Engine& e = s.engine();
    if (!e.hasPrefs() || !Accessibility::read(e.prefs()).sideMarks) return;
    const Color white{0.95f, 0.95f, 0.95f, 0.9f};
    auto stripe = [&](const char* name, GameObject& parent, Vector2 at, Vector2 size) {
        Panel& p = createPanel(s, name, parent, white);
        rectOf(p.gameObject()).place({1, 0}, at, size);
    };
    for (float y : {59.0f, 71.0f}) stripe(object_names::blueBarMark, hud, {-24, y}, {440, 4});
    for (float y : {22.0f, 34.0f}) stripe(object_names::blueNameMark, hud, {-152, y}, {34, 6});
}

GameObject& bigText(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
                    float size, Color c) {
    Text& t = label(s, name, parent, text, size, TextAlign::MiddleCenter, c);
    t.bold = true;
    rectOf(t.gameObject()).place({0.5f, 0.5f}, {0, -40}, {900, size * 1.4f});
    t.gameObject().setActive(false);
    return t.gameObject();
}

// A fight button with the router's name and wiring, placed from a screen corner.
GameObject& fightButton(Scene& s, GameObject& set, FightButtons& router, const char* name,
                        const char* text, Color c, Vector2 anchor, Vector2 offset, float size) {
    Button& b = createButton(s, name, set, text, c, 28);
    b.gameObject().getComponent<Panel>()->color.a = 0.8f;
    rectOf(b.gameObject()).place(anchor, offset, {size, size});
    router.bind(b.gameObject(), *FightButtons::fightButton(name));
    return b.gameObject();
}

GameObject& buttonSet(Scene& s, GameObject& parent, const char* name) {
    GameObject& set = createUiObject(s, name, parent);
    rectOf(set).stretch();
    set.setActive(false);
    return set;
}

// Steps for the left thumb, fists for the right, both in the lower corners.
void singlePlayerSet(Scene& s, GameObject& panel, MatchController& gc, FightButtons& r) {
    GameObject& set = buttonSet(s, panel, object_names::singlePlayerButtons);
    fightButton(s, set, r, object_names::redLeftStepButton, "<", kDark, {0, 1}, {28, -28}, 150);
    fightButton(s, set, r, object_names::redRightStepButton, ">", kDark, {0, 1}, {200, -28}, 150);
    fightButton(s, set, r, object_names::redLeftFistButton, "PUNCH\nLEFT", kRed, {1, 1},
                {-200, -28}, 150);
    fightButton(s, set, r, object_names::redRightFistButton, "PUNCH\nRIGHT", kRed, {1, 1},
                {-28, -28}, 150);
    gc.onePlayerButtons = &set;
}

// One device between two players: each gets one half of the screen, steps below and one
// punch button above them (the router swaps left and right fists after every release).
void twoPlayerSet(Scene& s, GameObject& panel, MatchController& gc, FightButtons& r, bool red) {
    GameObject& set =
        buttonSet(s, panel, red ? object_names::redButtons : object_names::blueButtons);
    float ax = red ? 0.0f : 1.0f, dir = red ? 1.0f : -1.0f;
    Color c = red ? kRed : kBlue;
    std::string n = red ? "1" : "2";
    fightButton(s, set, r, (std::string("left") + n + "Button").c_str(), "<", kDark, {ax, 1},
                {dir * (red ? 28.0f : 182.0f), -28}, 130);
    fightButton(s, set, r, (std::string("right") + n + "Button").c_str(), ">", kDark, {ax, 1},
                {dir * (red ? 182.0f : 28.0f), -28}, 130);
    GameObject& l = fightButton(s, set, r, (std::string("attackL") + n + "Button").c_str(),
                                "PUNCH\nLEFT", c, {ax, 1}, {dir * 105, -180}, 130);
    GameObject& rt = fightButton(s, set, r, (std::string("attackR") + n + "Button").c_str(),
                                 "PUNCH\nRIGHT", c, {ax, 1}, {dir * 105, -180}, 130);
    rt.setActive(false);
    (red ? r.l1attack : r.l2attack) = &l;
    (red ? r.r1attack : r.r2attack) = &rt;
    (red ? gc.redTwoPlayerButtons : gc.blueTwoPlayerButtons) = &set;
}

GameObject& confetti(Scene& s, const char* name, Color c, float x) {
    auto& o = s.createObject(name);
    o.transform().setPosition({x, 9, 0});
    auto& e = o.addComponent<ParticleEmitter>();
    e.playOnAwake = true;
    e.shape = EmitterShape::Box;
    e.boxSize = {5, 0.2f, 3};
    e.rateOverTime = 90;
    e.duration = 2.5f;
    e.loop = false;
    e.speed = {0.5f, 1.5f};
    e.gravity = 0.25f;
    e.lifetime = {2.5f, 3.5f};
    e.size = {0.12f, 0.22f};
    e.spin = {-360, 360};
    e.sprite = ParticleSprite::Square;
    e.startColor = c;
    e.endColor = Color(c.r, c.g, c.b, 0.3f);
    o.setActive(false);
    return o;
}

}  // namespace

void makeFightHud(Scene& s, MatchController& gc, FightButtons& router) {
    GameObject& canvas = createCanvas(s, object_names::fightCanvas);

    GameObject& hud = createUiObject(s, object_names::healthPanel, canvas);
    rectOf(hud).stretch();
    gc.sides[Side::Red].starMarks = hudSide(s, hud, true, gc.sides[Side::Red].healthBar);
    gc.sides[Side::Blue].starMarks = hudSide(s, hud, false, gc.sides[Side::Blue].healthBar);
    gc.sides[Side::Red].energyBar = &gauge(s, object_names::redEnergyBar, hud, 0, 1);
    gc.sides[Side::Blue].energyBar = &gauge(s, object_names::blueEnergyBar, hud, 1, -1);
    gc.botEnergyBar = &gauge(s, object_names::botEnergyBar, hud, 1, -1);
    blueBarMarks(s, hud);
    (gc.blueIsBot ? gc.sides[Side::Blue].energyBar : gc.botEnergyBar)
        ->gameObject()
        .setActive(false);
    label(s, "RoundLabel", hud, "ROUND", 22, TextAlign::MiddleCenter, kGold).bold = true;
    rectOf(*s.find("RoundLabel")).place({0.5f, 0}, {0, 12}, {200, 28});
    Text& round = label(s, object_names::roundText, hud, "0", 40, TextAlign::MiddleCenter, kGold);
    round.bold = true;
    rectOf(round.gameObject()).place({0.5f, 0}, {0, 40}, {200, 50});
    gc.roundText = &round;
    gc.healthPanel = &hud;
    hud.setActive(false);

    // The countdown, each image with its spoken word.
    GameObject& count = createUiObject(s, "CountPanel", canvas);
    rectOf(count).stretch();
    gc.CountPanel = &count;
    gc.threeText = &bigText(s, "Count3", count, "3", 200, Color::white());
    gc.twoText = &bigText(s, "Count2", count, "2", 200, Color::white());
    gc.oneText = &bigText(s, "Count1", count, "1", 200, Color::white());
    gc.fightText = &bigText(s, "CountFight", count, "FIGHT!", 170, kGold);
    SoundBank& bank = SoundBank::shared();
    gc.countdownSource = &count.addComponent<AudioSource>();
    gc.threeSound = bank.get("three");
    gc.twoSound = bank.get("two");
    gc.oneSound = bank.get("one");
    gc.fightSound = bank.get("fight");

    int i = 0;
    for (const char* t : {"HANDS UP!", "KEEP MOVING!", "GO FOR THE HEAD!"}) {
        GameObject& o =
            bigText(s, "FightText" + std::to_string(++i), canvas, t, 34, Color::white());
        rectOf(o).place({0.5f, 1}, {0, -120}, {560, 48});
        gc.texts.push_back(&o);
    }

    GameObject& finish = createUiObject(s, object_names::finishPanel, canvas);
    rectOf(finish).stretch();
    GameObject& ko = bigText(s, "KnockOutText", finish, "K.O.", 150, kGold);
    ko.setActive(true);
    GameObject& win = bigText(s, object_names::winText, finish, "", 64, Color::white());
    rectOf(win).place({0.5f, 0.5f}, {0, 80}, {900, 90});
    win.setActive(true);
    gc.winText = win.getComponent<Text>();
    gc.finishObject = &finish;
    finish.setActive(false);
    gc.sides[Side::Red].scoreMark =
        &bigText(s, "sides[Side::Red].scoreMark", canvas, "+1 STAR", 40, kRed);
    rectOf(*gc.sides[Side::Red].scoreMark).place({0, 0}, {24, 130}, {300, 50});
    gc.sides[Side::Red].scoreMark->getComponent<Text>()->alignment = TextAlign::MiddleLeft;
    gc.sides[Side::Blue].scoreMark =
        &bigText(s, "sides[Side::Blue].scoreMark", canvas, "+1 STAR", 40, kBlue);
    rectOf(*gc.sides[Side::Blue].scoreMark).place({1, 0}, {-24, 130}, {300, 50});
    gc.sides[Side::Blue].scoreMark->getComponent<Text>()->alignment = TextAlign::MiddleRight;
    gc.winnerSource = &finish.addComponent<AudioSource>();
    gc.winnerSource->clip = bank.get("cheer");

    GameObject& buttons = createUiObject(s, object_names::buttonPanel, canvas);
    rectOf(buttons).stretch();
    gc.buttonPanel = &buttons;
    singlePlayerSet(s, buttons, gc, router);
    twoPlayerSet(s, buttons, gc, router, true);
    twoPlayerSet(s, buttons, gc, router, false);
    // The pause button comes with the pause interface (addPausePanel), above this canvas.

    gc.sides[Side::Red].winParticle = &confetti(s, "RedWinConfetti", kRed, -2);
    gc.sides[Side::Blue].winParticle = &confetti(s, "BlueWinConfetti", kBlue, 2);
}

}  // namespace rs
