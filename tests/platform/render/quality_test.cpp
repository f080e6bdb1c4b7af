#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GraphicsQuality.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rs::test {
namespace {

constexpr GraphicsQuality kLow = GraphicsQuality::Low, kMedium = GraphicsQuality::Medium,
                          kHigh = GraphicsQuality::High;

struct PickCase {
    const char* what;
    std::vector<float> perLevelMs;  // median frame time at high, medium, low
    GraphicsQuality expected;
    int framesNeeded;
};

// Feeds the picker frames that cost what the current level costs.
TEST(QualityPicker, ClimbsWhileTheMedianFrameFitsTheBudget) {
    const int round = QualityPicker::kSkip + QualityPicker::kSamples;
    const PickCase cases[] = {
        {"fast machine reaches high", {5, 4, 3}, kHigh, 3 * round},
        {"just at budget reaches high", {12.5f, 8, 4}, kHigh, 3 * round},
        {"slow high goes back to medium", {14, 8, 4}, kMedium, 3 * round},
        {"slow medium goes back to low", {40, 12.6f, 5.5f}, kLow, 2 * round},
        // Not tried: the level below times the least step up is already over the budget.
        {"high predicted over budget stays medium", {20, 10, 5}, kMedium, 2 * round},
        {"medium predicted over budget stays low", {40, 20, 8}, kLow, round},
        {"slow even at low stays there", {400, 300, 200}, kLow, round},
    };
    for (const PickCase& c : cases) {
        QualityPicker p;
        int frames = 0;
        while (!p.done() && frames < 100) {
            float ms = c.perLevelMs[size_t(2 - int(p.quality()))];
            // One slow frame in each round (a hiccup) does not move the median.
            if (frames % round == QualityPicker::kSkip) ms *= 10;
            p.feed(ms);
            ++frames;
        }
        EXPECT_EQ(p.quality(), c.expected) << c.what;
        EXPECT_EQ(frames, c.framesNeeded) << c.what;
    }
}

TEST(QualityPicker, FramesWithoutAUsableTimeAreNotCounted) {
    QualityPicker p;
    for (int i = 0; i < QualityPicker::kSkip; ++i) p.feed(1);
    for (int i = 0; i < 50; ++i) p.feed(i % 2 ? -1.0f : std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(p.done());
    for (int i = 0; i < QualityPicker::kSamples; ++i) p.feed(5);
    EXPECT_FALSE(p.done());
    EXPECT_EQ(p.quality(), kMedium);
}

// Headless: the particle share in engine.screen() thins bursts, rates and the cap.
TEST(QualityParticles, ScaleThinsBurstsRatesAndTheCap) {
    struct Case {
        float scale;
        int burst, afterRate, capped;
    };
    // A burst of 40, then 100/s for 0.5 s, then a cap of 80 with a huge rate.
    const Case cases[] = {{1, 40, 50, 80}, {0.35f, 14, 17, 28}, {0.01f, 1, 0, 1}};
    for (const Case& c : cases) {
        Engine engine;
        engine.screen().particleScale = c.scale;
        auto& e = engine.scene().createObject("fx").addComponent<ParticleEmitter>();
        e.lifetime = {100, 100};
        e.rateOverTime = 0;
        e.maxParticles = 1000;
        e.emit(40);
        EXPECT_EQ(e.particleCount(), c.burst) << c.scale;
        e.rateOverTime = 100;
        e.play();
        engine.runGameSeconds(0.5);
        EXPECT_NEAR(e.particleCount() - c.burst, c.afterRate, 2) << c.scale;
        e.maxParticles = 80;
        e.rateOverTime = 1e6f;
        e.clear();
        engine.runGameSeconds(0.1);
        EXPECT_EQ(e.particleCount(), c.capped) << c.scale;
    }
}

// On the real renderer: each quality sets its shadow map, multisampling and particle share;
// after every switch the frame shows the box's shadow where the quality has shadows.
class QualityRender : public RenderFixture {};

TEST_F(QualityRender, EachQualityDrawsTheSceneWithItsSettings) {
    RS_REQUIRE_GL();
    Scene& s = engine_->scene();
    auto& env = s.createObject("Lighting");
    env.addComponent<Lighting>().direction = Vector3(0, -1, 0);
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 6, -6});
    cam.transform().lookAt(Vector3(0, 0, 0));
    auto& camera = cam.addComponent<Camera>();
    auto& floor = s.createObject("floor");
    floor.transform().setLocalScale({20, 1, 20});
    floor.addComponent<MeshRenderer>(PrimitiveType::Plane, Color(0.8f, 0.8f, 0.8f));
    auto& box = s.createObject("box");
    box.transform().setPosition({0, 2, 0});
    box.addComponent<MeshRenderer>(PrimitiveType::Box, Color(0.8f, 0.1f, 0.1f));
    for (GraphicsQuality q : {kHigh, kLow, kMedium, kHigh}) {
        renderer_->setQuality(q);
        EXPECT_EQ(renderer_->quality(), q);
        EXPECT_FLOAT_EQ(engine_->screen().particleScale, qualityLevel(q).particleScale);
        renderFrames(2);
        // Under the box the floor lies in shadow; beside it, lit.
        Vector3 under = camera.worldToScreenPoint({0, 0, 0}, width, height);
        Vector3 beside = camera.worldToScreenPoint({3.5f, 0, 0}, width, height);
        Px dark = pixel(int(under.x), int(under.y)), lit = pixel(int(beside.x), int(beside.y));
        if (qualityLevel(q).shadowMapSize > 0)
            EXPECT_LT(dark.g + 30, lit.g) << qualityName(q);
        else
            EXPECT_NEAR(dark.g, lit.g, 12) << qualityName(q);
    }
}

// A white quad's edge, leaning 25 degrees, over black in the middle of the picture (clear of
// the vignette). Multisampled, the edge's pixels take the coverage between the two; without,
// every pixel is one or the other. The buffers' own sample counts come from the GL.
TEST_F(QualityRender, MultisamplingReachesTheBuffersAndSoftensEdges) {
    RS_REQUIRE_GL();
    Scene& s = engine_->scene();
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 0, -10});
    cam.transform().lookAt(Vector3(0, 0, 0));
    cam.addComponent<Camera>().clearColor = Color::black();
    auto& quad = s.createObject("quad");
    Quaternion lean = Quaternion::euler(0, 0, 25);
    quad.transform().setRotation(lean);
    quad.transform().setPosition(lean * Vector3(10, 0, 0));
    quad.transform().setLocalScale({20, 20, 1});
    auto& mr = quad.addComponent<MeshRenderer>(PrimitiveType::Quad, Color::white());
    mr.material.unlit = true;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    for (GraphicsQuality q : {kHigh, kMedium, kLow}) {
        SCOPED_TRACE(qualityName(q));
        renderer_->setQuality(q);
        renderFrames(2);
        int wanted = qualityLevel(q).samples;
        // Never more than asked: where the GL rounds up (llvmpipe makes 2 into 4) the level
        // goes without. High asks what llvmpipe has.
        EXPECT_LE(renderer_->sceneSamples(), wanted > 1 ? wanted : 0);
        // Low's 3D picture keeps 16-bit depth, half the memory; the others 24.
        EXPECT_EQ(renderer_->sceneDepthBits(), q == kLow ? 16 : 24);
        if (q == kHigh) {
            EXPECT_EQ(renderer_->sceneSamples(), std::min(wanted, int(maxSamples)));
        }
        if (q != kHigh) continue;  // scaled up pictures blend their pixels anyway
        int rows = 0;
        for (int y = height / 2 - 20; y < height / 2 + 20; ++y) {
            bool soft = false;
            for (int x = width / 2 - 60; x < width / 2 + 60; ++x) {
                int v = pixel(x, y).g;
                soft = soft || (v > 8 && v < 247);
            }
            rows += soft ? 1 : 0;
        }
        // llvmpipe's four samples blend about half the rows of so steep an edge.
        EXPECT_GE(rows, 16) << "the edge has blended pixels";
    }
}

// Not kept for a screenshot, a scaled frame goes straight to the window: the window shows the
// picture (read back from the offscreen window, whose buffer outlives the swap), the renderer
// has no copy to give; kept again, it has.
TEST_F(QualityRender, AFrameNotKeptStillReachesTheWindow) {
    RS_REQUIRE_GL();
    Scene& s = engine_->scene();
    auto& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 0, -10});
    cam.transform().lookAt(Vector3(0, 0, 0));
    cam.addComponent<Camera>().clearColor = Color(0, 0, 1);
    auto& quad = s.createObject("quad");
    quad.transform().setLocalScale({2, 2, 1});
    quad.addComponent<MeshRenderer>(PrimitiveType::Quad, Color(1, 0, 0)).material.unlit = true;
    renderer_->setQuality(kLow);
    renderer_->keepFrames(false);
    renderFrames(2);
    std::vector<uint8_t> kept;
    int w = 0, h = 0;
    EXPECT_FALSE(renderer_->readPixels(kept, w, h));
    auto windowPixel = [&](int x, int y) {
        uint8_t px[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return Px{px[0], px[1], px[2]};
    };
    Px centre = windowPixel(width / 2, height / 2), side = windowPixel(width / 4, height / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 40);
    EXPECT_GT(side.b, 200);
    EXPECT_LT(side.r, 40);
    renderer_->keepFrames(true);
    renderFrames(2);
    EXPECT_GT(pixel(width / 2, height / 2).r, 200);
    EXPECT_GT(pixel(width / 4, height / 2).b, 200);
}

// Picking runs on the real frames and reports once, having switched to its choice.
TEST_F(QualityRender, PickingReportsOnceAndLeavesTheChoiceSet) {
    RS_REQUIRE_GL();
    auto& cam = engine_->scene().createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    std::vector<GraphicsQuality> picked;
    renderer_->pickQuality([&](GraphicsQuality q) { picked.push_back(q); });
    EXPECT_TRUE(renderer_->pickingQuality());
    renderFrames(3 * (QualityPicker::kSkip + QualityPicker::kSamples) + 5);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_FALSE(renderer_->pickingQuality());
    EXPECT_EQ(renderer_->quality(), picked[0]);
    EXPECT_GT(renderer_->lastFrameMs(), 0);
}

// A player's choice while the first run still measures wins: the picking stops without its
// report (which would store its own level over the player's).
TEST_F(QualityRender, AChoiceWhilePickingEndsThePicking) {
    RS_REQUIRE_GL();
    auto& cam = engine_->scene().createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    int reports = 0;
    renderer_->pickQuality([&](GraphicsQuality) { ++reports; });
    renderFrames(QualityPicker::kSkip + 2);
    renderer_->setQuality(kMedium);
    EXPECT_FALSE(renderer_->pickingQuality());
    renderFrames(3 * (QualityPicker::kSkip + QualityPicker::kSamples) + 5);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(renderer_->quality(), kMedium);
}

}  // namespace
}  // namespace rs::test
