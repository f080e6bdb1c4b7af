#pragma once
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "platform/render/GLFlatProgram.hpp"
#include "platform/render/Matrix4.hpp"

namespace rs {

class Camera;
class ParticleEmitter;
class Scene;

// Draws every live particle as a camera-facing sprite: a soft dot, a star or a square cut
// from one generated sprite sheet. Alpha-blended emitters are drawn far to near.
class GLParticles {
public:
    explicit GLParticles(const GLFlatProgram& flat);
    ~GLParticles();
    bool init(std::string& error);
    void gather(Scene& scene);
    void draw(const Camera& cam, const Matrix4& viewProj);
    int particleCount() const { return count_; }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    void build(const ParticleEmitter& e, const Camera& cam);

    const GLFlatProgram& flat_;
    GLuint vao_ = 0, vbo_ = 0, sheet_ = 0;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<Vertex> verts_;
    std::vector<std::pair<float, int>> order_;
    int count_ = 0;
};

}  // namespace rs
