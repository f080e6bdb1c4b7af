/*
 * Turns a camera's settings and transform into matrices, and maps points between the world and
 * screen pixels. The projection and both mappings take their angle from effectiveFov(), and the
 * mappings share aspect() and the viewport rectangle. worldToScreenPoint and
 * screenPointToDirection undo each other, so a change to one needs its mirror in the other.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/RenderTexture.hpp"

namespace rs {

Camera* Camera::main(Scene& scene) {
    Camera* first = nullptr;
    for (auto* c : scene.findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Kept only as the fallback: the scan goes on, since a tagged camera may come later.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect(int screenWidth, int screenHeight) const {
    float w =
        targetTexture ? static_cast<float>(targetTexture->width) : static_cast<float>(screenWidth);
    float h = targetTexture ? static_cast<float>(targetTexture->height)
                            : static_cast<float>(screenHeight);
    w *= viewport.width;
    h *= viewport.height;
    // An 800 x 600 screen with viewport.width 0.5 gives 400 / 600 = 0.67; a height of zero gives 1
    // instead of a division by zero.
    return h > 0 ? w / h : 1.0f;
}

Matrix4 Camera::viewMatrix() const {
    return Matrix4::inverseRigid(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(nearClip, 1e-4f);
    // Keeps the depth range from being empty: near and far both 0 become 0.0001 and 0.0011.
    float f = std::max(farClip, n + 1e-3f);
    return Matrix4::perspective(effectiveFov(), aspectRatio, n, f);
}

Vector3 Camera::worldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const {
    Vector3 local = transform().inverseTransformDirection(world - transform().position());
    float a = aspect(screenWidth, screenHeight);
    float t = std::tan(effectiveFov() * Mathf::Deg2Rad * 0.5f);
    float z = local.z;
    // A point level with the camera would divide by zero. The z returned is the unadjusted one;
    // behind the camera x and y come out mirrored, so its sign matters.
    float dz = std::fabs(z) > 1e-6f ? z : 1e-6f;
    float nx = local.x / (dz * t * a), ny = local.y / (dz * t);
    float vx = viewport.x * static_cast<float>(screenWidth);
    float vy = viewport.y * static_cast<float>(screenHeight);
    float vw = viewport.width * static_cast<float>(screenWidth);
    float vh = viewport.height * static_cast<float>(screenHeight);
    // nx = 0.5 on a full 800 pixel viewport lands at 0.75 * 800 = 600; y is flipped because pixels
    // run downwards.
    return {vx + (nx * 0.5f + 0.5f) * vw, vy + (0.5f - ny * 0.5f) * vh, z};
}

Vector3 Camera::screenPointToDirection(const Vector2& pixel, int screenWidth,
                                       int screenHeight) const {
    float vw = viewport.width * static_cast<float>(screenWidth);
    float vh = viewport.height * static_cast<float>(screenHeight);
    float nx = (pixel.x - viewport.x * static_cast<float>(screenWidth)) / vw * 2 - 1;
    float ny = 1 - (pixel.y - viewport.y * static_cast<float>(screenHeight)) / vh * 2;
    float t = std::tan(effectiveFov() * Mathf::Deg2Rad * 0.5f);
    Vector3 local(nx * t * aspect(screenWidth, screenHeight), ny * t, 1);
    return transform().transformDirection(local).normalized();
}

}  // namespace rs
