#include "cameras/OrbitCamera.hpp"

#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

void OrbitCamera::start() {
    lockPointer();
    camera_ = Camera::main(scene());
    // The world position, not one relative to the root: trailing keeps this very offset.
    if (camera_) offset = camera_->transform().position();
}

void OrbitCamera::update() {
    currentX += input().getAxis("Mouse X") * rotateSpeed;
    currentY += input().getAxis("Mouse Y") * rotateSpeed;
    currentY = Mathf::clamp(currentY, minAngle, maxAngle);
}

void OrbitCamera::fixedUpdate() {
    if (!camera_ || !fighterRoot) return;
    Transform& c = camera_->transform();
    Vector3 root = fighterRoot->position();
    float k = Mathf::clamp01(smoothness);
    if (rotateCamera) {
        dir = Vector3(0, 0, -distance);
        rotation = Quaternion::euler(-currentY, currentX, 0);
        Vector3 target = root + rotation * dir;
        c.setPosition(c.position() + (target - c.position()) * k);
        c.lookAt(root);
    } else {
        Quaternion wanted = Quaternion::lookRotation(root - c.position());
        c.setPosition(c.position() + (root + offset - c.position()) * k);
        c.setRotation(Quaternion::slerp(c.rotation(), wanted, smoothness));
    }
}

void OrbitCamera::onEnable() {
    // A re-enabled camera takes the pointer again; the first lock waits for start.
    if (isStarted()) lockPointer();
}

// Destroying a live component, or unloading its scene, disables it first: this covers both.
void OrbitCamera::onDisable() {
    releasePointer();
}

void OrbitCamera::lockPointer() {
    input().lockState = CursorLockMode::Locked;
    input().cursorVisible = false;
}

void OrbitCamera::releasePointer() {
    input().lockState = CursorLockMode::None;
    input().cursorVisible = true;
}

}  // namespace rs
