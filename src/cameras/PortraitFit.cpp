/*
 * Recomputes the camera's field of view each frame from the lens, or from the value saved at
 * start.
 */
#include "cameras/PortraitFit.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

float PortraitFit::fittedFov(float fov, float aspect, float wide) {
    // Written as a negation so that a NaN aspect also returns fov unchanged.
    if (!(aspect > 0) || aspect >= wide) return fov;
    constexpr float kDeg = 3.14159265f / 180.0f;
    // A fov of 60 at aspect 0.5 with wide 4/3 gives about 114 degrees.
    float half = std::atan(std::tan(0.5f * fov * kDeg) * wide / aspect);
    // Keep clear of the straight-up view, which no projection can draw.
    return std::fmin(2.0f * half / kDeg, 170.0f);
}

void PortraitFit::start() {
    screenCamera = getComponent<Camera>();
    if (screenCamera) framedFov = screenCamera->fieldOfView;
    lateUpdate();
}

void PortraitFit::lateUpdate() {
    if (!screenCamera) return;
    const Screen& sc = engine().screen();
    float fov = lens ? lens->fieldOfView : framedFov;
    screenCamera->fieldOfView =
        fittedFov(fov, screenCamera->aspect(sc.width, sc.height), wideAspect);
}

}  // namespace rs
