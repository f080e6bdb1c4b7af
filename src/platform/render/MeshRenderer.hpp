#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace rs {

// Draws one of the built-in shapes at its object's transform (the scale sets the size),
// optionally offset, turned and scaled further inside the object (a capsule lying along an
// arm's x axis, say) without touching the transform physics uses.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType type, const Color& color = Color::white())
        : mesh(type), castShadows(type != PrimitiveType::Plane && type != PrimitiveType::Quad) {
        material.color = color;
    }

    PrimitiveType mesh = PrimitiveType::Box;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    Vector3 meshOffset;
    Quaternion meshRotation;
    Vector3 meshScale = Vector3::one();
};

}  // namespace rs
