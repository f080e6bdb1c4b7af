#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Matrix4.hpp"

namespace rs {

class RenderTexture;
class Scene;

// Normalised rectangle of the target (0..1, origin top-left).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// A view into the scene along its transform's forward (+z) with +y up. Cameras draw every
// frame in ascending depth, those with a target texture before those on the screen.
// Position, rotation and lookAt come from the object's Transform.
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;
    Color clearColor = Color(0.05f, 0.06f, 0.09f);
    // When false the camera keeps what earlier cameras drew and clears depth only.
    bool clearColorBuffer = true;
    RenderTexture* targetTexture = nullptr;
    ViewportRect viewport;

    // The first enabled camera on an object tagged "MainCamera", else the first enabled one.
    static Camera* main(Scene& scene);

    // Width / height of what the camera draws into, for a screen of the given size.
    float aspect(int screenWidth, int screenHeight) const;
    // The field of view the camera draws with: clamped to (0, 179] degrees, 60 if not a number.
    float effectiveFov() const {
        if (!(fieldOfView == fieldOfView)) return 60.0f;
        return fieldOfView < 1e-2f ? 1e-2f : (fieldOfView > 179.0f ? 179.0f : fieldOfView);
    }
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix(float aspectRatio) const;
    // World point to pixels of a screen of the given size (origin top-left, y down); z is
    // the distance in front of the camera (negative behind it).
    Vector3 worldToScreenPoint(const Vector3& world, int screenWidth, int screenHeight) const;
    // Unit direction through a pixel of the screen.
    Vector3 screenPointToDirection(const Vector2& pixel, int screenWidth, int screenHeight) const;
};

}  // namespace rs
