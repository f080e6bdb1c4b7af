#include "scenes/FightHud.hpp"

#include <string>

#include "cameras/ClearViewPlacer.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

namespace {

constexpr Color kRed{0.8f, 0.14f, 0.12f, 1};
constexpr Color kBlue{0.15f, 0.32f, 0.82f, 1};
constexpr Color kGold{0.98f, 0.76f, 0.18f, 1};
constexpr Color kDark{0.02f, 0.02f, 0.03f, 0.85f};
constexpr Color kSlot{0.25f, 0.25f, 0.3f, 0.9f};
constexpr const char* kCpuName = "CPU";
// The round's texts at full size, and how far round a part's centre the placer keeps clear
// (a fighter's parts are about 2.5 times a person's).
constexpr float kFinishWidth = 760, kFinishHeight = 290;
constexpr float kPartRadius = 0.9f;

// The HUD's sizes in reference units: landscape on a 1280 x 720 canvas; a screen held
// upright on 720 x 1280, where a unit is 1.5 px of a 1080 px wide phone, so bars of 40 and
// stars of 38 units are 60 and 57 px there: about 4 mm on a 6-inch screen, read at arm's
// length.
struct HudLayout {
    float edge = 24;
    float nameY = 14, nameSize = 26, nameBox = 34;
    float barY = 52, barWidth = 440, barHeight = 30;
    float gaugeY = 90, gaugeWidth = 300, gaugeHeight = 18;
    float starY = 92, starX = 340, star = 18, starGap = 8;
    // "ROUND n" on one line under the pause button at the top middle (PausePanel).
    float roundY = 92, roundSize = 26;
    float scoreY = 130, scoreSize = 40;
    float hintY = -120, hintSize = 34, hintWidth = 560;
    // The fight buttons: size, inset from the corner, and the gap to the neighbour.
    float button = 150, buttonInset = 28, buttonGap = 22;
    float twoButton = 130, twoGap = 24, twoPunchY = -180;
    // Bands the round's texts keep clear of (the HUD above, the thumbs' buttons below).
    float topClear = 180, bottomClear = 180;
};

HudLayout layoutFor(bool tall) {
    HudLayout l;
    if (!tall) return l;
    l.edge = 16;
    l.nameY = 10, l.nameSize = 34, l.nameBox = 42;
    l.barY = 56, l.barWidth = 290, l.barHeight = 40;
    l.gaugeY = 104, l.gaugeWidth = 250, l.gaugeHeight = 24;
    l.starY = 138, l.starX = 16, l.star = 38, l.starGap = 10;
    l.roundY = 98, l.roundSize = 26;
    l.scoreY = 190, l.scoreSize = 40;
    l.hintY = -200, l.hintSize = 36, l.hintWidth = 600;
    l.button = 132, l.buttonInset = 20, l.buttonGap = 16;
    l.twoButton = 120, l.twoGap = 16, l.twoPunchY = -164;
    l.topClear = 250, l.bottomClear = 160;
    return l;
}

Text& label(Scene& s, const std::string& name, GameObject& parent, const std::string& text,
            float size, TextAlign align, Color c = Color::white()) {
    Text& t = createText(s, name, parent, text, size, c);
    t.alignment = align;
    t.shadow = true;
    return t;
}

Slider& gauge(Scene& s, const std::string& name, GameObject& parent, float ax, float dir,
              const HudLayout& l) {
    // The recovery ends at exactly 99, so the bar's top is 99.
    Slider& g = createSlider(s, name, parent, 0, 99, 99);
    g.interactable = false;
    g.showHandle = false;
    g.disabledAlpha = 1;
    g.fillColor = kGold;
    g.trackColor = kDark;
    rectOf(g.gameObject()).place({ax, 0}, {dir * l.edge, l.gaugeY}, {l.gaugeWidth, l.gaugeHeight});
    return g;
}

// One side's name, health bar (filling from the outer edge) and five stars.
std::vector<GameObject*> hudSide(Scene& s, GameObject& hud, bool red, const char* shownName,
                                 Image*& health, const HudLayout& l) {
    float ax = red ? 0.0f : 1.0f, dir = red ? 1.0f : -1.0f;
    std::string side = red ? "Red" : "Blue";
    Text& name = label(s, side + "Name", hud, shownName, l.nameSize,
                       red ? TextAlign::MiddleLeft : TextAlign::MiddleRight);
    name.bold = true;
    rectOf(name.gameObject()).place({ax, 0}, {dir * l.edge, l.nameY}, {160, l.nameBox});
    Image& bar = createImage(s, red ? object_names::redHealthBar : object_names::blueHealthBar, hud,
                             red ? kRed : kBlue);
    bar.filled = true;
    bar.fillOrigin = red ? FillOrigin::Left : FillOrigin::Right;
    bar.backgroundColor = kDark;
    rectOf(bar.gameObject()).place({ax, 0}, {dir * l.edge, l.barY}, {l.barWidth, l.barHeight});
    health = &bar;
    std::vector<GameObject*> lit;
    for (int i = 0; i < 5; ++i) {
        Vector2 at{dir * (l.starX + static_cast<float>(i) * (l.star + l.starGap)), l.starY};
        Panel& slot = createPanel(s, side + "StarSlot" + std::to_string(i + 1), hud, kSlot);
        slot.borderWidth = 2;
        slot.borderColor = {0, 0, 0, 0.5f};
        rectOf(slot.gameObject()).place({ax, 0}, at, {l.star, l.star});
        Panel& star = createPanel(s, side + "Star" + std::to_string(i + 1), hud, kGold);
        star.borderWidth = 2;
        star.borderColor = {0, 0, 0, 0.5f};
        rectOf(star.gameObject()).place({ax, 0}, at, {l.star, l.star});
        star.gameObject().setActive(false);
        lit.push_back(&star.gameObject());
    }
    return lit;
}

// Blue's side marks on the HUD: the two white stripes of Blue's trunks across its health
// bar and two beside its name, so the sides differ in grey too. The thin energy gauges stay
// unmarked: a stripe would hide their level.
void blueBarMarks(Scene& s, GameObject& hud, const HudLayout& l) {
    Engine& e = s.engine();
    if (!e.hasPrefs() || !Accessibility::read(e.prefs()).sideMarks) return;
    const Color white{0.95f, 0.95f, 0.95f, 0.9f};
    auto stripe = [&](const char* name, GameObject& parent, Vector2 at, Vector2 size) {
        Panel& p = createPanel(s, name, parent, white);
        rectOf(p.gameObject()).place({1, 0}, at, size);
    };
    float bar = l.barHeight / 30.0f, name = l.nameBox / 34.0f;
    for (float y : {7.0f, 19.0f})
        stripe(object_names::blueBarMark, hud, {-l.edge, l.barY + y * bar}, {l.barWidth, 4 * bar});
    for (float y : {8.0f, 20.0f})
        stripe(object_names::blueNameMark, hud, {-(l.edge + 128 * name), l.nameY + y * name},
               {34 * name, 6 * name});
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
void singlePlayerSet(Scene& s, GameObject& panel, MatchController& gc, FightButtons& r,
                     const HudLayout& l) {
    GameObject& set = buttonSet(s, panel, object_names::singlePlayerButtons);
    float in = l.buttonInset, next = l.buttonInset + l.button + l.buttonGap, size = l.button;
    fightButton(s, set, r, object_names::redLeftStepButton, "<", kDark, {0, 1}, {in, -in}, size);
    fightButton(s, set, r, object_names::redRightStepButton, ">", kDark, {0, 1}, {next, -in}, size);
    fightButton(s, set, r, object_names::redLeftFistButton, "PUNCH\nLEFT", kRed, {1, 1},
                {-next, -in}, size);
    fightButton(s, set, r, object_names::redRightFistButton, "PUNCH\nRIGHT", kRed, {1, 1},
                {-in, -in}, size);
    gc.onePlayerButtons = &set;
}

// One device between two players: each gets one half of the screen, steps below and one
// punch button above them (the router swaps left and right fists after every release).
void twoPlayerSet(Scene& s, GameObject& panel, MatchController& gc, FightButtons& r, bool red,
                  const HudLayout& l) {
    GameObject& set =
        buttonSet(s, panel, red ? object_names::redButtons : object_names::blueButtons);
    float ax = red ? 0.0f : 1.0f, dir = red ? 1.0f : -1.0f;
    Color c = red ? kRed : kBlue;
    std::string n = red ? "1" : "2";
    float size = l.twoButton, in = l.buttonInset, next = in + size + l.twoGap;
    float middle = in + (size + l.twoGap) * 0.5f;
    fightButton(s, set, r, (std::string("left") + n + "Button").c_str(), "<", kDark, {ax, 1},
                {dir * (red ? in : next), -in}, size);
    fightButton(s, set, r, (std::string("right") + n + "Button").c_str(), ">", kDark, {ax, 1},
                {dir * (red ? next : in), -in}, size);
    GameObject& lt = fightButton(s, set, r, (std::string("attackL") + n + "Button").c_str(),
                                 "PUNCH\nLEFT", c, {ax, 1}, {dir * middle, l.twoPunchY}, size);
    GameObject& rt = fightButton(s, set, r, (std::string("attackR") + n + "Button").c_str(),
                                 "PUNCH\nRIGHT", c, {ax, 1}, {dir * middle, l.twoPunchY}, size);
    rt.setActive(false);
    (red ? r.l1attack : r.l2attack) = &lt;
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
    bool tall = menu_ui::portrait(s);
    HudLayout l = layoutFor(tall);
    GameObject& canvas = menu_ui::canvas(s, object_names::fightCanvas);

    GameObject& hud = createUiObject(s, object_names::healthPanel, canvas);
    rectOf(hud).stretch();
    // Against the computer the Blue side is the CPU, as the loading screen calls it.
    gc.sides[Side::Red].starMarks = hudSide(s, hud, true, "RED", gc.sides[Side::Red].healthBar, l);
    gc.sides[Side::Blue].starMarks =
        hudSide(s, hud, false, gc.blueIsBot ? kCpuName : "BLUE", gc.sides[Side::Blue].healthBar, l);
    gc.sides[Side::Red].energyBar = &gauge(s, object_names::redEnergyBar, hud, 0, 1, l);
    gc.sides[Side::Blue].energyBar = &gauge(s, object_names::blueEnergyBar, hud, 1, -1, l);
    gc.botEnergyBar = &gauge(s, object_names::botEnergyBar, hud, 1, -1, l);
    blueBarMarks(s, hud, l);
    (gc.blueIsBot ? gc.sides[Side::Blue].energyBar : gc.botEnergyBar)
        ->gameObject()
        .setActive(false);
    Text& roundLabel =
        label(s, "RoundLabel", hud, "ROUND", l.roundSize, TextAlign::MiddleRight, kGold);
    roundLabel.bold = true;
    rectOf(roundLabel.gameObject()).place({0.5f, 0}, {-55, l.roundY}, {110, l.roundSize * 1.3f});
    Text& round =
        label(s, object_names::roundText, hud, "0", l.roundSize, TextAlign::MiddleLeft, kGold);
    round.bold = true;
    rectOf(round.gameObject()).place({0.5f, 0}, {33, l.roundY}, {50, l.roundSize * 1.3f});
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
            bigText(s, "FightText" + std::to_string(++i), canvas, t, l.hintSize, Color::white());
        rectOf(o).place({0.5f, 1}, {0, l.hintY}, {l.hintWidth, l.hintSize * 1.4f});
        gc.texts.push_back(&o);
    }

    // The round's texts: one box that a placer keeps clear of the fighters (and of the ring's
    // TV, added with the ring decor) after every camera move.
    GameObject& finish = createUiObject(s, object_names::finishPanel, canvas);
    rectOf(finish).place({0, 0}, {0, 0}, {kFinishWidth, kFinishHeight});
    GameObject& ko = bigText(s, "KnockOutText", finish, "K.O.", 150, kGold);
    rectOf(ko).place({0.5f, 0}, {0, 0}, {kFinishWidth, 200});
    ko.setActive(true);
    GameObject& win = bigText(s, object_names::winText, finish, "", 64, Color::white());
    rectOf(win).place({0.5f, 1}, {0, 0}, {kFinishWidth, 90});
    win.setActive(true);
    gc.winText = win.getComponent<Text>();
    gc.finishObject = &finish;
    auto& placer = finish.addComponent<ClearViewPlacer>();
    placer.topReserved = l.topClear;
    placer.bottomReserved = l.bottomClear;
    GameObject* screenCam = s.find(object_names::mainCamera);
    placer.view = screenCam ? screenCam->getComponent<Camera>() : nullptr;
    if (!placer.view) Log::error("fight HUD: no main camera for the round's texts");
    for (FighterBody* f :
         {static_cast<FighterBody*>(gc.redFighter), static_cast<FighterBody*>(gc.bluePlayer),
          static_cast<FighterBody*>(gc.bot)})
        if (f)
            for (GameObject* part : f->parts)
                if (part) placer.watched.push_back({&part->transform(), kPartRadius});
    finish.setActive(false);
    for (Side side : kBothSides) {
        bool red = side == Side::Red;
        GameObject& mark = bigText(s, red ? "RedScoreMark" : "BlueScoreMark", canvas, "+1 STAR",
                                   l.scoreSize, red ? kRed : kBlue);
        rectOf(mark).place({red ? 0.0f : 1.0f, 0}, {(red ? 1 : -1) * l.edge, l.scoreY},
                           {300, l.scoreSize * 1.25f});
        mark.getComponent<Text>()->alignment = red ? TextAlign::MiddleLeft : TextAlign::MiddleRight;
        gc.sides[side].scoreMark = &mark;
    }
    gc.winnerSource = &finish.addComponent<AudioSource>();
    gc.winnerSource->clip = bank.get("cheer");

    GameObject& buttons = createUiObject(s, object_names::buttonPanel, canvas);
    rectOf(buttons).stretch();
    gc.buttonPanel = &buttons;
    singlePlayerSet(s, buttons, gc, router, l);
    twoPlayerSet(s, buttons, gc, router, true, l);
    twoPlayerSet(s, buttons, gc, router, false, l);
    // The pause button comes with the pause interface (addPausePanel), above this canvas.

    gc.sides[Side::Red].winParticle = &confetti(s, "RedWinConfetti", kRed, -2);
    gc.sides[Side::Blue].winParticle = &confetti(s, "BlueWinConfetti", kBlue, 2);
}

}  // namespace rs
