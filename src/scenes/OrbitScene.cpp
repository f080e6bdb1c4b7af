#include "scenes/OrbitScene.hpp"

#include "cameras/CameraController.hpp"
#include "fighter/BrukoController.hpp"
#include "platform/core/Scene.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/RingDecor.hpp"

namespace rs {

void buildOrbitScene(Scene& s) {
    FighterFixture f = buildFighterFixture(s);
    f.red->startBool = true;
    f.blue->startBool = true;
    addRingDecor(s);
    auto& orbit = s.createObject("OrbitCamera");
    auto& cc = orbit.addComponent<CameraController>();
    cc.BrukoRoot = &f.red->Root->transform();
    cc.distance = 12;
}

}  // namespace rs
