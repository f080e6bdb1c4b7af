#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.hpp"

namespace rs {

// The built-in shapes, generated in code. Unit sizes (scale the transform for others):
//  Box      1 x 1 x 1 cube
//  Sphere   diameter 1
//  Capsule  height 2 along y, radius 0.5
//  Cylinder height 2 along y, radius 0.5
//  Plane    1 x 1 in the xz plane, facing +y (one-sided)
//  Quad     1 x 1 in the xy plane, facing -z (seen upright by a camera looking along +z)
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    float u = 0, v = 0;
};

// Triangle lists with outward normals; texture v grows upwards on each face.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    Vector3 boundsMin, boundsMax;

    static MeshData box();
    static MeshData sphere(int segments = 32, int rings = 16);
    static MeshData capsule(int segments = 32, int rings = 8);
    static MeshData cylinder(int segments = 32);
    static MeshData plane();
    static MeshData quad();
    static MeshData make(PrimitiveType type);

    // Sorts each triangle's winding so its front face is the side its normals point to.
    void finish();
};

}  // namespace rs
