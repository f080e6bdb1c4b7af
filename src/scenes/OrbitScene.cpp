/*
 * Takes the fighter fixture, sets both fighters fighting at once, adds the ring's decor and gives
 * the scene an orbit camera centred on Red's root part, 12 units away.
 */
#include "scenes/OrbitScene.hpp"

#include "cameras/OrbitCamera.hpp"
#include "fighter/PlayerFighter.hpp"
#include "platform/core/Scene.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/RingDecor.hpp"

namespace rs {

void buildOrbitScene(Scene& s) {
    FighterFixture f = buildFighterFixture(s);
    f.red->fighting = true;
    f.blue->fighting = true;
    addRingDecor(s);
    auto& orbit = s.createObject("OrbitCamera");
    auto& cc = orbit.addComponent<OrbitCamera>();
    cc.fighterRoot = &f.red->parts[Part::Root]->transform();
    cc.distance = 12;
}

}  // namespace rs
