#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class Camera;
class Transform;

// Drives the scene's main camera round a fighter's root: orbiting it under the pointer
// ("Mouse X", "Mouse Y") at a fixed distance, or trailing it at the camera's start offset.
// It locks and hides the pointer while it runs and gives it back (unlocked, visible) when
// it is disabled or destroyed, so menus stay usable with a mouse.
class OrbitCamera : public Component {
public:
    Transform* fighterRoot = nullptr;
    float distance = 10;
    // Fraction of the remaining way covered per physics step.
    float smoothness = 0.15f;
    // Orbit mode; false trails the root instead.
    bool rotateCamera = true;
    // Degrees of orbit per unit of pointer axis.
    float rotateSpeed = 5;
    // Bounds of the vertical orbit angle (negative is above the root).
    float minAngle = -45;
    float maxAngle = -10;

    float orbitX() const { return currentX; }
    float orbitY() const { return currentY; }
    Camera* camera() const { return camera_; }

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void lockPointer();
    void releasePointer();

    Camera* camera_ = nullptr;
    float currentX = 0;
    float currentY = 0;
    Quaternion rotation;
    Vector3 dir;
    Vector3 offset;
};

}  // namespace rs
