/*
 * Generates the built-in primitives as indexed triangles with normals, texture coordinates and
 * bounds. Flat shapes are put together from quad faces, round ones from a profile swept about the
 * y axis, and the cylinder adds two discs. These helpers append to one MeshData and offset their
 * indices by the vertices already there, so a shape can combine several calls. They need not care
 * about winding: finish() settles it from the normals and then measures the bounds, so it has to
 * run after the last change to the vertices.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.hpp"

namespace rs {

namespace {

// Appends a square of side 2 * half, pushed out by half along n. up must be perpendicular to n and
// of unit length, or the face comes out skewed or collapsed.
void addQuadFace(MeshData& m, const Vector3& n, const Vector3& up, float half) {
    // Seen from outside, right = up x forward with forward = -n (left-handed).
    Vector3 right = Vector3::cross(up, -n);
    auto base = static_cast<uint16_t>(m.vertices.size());
    Vector3 c = n * half;
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Vector3 p = c + right * ((us[i] - 0.5f) * 2 * half) + up * ((vs[i] - 0.5f) * 2 * half);
        m.vertices.push_back({p, n, us[i], vs[i]});
    }
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

// A ring-by-ring surface of revolution about y; profile gives (radius, y, normal r, normal y).
struct ProfilePoint {
    float r, y, nr, ny, v;
};

// Places one ring of vertices per profile point and joins neighbouring rings with two triangles
// per segment. segments is a divisor, so it must be at least 1, and the mesh's vertex numbers must
// fit in 16 bits.
void addRevolution(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = static_cast<uint16_t>(m.vertices.size());
    int cols = segments + 1;
    for (const auto& p : profile) {
        // The last column repeats the first one's position with u = 1 instead of 0; sharing the
        // vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * 2 * Mathf::PI;
            float cx = std::cos(a), sz = std::sin(a);
            m.vertices.push_back({{p.r * cx, p.y, p.r * sz},
                                  Vector3(p.nr * cx, p.ny, p.nr * sz).normalized(),
                                  u,
                                  p.v});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on this ring, c and d the ones above them on the next. With 4
            // segments a ring has 5 columns, so the first cell is 0, 1, 5, 6.
            auto a = static_cast<uint16_t>(base + i * cols + s);
            auto b = static_cast<uint16_t>(a + 1);
            auto c = static_cast<uint16_t>(a + cols);
            auto d = static_cast<uint16_t>(c + 1);
            for (uint16_t idx : {a, c, b, b, c, d}) m.indices.push_back(idx);
        }
}

// Appends a triangle fan around its own centre vertex. The rim is not shared with the side wall,
// which needs different normals at the same positions.
void addDisc(MeshData& m, float y, float radius, float ny, int segments) {
    auto centre = static_cast<uint16_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, 0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * Mathf::PI;
        float cx = std::cos(a), sz = std::sin(a);
        m.vertices.push_back(
            {{radius * cx, y, radius * sz}, {0, ny, 0}, 0.5f + 0.5f * cx, 0.5f + 0.5f * sz});
    }
    for (int s = 0; s < segments; ++s) {
        m.indices.push_back(centre);
        m.indices.push_back(static_cast<uint16_t>(centre + 1 + s));
        m.indices.push_back(static_cast<uint16_t>(centre + 2 + s));
    }
}

}  // namespace

void MeshData::finish() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto& a = vertices[indices[i]];
        const auto& b = vertices[indices[i + 1]];
        const auto& c = vertices[indices[i + 2]];
        // The summed vertex normals stand for the outward side, so they must be set before this
        // runs.
        Vector3 n = a.normal + b.normal + c.normal;
        // Front faces are counter-clockwise on screen; in a left-handed world that is a
        // triangle whose plain cross product points away from the viewer.
        Vector3 cr = Vector3::cross(b.position - a.position, c.position - a.position);
        // For a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) with normals up, the cross product is
        // (0, 1, 0), so b and c trade places. Triangles without area give zero and stay as they
        // are.
        if (Vector3::dot(cr, n) > 0) std::swap(indices[i + 1], indices[i + 2]);
    }
    // The bounds start inside out so that the first vertex replaces both ends; a mesh without
    // vertices keeps min above max.
    boundsMin = {1e9f, 1e9f, 1e9f};
    boundsMax = {-1e9f, -1e9f, -1e9f};
    for (const auto& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                     std::min(boundsMin.z, v.position.z)};
        boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                     std::max(boundsMax.z, v.position.z)};
    }
}

// Each face has its own four corners, 24 vertices in all, which keeps the edges hard under
// lighting.
MeshData MeshData::box() {
    MeshData m;
    addQuadFace(m, Vector3::forward(), Vector3::up(), 0.5f);
    addQuadFace(m, Vector3::back(), Vector3::up(), 0.5f);
    addQuadFace(m, Vector3::right(), Vector3::up(), 0.5f);
    addQuadFace(m, Vector3::left(), Vector3::up(), 0.5f);
    addQuadFace(m, Vector3::up(), Vector3::forward(), 0.5f);
    addQuadFace(m, Vector3::down(), Vector3::back(), 0.5f);
    m.finish();
    return m;
}

MeshData MeshData::sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> prof;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);
        // Runs from the bottom pole to the top one; the normal is the position direction, so cr
        // and sy serve both.
        float phi = -Mathf::PI / 2 + t * Mathf::PI;
        float cr = std::cos(phi), sy = std::sin(phi);
        prof.push_back({0.5f * cr, 0.5f * sy, cr, sy, t});
    }
    addRevolution(m, prof, segments);
    m.finish();
    return m;
}

MeshData MeshData::capsule(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> prof;
    const float rad = 0.5f, half = 0.5f;
    // Bottom cap, then the top cap; the straight part joins them.
    for (int r = 0; r <= rings; ++r) {
        float phi =
            -Mathf::PI / 2 + static_cast<float>(r) / static_cast<float>(rings) * Mathf::PI / 2;
        float y = -half + rad * std::sin(phi);
        prof.push_back({rad * std::cos(phi), y, std::cos(phi), std::sin(phi), (y + 1) / 2});
    }
    // The equator appears in both caps, at y = -0.5 and y = 0.5, and the strip between those two
    // rings is the straight wall. v follows height, so the wall spans 0.25 to 0.75.
    for (int r = 0; r <= rings; ++r) {
        float phi = static_cast<float>(r) / static_cast<float>(rings) * Mathf::PI / 2;
        float y = half + rad * std::sin(phi);
        prof.push_back({rad * std::cos(phi), y, std::cos(phi), std::sin(phi), (y + 1) / 2});
    }
    addRevolution(m, prof, segments);
    m.finish();
    return m;
}

MeshData MeshData::cylinder(int segments) {
    MeshData m;
    addRevolution(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, segments);
    addDisc(m, 1, 0.5f, 1, segments);
    addDisc(m, -1, 0.5f, -1, segments);
    m.finish();
    return m;
}

MeshData MeshData::plane() {
    MeshData m;
    addQuadFace(m, Vector3::up(), Vector3::forward(), 0.5f);
    // Moves the face from half a unit up to the origin before finish(), so the bounds are flat in
    // y too.
    for (auto& v : m.vertices) v.position.y = 0;
    m.finish();
    return m;
}

MeshData MeshData::quad() {
    MeshData m;
    addQuadFace(m, Vector3::back(), Vector3::up(), 0.5f);
    for (auto& v : m.vertices) v.position.z = 0;
    m.finish();
    return m;
}

MeshData MeshData::make(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return box();
        case PrimitiveType::Sphere:
            return sphere();
        case PrimitiveType::Capsule:
            return capsule();
        case PrimitiveType::Cylinder:
            return cylinder();
        case PrimitiveType::Plane:
            return plane();
        case PrimitiveType::Quad:
            return quad();
    }
    // A value that matches no case falls back to the box.
    return box();
}

}  // namespace rs
