/*
 * Draws small scenes through the renderer and judges the picture by reading single pixels back. A
 * test builds its objects in the engine's scene, runs one or two frames, then samples points whose
 * colour follows from the layout. Three of the tests share buildScene, which also sets the camera
 * pointer that at() projects through, so it has to run before at(). The lighting test builds its
 * own scene and leaves that pointer null, projecting through its own camera instead. Colours are
 * held to bounds, not to exact values.
 */
#include <cstdio>
#include <filesystem>

#include "platform/render/Camera.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/RenderTexture.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {
namespace {

// Takes its order from the constructor, so a test can make the drawing order differ from the order
// of creation.
class OverlayRect : public OverlayDrawer {
public:
    OverlayRect(int order, Color c, float x) : order_(order), color_(c), x_(x) {}
    int overlayOrder() const override { return order_; }
    void drawOverlay(Draw2D& d) override { d.rect(x_, 10, 30, 20, color_); }

private:
    int order_;
    Color color_;
    float x_;
};

// Keeps the base class's overlay order. Without a system font it draws nothing, and the lit-pixel
// count in the overlay test gets nothing from it.
class OverlayText : public OverlayDrawer {
public:
    void drawOverlay(Draw2D& d) override {
        if (auto f = Font::system()) d.text(*f, "Ringside", 10, 200, 28, Color::white());
    }
};

class ScreenshotTest : public RenderFixture {
protected:
    // A red box ahead of the main camera; a second camera far away looks at a green ball
    // on blue and draws into a texture shown by a screen quad to the left of the box.
    void buildScene() {
        Scene& s = engine_->scene();
        auto& cam = s.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().setPosition({0, 1, -6});
        mainCam = &cam.addComponent<Camera>();
        mainCam->clearColor = Color(0, 0, 0);
        auto& box = s.createObject("box");
        box.transform().setPosition({1.2f, 1, 0});
        box.addComponent<MeshRenderer>(PrimitiveType::Box, Color(0.9f, 0.05f, 0.05f));

        auto& tv = s.createObject("tv camera");
        // A hundred units along x keep the ball out of the main camera's picture and the red box
        // out of this one's.
        tv.transform().setPosition({100, 0, -3});
        target = &tv.addComponent<RenderTexture>(64, 64);
        auto& tvCam = tv.addComponent<Camera>();
        tvCam.targetTexture = target;
        tvCam.clearColor = Color(0, 0, 1);
        auto& ball = s.createObject("ball");
        ball.transform().setPosition({100, 0, 0});
        auto& ballMesh = ball.addComponent<MeshRenderer>(PrimitiveType::Sphere, Color(0, 1, 0));
        // Unlit keeps the ball at its plain green whatever the lighting does, which the bound of
        // 180 on the quad's centre relies on.
        ballMesh.material.unlit = true;

        auto& screen = s.createObject("screen");
        screen.transform().setPosition({-1.5f, 1, 0});
        screen.transform().setLocalScale({2, 2, 1});
        auto& sm = screen.addComponent<MeshRenderer>(PrimitiveType::Quad);
        sm.material.texture = target;
        sm.material.unlit = true;
    }
    // Projects a world point through mainCam and cuts the result down to whole pixels. dx and dy
    // are added after the projection, so they count in pixels, not world units.
    Px at(const Vector3& world, float dx = 0, float dy = 0) {
        Vector3 p = mainCam->worldToScreenPoint(world, width, height);
        return pixel(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    }
    // Both pointers refer to components owned by the scene and stay null until buildScene has run.
    Camera* mainCam = nullptr;
    RenderTexture* target = nullptr;
};

TEST_F(ScreenshotTest, RedBoxAndRenderTargetShowUpWhereTheCameraLooks) {
    RS_REQUIRE_GL();
    buildScene();
    // After two frames the quad can show the far camera's picture even if the main camera happens
    // to draw first within a frame.
    renderFrames(2);
    EXPECT_EQ(engine_->screen().width, width);
    EXPECT_EQ(engine_->screen().height, height);

    // The box is centred on z = 0, so z = -0.5 is the middle of the face turned to the camera.
    Px box = at({1.2f, 1, -0.5f});
    EXPECT_GT(box.r, 120);
    // Relative to red, so the shade may vary with the light: at r = 150, green and blue must stay
    // below 50.
    EXPECT_LT(box.g, box.r / 3);
    EXPECT_LT(box.b, box.r / 3);

    // The screen quad shows the far camera's picture: the ball in the middle, blue round it.
    Px centre = at({-1.5f, 1, 0});
    EXPECT_GT(centre.g, 180);
    EXPECT_LT(centre.r, 60);
    // Scaled by 2, the quad spans x -2.5 to -0.5 and y 0 to 2. The point (-2.35, 1.85) is 0.15
    // inside its top left corner, clear of the ball.
    Px corner = at({-1.5f - 0.85f, 1.85f, 0});
    EXPECT_GT(corner.b, 180);
    EXPECT_LT(corner.g, 60);
    // Right of the box and under the screen the main camera's black background shows.
    Px bg = at({3.5f, 2.5f, 0});
    EXPECT_LT(bg.r + bg.g + bg.b, 40);
    EXPECT_GE(target->renderedFrame, 1);
}

TEST_F(ScreenshotTest, OverlaysDrawInOrderOverTheSceneAndScreenshotIsWritten) {
    RS_REQUIRE_GL();
    buildScene();
    auto& ui = engine_->scene().createObject("ui");
    // The later-created, lower-ordered drawer must end up underneath.
    ui.addComponent<OverlayRect>(5, Color(1, 1, 0), 10);
    ui.addComponent<OverlayRect>(-5, Color(0, 0, 1), 20);
    ui.addComponent<OverlayText>();
    renderFrames(1);
    // The rectangles cover x 10 to 40 and 20 to 50, so x = 15 is yellow alone, 35 lies in both and
    // 45 is blue alone.
    Px under = pixel(15, 20), over = pixel(35, 20), only = pixel(45, 20);
    EXPECT_GT(under.r, 240);
    EXPECT_GT(over.r, 240);  // yellow (order 5) covers blue (order -5)
    EXPECT_LT(over.b, 20);
    EXPECT_GT(only.b, 240);
    int lit = 0;
    for (int x = 10; x < 120; ++x)
        for (int y = 200; y < 230; ++y) lit += pixel(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 100) << "text should cover some pixels";

    TempFolder temp;
    std::string path = temp.file("shot.png");
    // An assertion, because file_size throws when the file does not exist.
    ASSERT_TRUE(renderer_->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(ScreenshotTest, CameraViewportAndDepthOrder) {
    RS_REQUIRE_GL();
    buildScene();
    // A later camera (higher depth) over the right half, clearing to white.
    auto& c2 = engine_->scene().createObject("overlay camera");
    // Fifty units up, this camera has none of the scene's objects ahead of it, so its half shows
    // just the clear colour.
    c2.transform().setPosition({0, 50, 0});
    auto& cam2 = c2.addComponent<Camera>();
    cam2.depth = 1;
    cam2.clearColor = Color(1, 1, 1);
    cam2.viewport = {0.5f, 0, 0.5f, 1};
    mainCam->depth = 0;
    renderFrames(1);
    Px right = pixel(width * 3 / 4, height / 2);
    EXPECT_GT(right.r + right.g + right.b, 700);
    // Black here proves that the white clear stayed within the second camera's viewport.
    Px left = pixel(width / 8, height / 8);
    EXPECT_LT(left.r + left.g + left.b, 40);
    // The second camera has the higher depth but no MainCamera tag, so it must not be taken for
    // the main one.
    EXPECT_EQ(Camera::main(engine_->scene()), mainCam);
}

TEST_F(ScreenshotTest, LitSideOfABallFacesTheKeyLight) {
    RS_REQUIRE_GL();
    Scene& s = engine_->scene();
    auto& cam = s.createObject("cam");
    cam.transform().setPosition({0, 0, -4});
    auto& c = cam.addComponent<Camera>();
    auto& env = s.createObject("light");
    auto& light = env.addComponent<Lighting>();
    light.direction = {-1, 0, 0};  // travelling towards -x: lights the +x side
    // Vignette and fog would also change brightness across the picture; without them the
    // difference comes from the light.
    light.vignette = 0;
    light.fog = false;
    auto& ball = s.createObject("ball");
    ball.transform().setLocalScale({2, 2, 2});
    ball.addComponent<MeshRenderer>(PrimitiveType::Sphere, Color(0.8f, 0.8f, 0.8f));
    renderFrames(1);
    // Mirrored points inside the ball of radius 1: 0.7² + 0.5² = 0.74, so both pixels land on it,
    // one on either side.
    Vector3 right = c.worldToScreenPoint({0.7f, 0, -0.5f}, width, height);
    Vector3 left = c.worldToScreenPoint({-0.7f, 0, -0.5f}, width, height);
    Px lit = pixel(static_cast<int>(right.x), static_cast<int>(right.y));
    Px dark = pixel(static_cast<int>(left.x), static_cast<int>(left.y));
    EXPECT_GT(lit.r, dark.r + 60) << "lit " << lit.r << " dark " << dark.r;
    EXPECT_GT(dark.r, 10) << "the ambient fill keeps the dark side visible";
}

}  // namespace
}  // namespace rs::test
