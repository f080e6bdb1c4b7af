#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GLFlatProgram.hpp"
#include "platform/render/GLProgram.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/Matrix4.hpp"
#include "platform/render/Mesh.hpp"

namespace rs {

class Camera;
class MeshRenderer;
class RenderTexture;
class Scene;

// The 3D part of a frame: the built-in meshes on the GPU, the lit material shader and the
// key light's shadow map. gather() snapshots the scene's mesh renderers once per frame;
// every camera then draws from that snapshot.
class DrawInterpolation;

class GLScene {
public:
    // Unlit meshes are drawn with the flat program.
    explicit GLScene(const GLFlatProgram& flat);
    ~GLScene();
    bool init(std::string& error);

    // interpolation (may be null) says where bodies between physics steps are drawn.
    void gather(Scene& scene, const DrawInterpolation* interpolation = nullptr);
    // Renders the shadow casters into the shadow map (leaves the framebuffer unbound).
    void shadowPass();
    // Draws every mesh for a camera into the bound target. A mesh that shows the texture
    // being drawn into is drawn without it.
    void drawMeshes(const Camera& cam, const Matrix4& viewProj, const RenderTexture* target);
    // Texels a side of the key light's shadow map; 0 turns shadows off.
    void setShadowMapSize(int size);
    // Cheap lighting: no highlight (low quality). The variants of the other lighting go.
    void setSimpleLighting(bool on);
    // Spheres, capsules and cylinders with a quarter of the triangles (low quality).
    void setCoarseMeshes(bool on) { coarseMeshes_ = on; }
    int shadowMapSize() const { return shadowSize_; }
    const LightSettings& lighting() const { return light_; }
    int drawCalls() const { return drawCalls_; }
    int meshCount() const { return static_cast<int>(items_.size()); }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        Vector3 bmin, bmax;
    };
    struct Item {
        const MeshRenderer* renderer;
        Matrix4 model;
        float normal[9];
        Vector3 wmin, wmax;
    };
    // One compiled variant of the lit shader (GLShaders.hpp) with its uniform locations.
    enum Variant { kShadows = 1, kUnlit = 2, kTextured = 4, kSimple = 8, kVariants = 16 };
    struct LitProgram {
        GLProgram program;
        GLint model, viewProj, lightViewProj, normalMat, color, emission, gloss, tex, shadowMap,
            shadowTexel, shadowStrength, toLight, key, sky, ground, camPos, fogOn, fogColor,
            fogRange;
        // The camera pass its pass-wide uniforms were last set for.
        int pass = -1;
    };
    struct Draw {
        const Item* item;
        int variant;
        float distance;
    };
    void upload(GpuMesh& gm, const MeshData& data);
    void fitShadow();
    bool buildVariant(int variant, std::string& error);
    int variantOf(const Item& it, const RenderTexture* target) const;
    void usePass(LitProgram& p, const Camera& cam, const Matrix4& viewProj);
    void drawItem(const Draw& d, const Camera& cam, const Matrix4& viewProj);
    void useFlat(const Draw& d, const Matrix4& viewProj);
    // Deletes the lit variants that have all the flags in with and none in without.
    void dropVariants(int with, int without);
    void sizeShadowTexture(int size);

    const GpuMesh& mesh(PrimitiveType type) const;

    std::array<GpuMesh, 6> meshes_{}, coarse_{};
    bool coarseMeshes_ = false;
    std::array<std::unique_ptr<LitProgram>, kVariants> lit_{};
    std::array<bool, kVariants> failed_{};
    bool depthFailed_ = false;
    GLProgram depth_;
    const GLFlatProgram& flat_;
    // The program bound by the last draw of this pass: a lit variant, the flat one or none.
    const LitProgram* current_ = nullptr;
    bool flatCurrent_ = false;
    int pass_ = 0;
    bool simple_ = false;
    std::vector<Draw> opaque_, blended_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    // The texels a side the map holds: one until shadows are first drawn at a size.
    int shadowTexSize_ = 0;
    Matrix4 lightViewProj_;
    bool shadowsOn_ = false;
    LightSettings light_;
    std::vector<Item> items_;
    int drawCalls_ = 0;
};

}  // namespace rs
