#pragma once
#include "platform/core/Component.hpp"

namespace rs {

class Camera;

// Fits a view framed for a landscape screen to a narrower one (a phone held upright): the
// camera on this object draws with the lens's vertical field of view, widened on screens
// narrower than wideAspect so that the horizontal view stays what a wideAspect screen
// shows. On wider screens it draws the lens unchanged. The lens is where the framing lives
// (the fight's zoom turns it); without one the camera's own field of view at start is the
// framing. Runs after every frame update, just before the picture is drawn.
class PortraitFit : public Component {
public:
    Camera* lens = nullptr;
    float wideAspect = 4.0f / 3.0f;

    // The vertical field of view (degrees) that shows at aspect what fov shows at
    // wideAspect across; fov itself at aspect wideAspect or wider.
    static float fittedFov(float fov, float aspect, float wideAspect);

    void start() override;
    void lateUpdate() override;

private:
    Camera* screenCamera = nullptr;
    float framedFov = 0;
};

}  // namespace rs
