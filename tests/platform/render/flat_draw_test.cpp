/*
 * Draws one scene at low quality and checks two things about it: how many GL programs exist, and
 * which colour lands at the centre of each object. The expected colours are worked out on the CPU
 * with gamma 2.2 and compared within 8 steps of 255. A quad with both texture and emission stays
 * disabled for the first check, then is enabled to show that it brings in one more program.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>

#include "RenderFixture.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GraphicsQuality.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTexture.hpp"

namespace rs::test {
namespace {

// Turns a linear 0 to 1 channel into its gamma 2.2 byte: 0.5 gives 0.73 * 255, so 186.
int encoded(float linear) {
    return static_cast<int>(std::lround(std::pow(linear, 1 / 2.2f) * 255));
}

// Unlit meshes, particles and the UI are drawn by one shared program; their pixels are what
// the lit shader's unlit variant gave: colour plus emission gamma-encoded, or the texture
// times the encoded colour. A texture with emission keeps the lit shader's unlit variant.
class FlatDraw : public RenderFixture {
protected:
    MeshRenderer& add(const char* name, PrimitiveType type, Vector3 at, Color color) {
        auto& o = engine_->scene().createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale({2, 2, 2});
        auto& mr = o.addComponent<MeshRenderer>(type, color);
        mr.material.unlit = true;
        return mr;
    }
    // Needs cam set and a frame rendered; projecting with the window's own size makes the screen
    // point a pixel position.
    Px at(const Vector3& world) {
        Vector3 p = cam->worldToScreenPoint(world, width, height);
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // GL cannot list its programs, so this probes the low object names. Shaders share that number
    // space but answer false.
    static int linkedPrograms() {
        int n = 0;
        for (GLuint id = 1; id < 512; ++id) n += glIsProgram(id) == GL_TRUE;
        return n;
    }
    Camera* cam = nullptr;
};

TEST_F(FlatDraw, UnlitMeshesParticlesAndTheUiShareOneProgram) {
    RS_REQUIRE_GL();
    Scene& s = engine_->scene();
    auto& camObj = s.createObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().setPosition({0, 0, -10});
    camObj.transform().lookAt(Vector3(0, 0, 0));
    cam = &camObj.addComponent<Camera>();
    cam->clearColor = Color::black();
    // A picture of nothing but its clear colour, stored encoded.
    auto& tvObj = s.createObject("tv");
    tvObj.transform().setPosition({0, 100, 0});
    tvObj.transform().lookAt(Vector3(0, 200, 0));
    auto& rt = tvObj.addComponent<RenderTexture>(32, 32);
    auto& tv = tvObj.addComponent<Camera>();
    tv.targetTexture = &rt;
    tv.clearColor = Color(0.2f, 0.6f, 0.9f);

    auto& glow = add("glow", PrimitiveType::Box, {-3, 0, 0}, Color(0.3f, 0.1f, 0.05f));
    glow.material.emission = Color(0.2f, 0.1f, 0, 0);
    auto& screen = add("screen", PrimitiveType::Quad, {0, 0, 0}, Color(0.5f, 1, 1));
    screen.material.texture = &rt;
    auto& lit = add("lit screen", PrimitiveType::Quad, {3, 0, 0}, Color::white());
    lit.material.texture = &rt;
    lit.material.emission = Color(0.3f, 0, 0, 0);
    // Kept out of the first frames, as its texture with emission would add a third program to the
    // count.
    lit.setEnabled(false);
    auto& ball = s.createObject("ball");
    ball.transform().setPosition({0, 3, 0});
    // Not set to unlit, so it is what brings the lit program into the count of two.
    ball.addComponent<MeshRenderer>(PrimitiveType::Sphere, Color(0.8f, 0.8f, 0.8f));
    auto& fx = s.createObject("fx");
    fx.transform().setPosition({0, -3, 0});
    auto& e = fx.addComponent<ParticleEmitter>();
    // With no rate, radius or speed, the single emitted particle stays at the emitter's centre,
    // where its colour is sampled.
    e.rateOverTime = 0;
    e.shapeRadius = 0;
    e.speed = {0, 0};
    e.size = {2, 2};
    e.lifetime = {100, 100};
    e.startColor = e.endColor = Color(0.5f, 0.2f, 0.9f, 1);
    e.emit(1);

    renderer_->setQuality(GraphicsQuality::Low);
    renderFrames(2);
    // The flat program and low's lit variant, nothing more.
    EXPECT_EQ(linkedPrograms(), 2);
    struct Case {
        const char* what;
        Vector3 where;
        int r, g, b;
    };
    // The texture holds encoded bytes, so the tint is encoded before multiplying: red 0.2 is
    // stored as 123, and 123 * 0.73 gives 90. Green and blue have a tint of 1 and keep tg and tb.
    int tr = encoded(0.2f), tg = encoded(0.6f), tb = encoded(0.9f);
    const Case flat[] = {
        {"colour plus emission", {-3, 0, 0}, encoded(0.5f), encoded(0.2f), encoded(0.05f)},
        {"texture times colour",
         {0, 0, 0},
         int(std::lround(tr * std::pow(0.5f, 1 / 2.2f))),
         tg,
         tb},
        // The soft dot's middle covers 93 %, over black.
        {"particle",
         {0, -3, 0},
         encoded(0.5f) * 93 / 100,
         encoded(0.2f) * 93 / 100,
         encoded(0.9f) * 93 / 100},
    };
    for (const Case& c : flat) {
        Px p = at(c.where);
        EXPECT_NEAR(p.r, c.r, 8) << c.what;
        EXPECT_NEAR(p.g, c.g, 8) << c.what;
        EXPECT_NEAR(p.b, c.b, 8) << c.what;
    }

    lit.setEnabled(true);
    renderFrames(2);
    EXPECT_EQ(linkedPrograms(), 3);
    Px p = at({3, 0, 0});
    // Emission is added in linear light, between decoding and encoding: 123 decodes to about
    // 0.201, plus 0.3 is 0.501, which encodes to 186. Adding 0.3 to the encoded value would give
    // about 199, outside the margin of 8.
    int r = static_cast<int>(
        std::lround(std::pow(std::pow(static_cast<float>(tr) / 255, 2.2f) + 0.3f, 1 / 2.2f) * 255));
    EXPECT_NEAR(p.r, r, 8) << "emission over a texture";
    EXPECT_NEAR(p.g, tg, 8);
    EXPECT_NEAR(p.b, tb, 8);
}

}  // namespace
}  // namespace rs::test
