#include "scenes/DemoFighters.hpp"

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "opponents/DemoDriver.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Lighting.hpp"
#include "scenes/FighterRig.hpp"
#include "scenes/Ring.hpp"

namespace rs {

namespace {

// Demo tuning: short steps toward the middle, quick jabs held a moment.
constexpr float kStart = 2.6f;  // each fighter's distance from the centre
constexpr float kMoveMin = 0.15f, kMoveMax = 0.35f;
constexpr float kHoldMin = 0.25f, kHoldMax = 0.45f;

Transform& marker(Scene& s, const char* name, float x) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition({x, 0, 0});
    return o.transform();
}

}  // namespace

DemoFighters makeDemoFighters(Scene& s, bool drivers, bool inmenu) {
    DemoFighters d;
    auto& env = s.createObject("Lighting");
    auto& light = env.addComponent<Lighting>();
    light.direction = Vector3(-0.35f, -1.0f, 0.45f);
    light.fogStart = 30;
    light.fogEnd = 120;
    makeRing(s);

    // Fighters read their controller's mode; this one only marks the scene as a menu.
    auto& gc = s.createObject(object_names::matchController).addComponent<MatchController>();
    gc.inMainMenu = true;
    d.control = &gc;
    d.red = &makeFighter(s, FighterSide::Red, {-kStart, 0, 0});
    d.blue = &makeFighter(s, FighterSide::Blue, {kStart, 0, 0});
    d.red->inMainMenu = true;
    d.blue->inMainMenu = true;
    if (!drivers) return d;

    // Only the Red fighter walks (a menu fighter of player 2 ignores moves); it keeps to
    // the space just short of the Blue one.
    Transform& centre = marker(s, "DemoCentre", -0.9f);
    Transform& left = marker(s, "DemoLeft", -1.6f);
    Transform& right = marker(s, "DemoRight", -0.2f);

    GameObject& host = s.createObject("DemoDrivers");
    auto punches = SoundBank::shared().group("punch");
    auto& redSource = host.addComponent<AudioSource>();
    auto& blueSource = host.addComponent<AudioSource>();
    redSource.volume = blueSource.volume = 0.5f;

    // Components in this order (Red's driver, then Blue's), as the menu's play has always
    // run them.
    for (Side side : kBothSides) {
        PlayerFighter* fighter = side == Side::Red ? d.red : d.blue;
        auto& driver = host.addComponent<DemoDriver>(side);
        driver.minStepTime = kMoveMin;
        driver.maxStepTime = kMoveMax;
        driver.minPunchHold = kHoldMin;
        driver.maxPunchHold = kHoldMax;
        driver.fighter = fighter;
        driver.root = &fighter->parts[Part::Root]->transform();
        driver.centreMarker = &centre;
        driver.leftMarker = &left;
        driver.rightMarker = &right;
        driver.inMenu = inmenu;
        driver.punchSource = side == Side::Red ? &redSource : &blueSource;
        driver.punchSounds = punches;
    }
    return d;
}

}  // namespace rs
