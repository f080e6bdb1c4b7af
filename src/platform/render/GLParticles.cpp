/*
 * Turns live particles into camera-facing textured quads in world space and blends them over the
 * scene. init() generates a sheet of three sprite shapes and sets up the vertex layout. gather()
 * collects the emitters that have particles; draw() then sorts them by distance and, one emitter
 * at a time, has build() refill verts_ before uploading and drawing it. One gather() can serve
 * several cameras, but it keeps raw pointers, so the emitters must outlive the last draw() that
 * uses them.
 */
#include "platform/render/GLParticles.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

namespace {

constexpr int kCell = 64;

// Coverage of the three sprite shapes at a point in [-1, 1]^2.
float spriteAlpha(int shape, float x, float y) {
    float r = std::sqrt(x * x + y * y);
    // The dot fades from centre to rim: at r = 0.5 the alpha is 0.5 to the power 1.6, about 0.33.
    if (shape == 0) return std::pow(Mathf::clamp01(1 - r), 1.6f);
    if (shape == 1) {
        // A five-pointed star: the radius limit swings between the inner and outer points.
        float a = std::atan2(x, y);
        float seg = 2 * Mathf::PI / 5;
        // Adding ten segments keeps fmod's input positive, as atan2 goes down to -PI. t is 1 at a
        // point of the star and 0 midway between two, so the limit runs from 0.95 down to 0.42.
        float t = std::fabs(std::fmod(a + 10 * seg, seg) - seg / 2) / (seg / 2);
        float limit = 0.42f + 0.53f * t * t;
        return Mathf::clamp01((limit - r) * 14);
    }
    // The larger of |x| and |y| measures a square: opaque up to 0.80, gone at 0.85.
    float m = std::max(std::fabs(x), std::fabs(y));
    return Mathf::clamp01((0.85f - m) * 20);
}

}  // namespace

GLParticles::~GLParticles() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (sheet_) glDeleteTextures(1, &sheet_);
}

GLParticles::GLParticles(const GLFlatProgram& flat) : flat_(flat) {}

bool GLParticles::init(std::string&) {
    // White sprites: only their coverage shapes a particle, so the flat program's gamma-encoded
    // colour times the sheet is the encoded colour the sprite's pixels take.
    std::vector<uint8_t> px(static_cast<size_t>(kCell * 3 * kCell * 4), 255);
    for (int s = 0; s < 3; ++s)
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                float fx = (static_cast<float>(x) + 0.5f) / kCell * 2 - 1;
                float fy = (static_cast<float>(y) + 0.5f) / kCell * 2 - 1;
                // The three cells lie side by side in rows of 192 texels: s = 1, y = 2, x = 3 is
                // texel 2 * 192 + 67 = 451, which starts at byte 1804.
                size_t i =
                    (static_cast<size_t>(y) * kCell * 3 + static_cast<size_t>(s * kCell + x)) * 4;
                px[i + 3] = static_cast<uint8_t>(spriteAlpha(s, fx, fy) * 255);
            }
    sheet_ = GLFlatProgram::makeTexture(px.data(), kCell * 3, kCell);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    setFloatAttributes(
        stride,
        {{GLFlatProgram::kPosition, 3}, {GLFlatProgram::kUV, 2}, {GLFlatProgram::kColor, 4}});
    glBindVertexArray(0);
    return true;
}

void GLParticles::gather(Scene& scene) {
    emitters_.clear();
    count_ = 0;
    for (auto* e : scene.findObjectsOfType<ParticleEmitter>())
        if (e->particleCount() > 0) {
            emitters_.push_back(e);
            count_ += e->particleCount();
        }
}

void GLParticles::build(const ParticleEmitter& e, const Camera& cam) {
    verts_.clear();
    const Vector3 camPos = cam.transform().position();
    const Vector3 camFwd = cam.transform().forward();
    const Vector3 camRight = cam.transform().right(), camUp = cam.transform().up();
    order_.clear();
    const auto& ps = e.particles();
    for (size_t i = 0; i < ps.size(); ++i)
        order_.push_back(
            {Vector3::dot(e.worldPosition(ps[i]) - camPos, camFwd), static_cast<int>(i)});
    // Only alpha blending depends on the order; additive colours sum to the same in any.
    if (e.blend == ParticleBlend::Alpha)
        std::sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    float u0 = static_cast<float>(static_cast<int>(e.sprite)) / 3.0f, u1 = u0 + 1.0f / 3.0f;
    for (auto& [dist, idx] : order_) {
        // The distance is that of the particle's centre along the view direction, so this test
        // drops a sprite whole.
        if (dist < cam.nearClip) continue;
        const Particle& p = ps[static_cast<size_t>(idx)];
        float t = Mathf::clamp01(p.age / p.lifetime);
        // Half the side, scaled with age: size 2 and endSize 0.5 at half the lifetime give 2 *
        // 0.75 * 0.5 = 0.75.
        float half = p.size * Mathf::lerp(1.0f, e.endSize, t) * 0.5f;
        Vector3 c = e.worldPosition(p);
        Vector3 ax, ay;
        Vector3 vel = e.space == SimulationSpace::Local
                          ? e.transform().transformDirection(p.velocity)
                          : p.velocity;
        // The part of the velocity that lies in the plane facing the camera. A particle flying
        // straight at the camera leaves almost nothing here, too little to normalise, so it takes
        // the rotated form below.
        Vector3 flat = vel - camFwd * Vector3::dot(vel, camFwd);
        if (e.velocityStretch > 0 && flat.sqrMagnitude() > 1e-6f) {
            // The length follows the full speed: a stretch of 0.1 at speed 5 makes the sprite 1.5
            // times as long, while ax keeps its width.
            ay = flat.normalized() * (half * (1 + e.velocityStretch * vel.magnitude()));
            ax = Vector3::cross(camFwd, ay).normalized() * half;
        } else {
            float a = p.rotation * Mathf::Deg2Rad;
            ax = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
            ay = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
        }
        const Color& col = p.color;
        Vertex v0{0,
                  0,
                  0,
                  u0,
                  1,
                  GLFlatProgram::encode(col.r),
                  GLFlatProgram::encode(col.g),
                  GLFlatProgram::encode(col.b),
                  col.a};
        auto corner = [&](float sx, float sy, float u, float v) {
            Vector3 q = c + ax * sx + ay * sy;
            Vertex vv = v0;
            vv.x = q.x, vv.y = q.y, vv.z = q.z, vv.u = u, vv.v = v;
            return vv;
        };
        Vertex a = corner(-1, -1, u0, 1), b = corner(1, -1, u1, 1), d = corner(1, 1, u1, 0),
               f = corner(-1, 1, u0, 0);
        verts_.insert(verts_.end(), {a, b, d, a, d, f});
    }
}

void GLParticles::draw(const Camera& cam, const Matrix4& viewProj) {
    if (emitters_.empty()) return;
    // Far emitters first, so near alpha sprites cover far ones.
    const Vector3 camPos = cam.transform().position();
    std::sort(emitters_.begin(), emitters_.end(), [&](ParticleEmitter* a, ParticleEmitter* b) {
        return Vector3::distance(a->transform().position(), camPos) >
               Vector3::distance(b->transform().position(), camPos);
    });
    flat_.use();
    flat_.setTransform(viewProj.m);
    flat_.setCoverage(false);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sheet_);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the depth already drawn but write none, or a transparent sprite
    // would hide those drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (auto* e : emitters_) {
        build(*e, cam);
        // Happens when every particle of the emitter is nearer than the near plane.
        if (verts_.empty()) continue;
        if (e->blend == ParticleBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)),
                     verts_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace rs
