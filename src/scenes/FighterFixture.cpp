/*
 * Builds a ring with light, camera, shared match state and two fighters, and returns pointers to
 * the components that callers drive. The pad controls come after the fighters because they need
 * their addresses.
 */
#include "scenes/FighterFixture.hpp"

#include "fighter/PadControls.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Lighting.hpp"
#include "scenes/FighterRig.hpp"
#include "scenes/Ring.hpp"
#include "scenes/SideMarks.hpp"

namespace rs {

FighterFixture buildFighterFixture(Scene& s, float distance) {
    FighterFixture fx;
    auto& env = s.createObject("Lighting");
    auto& light = env.addComponent<Lighting>();
    light.direction = Vector3(-0.35f, -1.0f, 0.45f);
    light.fogStart = 30;
    light.fogEnd = 120;

    makeRing(s);
    auto& gc = s.createObject(object_names::matchController);
    fx.control = &gc.addComponent<MatchController>();
    // Shared match state only: no stored mode, countdown, release or round decision.
    fx.control->inMainMenu = true;
    // The distance is split evenly about the origin: 7 puts Red at x -3.5 and Blue at 3.5.
    fx.red = &makeFighter(s, FighterSide::Red, {-distance * 0.5f, 0, 0});
    fx.blue = &makeFighter(s, FighterSide::Blue, {distance * 0.5f, 0, 0});
    auto& pads = gc.addComponent<PadControls>();
    pads.red = fx.red;
    pads.blue = fx.blue;
    addSideMarksIfWanted(s, *fx.blue);

    auto& camObj = s.createObject(object_names::mainCamera);
    camObj.tag = tag_names::mainCamera;
    // The camera stands off the fight line at z -13 and aims at height 3.2, so the fighters appear
    // side by side.
    camObj.transform().setPosition({0, 5.5f, -13});
    camObj.transform().lookAt(Vector3(0, 3.2f, 0));
    camObj.addComponent<Camera>().fieldOfView = 45;
    return fx;
}

}  // namespace rs
