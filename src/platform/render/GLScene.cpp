/*
 * Turns a scene into GL draws in three steps that share one list of items. gather() takes the
 * light and a world matrix, normal matrix and bounds for each enabled mesh; shadowPass() fits a
 * light camera around the casters and fills the depth map; drawMeshes() then draws the list for
 * one camera and can be repeated for others. The order matters, because shadowPass() decides
 * whether shadows are on, and that chooses the shader variants in drawMeshes(). init() has to
 * succeed first, and all of it needs the GL context current.
 */
#include "platform/render/GLScene.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GLShaders.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"

namespace rs {

namespace {

// Inverse transpose of the model's upper 3x3, column-major, for normals under any scale.
void normalMatrix(const Matrix4& m, float out[9]) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A model flattened on an axis has no inverse, so k = 0 gives an all-zero matrix instead of
    // infinities. For a scale of (2, 1, 1) det is 2 and the diagonal comes out as 0.5, 1, 1:
    // normals lean away from the stretched axis.
    float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Cofactor matrix / det is the inverse transpose; stored column by column.
    float cof[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                       {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                       {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) out[col * 3 + r] = cof[r][col] * k;
}

// Scales the three channels by k and drops alpha; no gamma curve is applied here.
Vector3 toLinear3(const Color& c, float k = 1) {
    return {c.r * k, c.g * k, c.b * k};
}

}  // namespace

GLScene::GLScene(const GLFlatProgram& flat) : flat_(flat) {}

// Needs the GL context still current. The glDelete* calls for arrays and buffers ignore the name
// 0, so coarse_ slots that init() left empty need no check.
GLScene::~GLScene() {
    for (auto& m : coarse_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

// Records the buffers and the vertex layout in one vertex array, so a draw later binds only
// gm.vao. Indices are 16-bit, here as size * 2 and in the draws as GL_UNSIGNED_SHORT, which limits
// a mesh to 65536 vertices.
void GLScene::upload(GpuMesh& gm, const MeshData& data) {
    glGenVertexArrays(1, &gm.vao);
    glGenBuffers(1, &gm.vbo);
    glGenBuffers(1, &gm.ibo);
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 2),
                 data.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    setFloatAttributes(stride, {3, 3, 2});
    // The element buffer binding belongs to the bound vertex array; unbinding it here keeps later
    // buffer binds from changing this mesh.
    glBindVertexArray(0);
    gm.count = static_cast<GLsizei>(data.indices.size());
    gm.bmin = data.boundsMin;
    gm.bmax = data.boundsMax;
}

// Compiles one combination of the feature bits from the shared shader bodies and puts it in lit_
// under that same number. On failure the slot stays empty and error holds the reason. The #version
// line has to come first in GLSL ES 3.0, so the defines follow it.
bool GLScene::buildVariant(int variant, std::string& error) {
    std::string defines = "#version 300 es\n";
    if (variant & kShadows) defines += "#define SHADOWS\n";
    if (variant & kUnlit) defines += "#define UNLIT\n";
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kSimple) defines += "#define SIMPLE\n";
    std::string vertex = defines + shaders::kLitVertexBody;
    std::string fragment = defines + shaders::kLitFragmentBody;
    auto p = std::make_unique<LitProgram>();
    if (!p->program.build(vertex.c_str(), fragment.c_str(), error)) return false;
    const GLProgram& g = p->program;
    // GL gives location -1 to a uniform that a variant does not use, and glUniform* ignores -1, so
    // usePass() can set the same list for every variant.
    p->model = g.uniform("uModel");
    p->viewProj = g.uniform("uViewProj");
    p->lightViewProj = g.uniform("uLightViewProj");
    p->normalMat = g.uniform("uNormalMat");
    p->color = g.uniform("uColor");
    p->emission = g.uniform("uEmission");
    p->gloss = g.uniform("uGloss");
    p->tex = g.uniform("uTex");
    p->shadowMap = g.uniform("uShadowMap");
    p->shadowTexel = g.uniform("uShadowTexel");
    p->shadowStrength = g.uniform("uShadowStrength");
    p->toLight = g.uniform("uToLight");
    p->key = g.uniform("uKey");
    p->sky = g.uniform("uSky");
    p->ground = g.uniform("uGround");
    p->camPos = g.uniform("uCamPos");
    p->fogOn = g.uniform("uFogOn");
    p->fogColor = g.uniform("uFogColor");
    p->fogRange = g.uniform("uFogRange");
    lit_[static_cast<size_t>(variant)] = std::move(p);
    return true;
}

bool GLScene::init(std::string& error) {
    // The lit variants are built when a draw first needs them: each costs the driver about a
    // megabyte, and a frame uses two or three of them.
    for (int t = 0; t < 6; ++t)
        upload(meshes_[static_cast<size_t>(t)], MeshData::make(static_cast<PrimitiveType>(t)));
    // Round shapes at half the segments: a quarter of the triangles for the low quality.
    upload(coarse_[static_cast<size_t>(PrimitiveType::Sphere)], MeshData::sphere(16, 8));
    upload(coarse_[static_cast<size_t>(PrimitiveType::Capsule)], MeshData::capsule(16, 4));
    upload(coarse_[static_cast<size_t>(PrimitiveType::Cylinder)], MeshData::cylinder(16));

    glGenTextures(1, &shadowTex_);
    // One texel until a shadow pass needs the map: a quality without shadows never holds
    // the megabytes of one.
    sizeShadowTexture(1);
    // sizeShadowTexture() leaves no texture bound, so the map is bound again before its parameters
    // are set.
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a sample returns the result of the depth test (1 where the reference
    // is at most the stored depth) instead of the depth, and linear filtering can soften the edge
    // between results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // The framebuffer has only a depth attachment, so colour drawing and reading are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "shadow map framebuffer is incomplete";
        return false;
    }
    return true;
}

// Respecifies the storage under the same texture name, so the filter settings and the framebuffer
// attachment made in init() stay valid. The old contents are lost. It leaves texture 0 bound on
// whichever unit is active.
void GLScene::sizeShadowTexture(int size) {
    if (size == shadowTexSize_) return;
    shadowTexSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A size of 0 or less turns shadows off. A new positive size is only noted here, which makes no GL
// call.
void GLScene::setShadowMapSize(int size) {
    size = std::max(size, 0);
    if (size == shadowSize_) return;
    shadowSize_ = size;
    if (size > 0) return;  // sized at the next shadow pass
    // Off keeps a one-texel map so the sampler stays complete, and drops what only shadows
    // use: a quality stepped down from gives its memory back.
    sizeShadowTexture(1);
    dropVariants(kShadows, 0);
    depth_.release();
}

// Frees the lit variants of the mode being left: switching on drops those without kSimple,
// switching off drops those with it. The ones now needed are built by drawItem() at their first
// draw.
void GLScene::setSimpleLighting(bool on) {
    if (on == simple_) return;
    simple_ = on;
    // Unlit variants light nothing either way.
    dropVariants(on ? 0 : kSimple, kUnlit | (on ? kSimple : 0));
}

// Frees each built variant that has all the bits of with and none of without; (kShadows, 0) takes
// every one that samples the shadow map.
void GLScene::dropVariants(int with, int without) {
    for (int v = 0; v < kVariants; ++v) {
        auto& slot = lit_[static_cast<size_t>(v)];
        if (!slot || (v & with) != with || (v & without) != 0) continue;
        // A later program could be allocated at the same address, and usePass() would then take it
        // for the one in use and skip program.use().
        if (current_ == slot.get()) current_ = nullptr;
        slot.reset();
    }
}

// Replaces the previous list. The items keep raw pointers to the renderers, so the passes must run
// before any of those objects is destroyed. The first enabled Lighting found wins; without one the
// LightSettings defaults apply.
void GLScene::gather(Scene& scene, const DrawInterpolation* interpolation) {
    items_.clear();
    const Lighting* l = nullptr;
    for (auto* c : scene.findObjectsOfType<Lighting>())
        if (c->enabled()) {
            l = c;
            break;
        }
    light_ = l ? static_cast<const LightSettings&>(*l) : LightSettings();
    for (auto* mr : scene.findObjectsOfType<MeshRenderer>()) {
        if (!mr->enabled()) continue;
        // The mesh's own offset, rotation and scale act first, inside the object's space, and the
        // object's transform after them.
        const Transform& t = mr->transform();
        Item it{mr,
                Matrix4::trs(t.position(), t.rotation(), t.lossyScale()) *
                    Matrix4::trs(mr->meshOffset, mr->meshRotation, mr->meshScale),
                {},
                {},
                {}};
        // The correction is multiplied on the left, so it moves and turns the finished model in
        // world space. It has to precede the normal matrix and the bounds, which are both taken
        // from the corrected model.
        Vector3 move;
        Quaternion turn;
        if (interpolation && interpolation->correction(t, move, turn))
            it.model = Matrix4::trs(move, turn, Vector3(1, 1, 1)) * it.model;
        normalMatrix(it.model, it.normal);
        // Bounds come from the full mesh even when the coarse one is drawn, so they do not change
        // with the quality.
        const GpuMesh& gm = meshes_[static_cast<size_t>(mr->mesh)];
        it.wmin = Vector3(1e9f, 1e9f, 1e9f);
        it.wmax = -it.wmin;
        // The bits of k pick a corner: k = 5 (binary 101) is max x, min y, max z. All eight are
        // needed, since after a rotation any of them can be the extreme on an axis.
        for (int k = 0; k < 8; ++k) {
            Vector3 p((k & 1) ? gm.bmax.x : gm.bmin.x, (k & 2) ? gm.bmax.y : gm.bmin.y,
                      (k & 4) ? gm.bmax.z : gm.bmin.z);
            Vector3 w = it.model.transformPoint(p);
            it.wmin = {std::min(it.wmin.x, w.x), std::min(it.wmin.y, w.y),
                       std::min(it.wmin.z, w.z)};
            it.wmax = {std::max(it.wmax.x, w.x), std::max(it.wmax.y, w.y),
                       std::max(it.wmax.z, w.z)};
        }
        items_.push_back(it);
    }
}

// Encloses the world bounds of all casters in a square orthographic view along the light. Unlit
// meshes cast nothing. Without a caster, with zero strength or with map size 0, shadows are off
// and lightViewProj_ keeps its old value.
void GLScene::fitShadow() {
    Vector3 lo(1e9f, 1e9f, 1e9f), hi = -lo;
    bool any = false;
    for (const auto& it : items_) {
        if (!it.renderer->castShadows || it.renderer->material.unlit) continue;
        any = true;
        lo = {std::min(lo.x, it.wmin.x), std::min(lo.y, it.wmin.y), std::min(lo.z, it.wmin.z)};
        hi = {std::max(hi.x, it.wmax.x), std::max(hi.y, it.wmax.y), std::max(hi.z, it.wmax.z)};
    }
    shadowsOn_ = any && light_.shadowStrength > 0 && shadowSize_ > 0;
    if (!shadowsOn_) return;
    Vector3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal covers it from any light angle: a 6 x 2 x 3 box has diagonal 7, so
    // the radius is 3.5 + 0.5 = 4. shadowRange caps it, and casters reaching past the cap can fall
    // outside the map.
    float radius = std::min((hi - lo).magnitude() * 0.5f + 0.5f, light_.shadowRange);
    Vector3 dir = light_.direction.normalized();
    // A light without a direction shines straight down for its shadows.
    if (dir.sqrMagnitude() == 0) dir = Vector3::down();
    // An up vector nearly parallel to the view direction gives no stable rotation, so a light
    // within about 18 degrees of vertical uses forward instead.
    Vector3 up = std::fabs(dir.y) > 0.95f ? Vector3::forward() : Vector3::up();
    Quaternion rot = Quaternion::lookRotation(dir, up);
    // Puts the light camera 50 units further back than the radius. With radius 4 it stands 54 from
    // the centre, the casters lie between depths 50 and 58, and the far plane is at 59.
    float back = radius + 50;
    Matrix4 view = Matrix4::inverseRigid(centre - dir * back, rot);
    Matrix4 proj = Matrix4::orthographic(-radius, radius, -radius, radius, 0.1f, back + radius + 1);
    lightViewProj_ = proj * view;
}

// Call it once per frame after gather() and before the cameras, even when shadows are off: it
// restarts the draw call count and sets shadowsOn_.
void GLScene::shadowPass() {
    drawCalls_ = 0;
    fitShadow();
    if (!shadowsOn_) return;
    sizeShadowTexture(shadowSize_);
    // Built with the first shadows (low quality never needs it); a refusal is logged once.
    if (!depth_.id()) {
        std::string error;
        if (depthFailed_ || !depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) {
            if (!depthFailed_) Log::error("renderer: " + error);
            depthFailed_ = true;
            // With shadowsOn_ cleared, variantOf() picks variants that do not sample the map, so
            // the meshes are still drawn, without shadows.
            shadowsOn_ = false;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys both the scissor box and the depth mask, so state left by other drawing could
    // leave part or all of the old map in place.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Without culling, planes and quads cast a shadow whichever side faces the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that a lit surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    depth_.use();
    GLint uMvp = depth_.uniform("uMVP");
    for (const auto& it : items_) {
        if (!it.renderer->castShadows || it.renderer->material.unlit) continue;
        Matrix4 mvp = lightViewProj_ * it.model;
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, mvp.m);
        const GpuMesh& gm = mesh(it.renderer->mesh);
        glBindVertexArray(gm.vao);
        glDrawElements(GL_TRIANGLES, gm.count, GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The default framebuffer is bound now and the viewport still has the map's size. drawMeshes()
    // sets neither, so the caller has to set both before it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Only shapes uploaded to coarse_ have a nonzero vao there; the others use the full mesh at any
// quality.
const GLScene::GpuMesh& GLScene::mesh(PrimitiveType type) const {
    const GpuMesh& c = coarse_[static_cast<size_t>(type)];
    return coarseMeshes_ && c.vao ? c : meshes_[static_cast<size_t>(type)];
}

// A texture counts only if it has a GL texture and is not the target being drawn into, since
// reading and writing the same image is undefined. Unlit meshes return before the shadow and
// simple bits, so those never combine with kUnlit.
int GLScene::variantOf(const Item& it, const RenderTexture* target) const {
    const Material& mat = it.renderer->material;
    const RenderTexture* tex = mat.texture;
    int v = tex && tex != target && tex->glColor != 0 ? kTextured : 0;
    if (mat.unlit) return v | kUnlit;
    if (shadowsOn_ && it.renderer->receiveShadows) v |= kShadows;
    return simple_ ? v | kSimple : v;
}

// Uniform values stay with their program, so the camera and light values are sent once per program
// and pass, however often draws switch between programs. use() must come first, because glUniform*
// writes to the program in use.
void GLScene::usePass(LitProgram& p, const Camera& cam, const Matrix4& viewProj) {
    if (current_ != &p) {
        p.program.use();
        current_ = &p;
    }
    if (p.pass == pass_) return;
    p.pass = pass_;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
    Vector3 toLight = -light_.direction.normalized();
    glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
    Vector3 key = toLinear3(light_.keyColor, light_.keyIntensity);
    glUniform3f(p.key, key.x, key.y, key.z);
    glUniform3f(p.sky, light_.skyColor.r, light_.skyColor.g, light_.skyColor.b);
    glUniform3f(p.ground, light_.groundColor.r, light_.groundColor.g, light_.groundColor.b);
    Vector3 cp = cam.transform().position();
    glUniform3f(p.camPos, cp.x, cp.y, cp.z);
    glUniform1i(p.fogOn, light_.fog ? 1 : 0);
    glUniform3f(p.fogColor, light_.fogColor.r, light_.fogColor.g, light_.fogColor.b);
    glUniform2f(p.fogRange, light_.fogStart, light_.fogEnd);
    glUniform1f(p.shadowStrength, light_.shadowStrength);
    // The size of one texel in texture coordinates: 1/1024 for a 1024 map. The max avoids a
    // division by zero when shadows are off.
    glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, lightViewProj_.m);
    // These units must match the binds: drawItem() puts the mesh texture on unit 1 and
    // drawMeshes() the shadow map on unit 2. Unit 0 is left to the flat program.
    glUniform1i(p.tex, 1);
    glUniform1i(p.shadowMap, 2);
}

// Draws the gathered items for one camera into the framebuffer already bound. The depth, culling
// and blend state is set in full here, because drawItem() changes parts of it and returns to these
// values.
void GLScene::drawMeshes(const Camera& cam, const Matrix4& viewProj, const RenderTexture* target) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    // A new pass number makes each program take its camera and light values again. The two resets
    // force a use() call, since other code may have switched programs in between.
    ++pass_;
    current_ = nullptr;
    flatCurrent_ = false;
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // The target left bound from an earlier pass is a feedback loop even when no draw samples
    // it: WebGL refuses every such draw.
    if (target) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    opaque_.clear();
    blended_.clear();
    Vector3 eye = cam.transform().position();
    for (const auto& it : items_) {
        // Distance runs from the eye to the middle of the world bounds; the square is enough for
        // ordering. d points into items_, so the list must not change until the draws are done.
        Draw d{&it, variantOf(it, target), ((it.wmin + it.wmax) * 0.5f - eye).sqrMagnitude()};
        (it.renderer->material.color.a < 0.999f ? blended_ : opaque_).push_back(d);
    }
    // Opaque nearest first, so the depth test spares the shading of what they hide (software
    // GL shades only what passes), grouped by variant to keep program changes few. The
    // see-through ones then go over them in the scene's order.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        // Variant comes before distance: variant 0 at 9 is drawn before variant 1 at 4.
        return a.variant != b.variant ? a.variant < b.variant : a.distance < b.distance;
    });
    for (const Draw& d : opaque_) drawItem(d, cam, viewProj);
    for (const Draw& d : blended_) drawItem(d, cam, viewProj);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

void GLScene::useFlat(const Draw& d, const Matrix4& viewProj) {
    // flatCurrent_ and current_ are not both set: taking over the program clears current_, so the
    // next lit draw calls use() again. Its pass values are still in place and are not resent.
    if (!flatCurrent_) {
        flat_.use();
        flat_.setCoverage(false);
        flatCurrent_ = true;
        current_ = nullptr;
    }
    const Item& it = *d.item;
    const Material& mat = it.renderer->material;
    Matrix4 mvp = viewProj * it.model;
    flat_.setTransform(mvp.m);
    bool textured = (d.variant & kTextured) != 0;
    const Color& c = mat.color;
    const Color& e = mat.emission;
    // The texture is multiplied by this colour, so emission can be folded in only without one:
    // colour 0.2 and emission 0.5 give a constant 0.7. drawItem() sends textured meshes here only
    // when they have no emission.
    GLFlatProgram::setConstantColor(textured ? c : Color(c.r + e.r, c.g + e.g, c.b + e.b, c.a));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textured ? mat.texture->glColor : flat_.white());
}

void GLScene::drawItem(const Draw& d, const Camera& cam, const Matrix4& viewProj) {
    const Item& it = *d.item;
    const Material& mat = it.renderer->material;
    // An unlit mesh's pixels are its colour plus emission, or its texture times its colour,
    // gamma-encoded: the flat program's, without a program of its own. Emission added over a
    // texture it cannot give, so that case keeps the lit shader's unlit variant.
    bool flat = (d.variant & kUnlit) &&
                (!(d.variant & kTextured) ||
                 (mat.emission.r <= 0 && mat.emission.g <= 0 && mat.emission.b <= 0));
    if (flat) {
        useFlat(d, viewProj);
    } else {
        auto& slot = lit_[static_cast<size_t>(d.variant)];
        if (!slot) {
            // A variant the GL refuses is tried and logged once; its meshes are not drawn.
            std::string error;
            if (failed_[static_cast<size_t>(d.variant)]) return;
            if (!buildVariant(d.variant, error)) {
                Log::error("renderer: " + error);
                failed_[static_cast<size_t>(d.variant)] = true;
                return;
            }
        }
        LitProgram& p = *slot;
        usePass(p, cam, viewProj);
        // The lit program has replaced the flat one, so the next flat draw must call use() again.
        flatCurrent_ = false;
        if (d.variant & kTextured) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, mat.texture->glColor);
        }
        glUniformMatrix4fv(p.model, 1, GL_FALSE, it.model.m);
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, it.normal);
        glUniform4f(p.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
        glUniform3f(p.emission, mat.emission.r, mat.emission.g, mat.emission.b);
        glUniform1f(p.gloss, mat.glossiness);
    }
    bool blended = mat.color.a < 0.999f;
    // See-through meshes are still tested against the opaque depth but write none, so one drawn
    // early does not hide another drawn behind it later.
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    // One-sided shapes are drawn from both sides.
    bool twoSided =
        it.renderer->mesh == PrimitiveType::Plane || it.renderer->mesh == PrimitiveType::Quad;
    if (twoSided) glDisable(GL_CULL_FACE);
    const GpuMesh& gm = mesh(it.renderer->mesh);
    glBindVertexArray(gm.vao);
    glDrawElements(GL_TRIANGLES, gm.count, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    if (twoSided) glEnable(GL_CULL_FACE);
    // Restores the state drawMeshes() set up, so the next item starts from it; a depth mask left
    // off would also stop later depth clears.
    if (blended) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace rs
