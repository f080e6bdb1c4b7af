#include "cameras/TvCamera.hpp"

#include "platform/core/Transform.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

void TvCamera::start() {
    shot_ = random().range(0, 3);
    startRoutine(cutLoop());
}

Routine TvCamera::cutLoop() {
    // Any of the three shots, the current one included, so a shot may run 10 s or more.
    shot_ = random().range(0, 3);
    co_await waitSeconds(5);
    startRoutine(cutLoop());
}

void TvCamera::update() {
    Transform& cam = screenCamera->transform();
    if (shot_ == 1) {
        screenCamera->fieldOfView = 8;
        if (redHead) cam.lookAt(*redHead);
    } else if (shot_ == 2) {
        screenCamera->fieldOfView = 8;
        if (blueHead) cam.lookAt(*blueHead);
    } else if (shot_ == 0) {
        if (wideView) cam.setRotation(wideView->rotation());
        screenCamera->fieldOfView = 25;
    }
}

}  // namespace rs
