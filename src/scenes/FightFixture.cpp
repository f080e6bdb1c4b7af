#include "scenes/FightFixture.hpp"

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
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
    gc.isbot = o.bot;
    gc.singlePlayer = o.bot;
    gc.menubool = !o.live;

    fx.red = &makeFighter(s, FighterSide::Red, {-o.distance * 0.5f, 0, 0});
    gc.brukoPlayer1 = fx.red;
    if (o.bot) {
        fx.bot = &makeBotFighter(s, {o.distance * 0.5f, 0, 0});
        gc.bot = fx.bot;
        fx.redHits = addHitComponents(*fx.red, true, fx.red, nullptr, fx.bot);
        fx.botHits = addBotHitComponents(*fx.bot, *fx.red);
        fx.centerpoint = &marker(s, object_names::ringCentre, o.centerX);
        fx.leftpoint = &marker(s, object_names::ringLeft, o.leftX);
        fx.rightpoint = &marker(s, object_names::ringRight, o.rightX);
        fx.driver =
            &addBotDriver(s, *fx.bot, *fx.centerpoint, *fx.leftpoint, *fx.rightpoint, o.driver);
        gc.botcontroller = fx.driver;
    } else {
        fx.blue = &makeFighter(s, FighterSide::Blue, {o.distance * 0.5f, 0, 0});
        gc.brukoPlayer2 = fx.blue;
        fx.redHits = addHitComponents(*fx.red, true, fx.red, fx.blue, nullptr);
        fx.blueHits = addHitComponents(*fx.blue, false, fx.red, fx.blue, nullptr);
    }

    // Bars: health fills (100 is full) and energy sliders topped at 99.
    GameObject& canvas = createCanvas(s, "Canvas");
    gc.health1Slider = &createImage(s, object_names::redHealthBar, canvas, Color::red());
    gc.health2Slider = &createImage(s, object_names::blueHealthBar, canvas, Color::blue());
    gc.slider1 = &createSlider(s, object_names::redEnergyBar, canvas, 0, 99, 99);
    gc.slider2 = &createSlider(s, object_names::blueEnergyBar, canvas, 0, 99, 99);
    gc.sliderBot = &createSlider(s, object_names::botEnergyBar, canvas, 0, 99, 99);
    return fx;
}

}  // namespace rs
