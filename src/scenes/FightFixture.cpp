/*
 * Assembles a small fight scene in code: ring, match controller, two fighters, bars, button router
 * and camera. The options choose between a bot and a second player on the Blue side, and both
 * paths end with the same kind of links on the controller. Construction order follows the
 * references: the controller comes first because the hit components take it, and the fighters come
 * before the components and driver that point at them. The returned struct gathers pointers to the
 * main pieces, so it is useful only while the scene's objects live.
 */
#include "scenes/FightFixture.hpp"

#include "cameras/FightCamera.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/BotRig.hpp"
#include "scenes/FighterRig.hpp"
#include "scenes/Ring.hpp"

namespace rs {

namespace {

Transform& marker(Scene& s, const char* name, float x) {
    auto& o = s.createObject(name);
    o.transform().setPosition({x, 0, 0});
    return o.transform();
}

}  // namespace

FightFixture buildFightFixture(Scene& s, const FightFixtureOptions& o) {
    FightFixture fx;
    makeRing(s);
    auto& gco = s.createObject(object_names::matchController);
    auto& gc = gco.addComponent<MatchController>();
    fx.control = &gc;
    // The mode is set before any fighter is built, since fighters read it from their controller. A
    // fixture that is not live is marked as a menu.
    gc.blueIsBot = o.bot;
    gc.singlePlayer = o.bot;
    gc.inMainMenu = !o.live;

    // The fighters stand evenly about x = 0: a distance of 3 puts Red at -1.5 and Blue at 1.5.
    fx.red = &makeFighter(s, FighterSide::Red, {-o.distance * 0.5f, 0, 0});
    gc.redFighter = fx.red;
    if (o.bot) {
        fx.bot = &makeBotFighter(s, {o.distance * 0.5f, 0, 0});
        gc.bot = fx.bot;
        // Both calls name the same opponents, Red and the bot, with null in the second player's
        // place; only the owner, side and rules differ.
        fx.redHits = addHitComponents(*fx.red, Side::Red, HitDetector::kPlayerRules, gc, *fx.red,
                                      nullptr, fx.bot);
        fx.blueHits = addHitComponents(*fx.bot, Side::Blue, HitDetector::kBotRules, gc, *fx.red,
                                       nullptr, fx.bot);
        // The driver takes the three markers by reference, so they must exist before it. Only the
        // bot path makes them; with two players those fields and the driver are not set here.
        fx.centerpoint = &marker(s, object_names::ringCentre, o.centerX);
        fx.leftpoint = &marker(s, object_names::ringLeft, o.leftX);
        fx.rightpoint = &marker(s, object_names::ringRight, o.rightX);
        fx.driver =
            &addBotDriver(s, *fx.bot, *fx.centerpoint, *fx.leftpoint, *fx.rightpoint, o.driver);
        gc.botDriver = fx.driver;
    } else {
        fx.blue = &makeFighter(s, FighterSide::Blue, {o.distance * 0.5f, 0, 0});
        gc.bluePlayer = fx.blue;
        // Blue has to be built before this loop, because Red's hit components are already given a
        // pointer to it.
        for (auto [f, side] :
             {std::pair<PlayerFighter*, Side>{fx.red, Side::Red}, {fx.blue, Side::Blue}}) {
            HitPair h = addHitComponents(*f, side, HitDetector::kPlayerRules, gc, *fx.red, fx.blue,
                                         nullptr);
            (side == Side::Red ? fx.redHits : fx.blueHits) = h;
        }
    }

    // Bars: health fills (100 is full) and energy sliders topped at 99.
    GameObject& canvas = createCanvas(s, "Canvas");
    gc.sides[Side::Red].healthBar =
        &createImage(s, object_names::redHealthBar, canvas, Color::red());
    gc.sides[Side::Blue].healthBar =
        &createImage(s, object_names::blueHealthBar, canvas, Color::blue());
    gc.sides[Side::Red].energyBar = &createSlider(s, object_names::redEnergyBar, canvas, 0, 99, 99);
    gc.sides[Side::Blue].energyBar =
        &createSlider(s, object_names::blueEnergyBar, canvas, 0, 99, 99);
    // Made in both modes, so the controller has this slider even when Blue is a player.
    gc.botEnergyBar = &createSlider(s, object_names::botEnergyBar, canvas, 0, 99, 99);
    // The rest of what a fight scene's match controller always has: the round's text, the
    // fight-button router and the camera follow.
    gc.roundText = &createText(s, object_names::roundText, canvas, "", 30);
    gc.fightButtons = &s.createObject(object_names::fightButtons).addComponent<FightButtons>();
    // Only Red is linked to the router here, in both modes.
    gc.fightButtons->redFighter = fx.red;
    // Stand-ins for the punch buttons the router swaps (the fixture draws no buttons).
    gc.fightButtons->l1attack = &s.createObject("FixtureRedLeftPunch");
    gc.fightButtons->r1attack = &s.createObject("FixtureRedRightPunch");
    gc.fightButtons->l2attack = &s.createObject("FixtureBlueLeftPunch");
    gc.fightButtons->r2attack = &s.createObject("FixtureBlueRightPunch");
    auto& follow = s.createObject("FixtureCameraRig").addComponent<FightCamera>();
    // The camera and the controller point at each other, so both links must be set.
    follow.match = &gc;
    gc.fightCamera = &follow;
    return fx;
}

}  // namespace rs
