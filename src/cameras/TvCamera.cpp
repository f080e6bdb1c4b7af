#include "cameras/TvCamera.hpp"

#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

void TvCamera::start() {
    blueoredint = random().range(0, 3);
    startRoutine(baslatakip());
}

Routine TvCamera::baslatakip() {
    // Any of the three shots, the current one included, so a shot may run 10 s or more.
    blueoredint = random().range(0, 3);
    co_await waitSeconds(5);
    startRoutine(baslatakip());
}

void TvCamera::update() {
    if (!thiscam) return;
    Transform& cam = thiscam->transform();
    if (blueoredint == 1) {
        thiscam->fieldOfView = 8;
        if (RedHead) cam.lookAt(*RedHead);
    } else if (blueoredint == 2) {
        thiscam->fieldOfView = 8;
        if (BlueHead) cam.lookAt(*BlueHead);
    } else if (blueoredint == 0) {
        if (thispos) cam.setRotation(thispos->rotation());
        thiscam->fieldOfView = 25;
    }
}

}  // namespace rs
