/*
 * Walks a built fight scene and collects a name and a pointer for the links its builder should
 * have made, changing nothing in the scene. It starts at the match controller and follows its
 * pointers to the router and the fighters, while the camera, driver, settings, TV and pads are
 * looked up in the scene itself. Pointers are read at the moment of the call, so it has to run
 * after the builder has finished wiring.
 */
#include "scenes/FightLinks.hpp"

#include "cameras/FightCamera.hpp"
#include "cameras/TvCamera.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PadControls.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/SettingsPanel.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "scenes/SettingsPanelUi.hpp"

namespace rs {

namespace {

// The component on any object of the scene, shown or hidden (the TV camera waits hidden
// for the fight's start).
template <class T>
T* anyOf(const Scene& s) {
    // The first match in the scene's object order wins; a second component of the type would go
    // unnoticed.
    for (const auto& o : s.objects())
        if (auto* c = o->getComponent<T>()) return c;
    return nullptr;
}

// A hit component on the fighter's head and on its body.
void needHits(SceneLinks& links, const FighterBody* fighter, const char* side) {
    if (!fighter) return;  // the missing fighter is named by the controller's link
    for (auto [part, name] : {std::pair{Part::Head, "Head"}, {Part::Body, "Body"}}) {
        // An empty part slot and a part without a detector both give a null under the same name,
        // such as "HitDetector.Red Head".
        GameObject* obj = fighter->parts[part];
        links.need(std::string("HitDetector.") + side + " " + name,
                   obj ? obj->getComponent<HitDetector>() : nullptr);
    }
}

}  // namespace

SceneLinks fightLinks(Scene& s, bool onePlayer) {
    SceneLinks links;
    auto* gc = s.findObjectOfType<MatchController>();
    links.need("Scene.MatchController", gc);
    // Nearly everything below reads through the controller, so without one the list ends at this
    // single entry.
    if (!gc) return links;
    // All three energy bars are needed in both modes, because the HUD builds them all and only
    // hides the one the mode doesn't use.
    links.need("MatchController.redFighter", gc->redFighter)
        .need("MatchController.fightButtons", gc->fightButtons)
        .need("MatchController.fightCamera", gc->fightCamera)
        .need("MatchController.mainCam", gc->mainCam)
        .need("MatchController.roundText", gc->roundText)
        .need("MatchController.sides[Red].healthBar", gc->sides[Side::Red].healthBar)
        .need("MatchController.sides[Blue].healthBar", gc->sides[Side::Blue].healthBar)
        .need("MatchController.sides[Red].energyBar", gc->sides[Side::Red].energyBar)
        .need("MatchController.sides[Blue].energyBar", gc->sides[Side::Blue].energyBar)
        .need("MatchController.botEnergyBar", gc->botEnergyBar)
        .need("MatchController.healthPanel", gc->healthPanel)
        .need("MatchController.pausePanel", gc->pausePanel)
        .need("MatchController.pausebuttonGame", gc->pausebuttonGame)
        .need("MatchController.settingsPanelObject", gc->settingsPanelObject)
        .need("MatchController.settingsControl", gc->settingsControl)
        .need("MatchController.music", gc->music);
    // The mode comes from the caller, not from the controller's own flags, so it must match the
    // builder that made the scene.
    if (onePlayer)
        links.need("MatchController.bot", gc->bot).need("MatchController.botDriver", gc->botDriver);
    else
        links.need("MatchController.bluePlayer", gc->bluePlayer);

    // A null router is already listed above as "MatchController.fightButtons". The four punch
    // buttons are needed in both modes, as the HUD builds both two-player sets either way.
    if (FightButtons* router = gc->fightButtons) {
        links.need("FightButtons.redFighter", router->redFighter)
            .need("FightButtons.l1attack", router->l1attack)
            .need("FightButtons.r1attack", router->r1attack)
            .need("FightButtons.l2attack", router->l2attack)
            .need("FightButtons.r2attack", router->r2attack);
        if (onePlayer)
            links.need("FightButtons.bot", router->bot);
        else
            links.need("FightButtons.bluePlayer", router->bluePlayer);
    }
    // A scene without this component adds no entry here; the controller's fightCamera link covers
    // that case.
    if (auto* follow = s.findObjectOfType<FightCamera>()) {
        links.need("FightCamera.match", follow->match)
            .need("FightCamera.restPose", follow->restPose)
            .need("FightCamera.redLookAt", follow->redLookAt);
        if (onePlayer)
            links.need("FightCamera.botLookAt", follow->botLookAt);
        else
            links.need("FightCamera.blueLookAt", follow->blueLookAt);
    }
    if (onePlayer) {
        auto* driver = s.findObjectOfType<BotDriver>();
        links.need("Scene.BotDriver", driver);
        // A missing driver gives one entry instead of five more for its fields.
        if (driver)
            links.need("BotDriver.bot", driver->bot)
                .need("BotDriver.botRoot", driver->botRoot)
                .need("BotDriver.centreMarker", driver->centreMarker)
                .need("BotDriver.leftMarker", driver->leftMarker)
                .need("BotDriver.rightMarker", driver->rightMarker);
    }
    needSettingsPanelLinks(links, s.findObjectOfType<SettingsPanel>());
    auto* tv = anyOf<TvCamera>(s);
    links.need("Scene.TvCamera", tv);
    if (tv) links.need("TvCamera.screenCamera", tv->screenCamera);
    auto* pads = s.findObjectOfType<PadControls>();
    links.need("Scene.PadControls", pads);
    if (pads) {
        links.need("PadControls.red", pads->red);
        // The one-player builder leaves the blue pad's fighter null on purpose.
        if (!onePlayer) links.need("PadControls.blue", pads->blue);
    }
    needHits(links, gc->redFighter, "Red");
    // The cast gives both branches the common base pointer. The bot's detectors are listed under
    // "Blue" too, since it fights on that side.
    needHits(links, onePlayer ? static_cast<FighterBody*>(gc->bot) : gc->bluePlayer, "Blue");
    return links;
}

}  // namespace rs
