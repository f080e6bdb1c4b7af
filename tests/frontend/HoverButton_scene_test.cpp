/*
 * Exercises the UI test scene twice: headless, with fed pointers that hover, click and drag, and
 * drawn through a real GL renderer, where pixels at named UI objects are sampled. The headless
 * test uses the fixture, which adds the systems and registers the scene before load runs it for
 * two frames. The drawing test manages its own window and engine and skips itself when no video or
 * GL window is available.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "ads/AdManager.hpp"
#include "frontend/HoverButton.hpp"
#include "platform/ads/HouseAdService.hpp"
#include "platform/render/GLRenderer.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "scenes/UiTestScene.hpp"

using namespace rs;
using namespace rs::testing;

namespace {

// The UI test scene with real pointers, headless; optionally drawn offscreen.
class UiTestSceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        fingers = &engine.addSystem<InputFeed>();
        engine.addSystem<EventSystem>();
        ads = &engine.addSystem<HouseAdService>();
        engine.scenes().add("uitest", buildUiTestScene);
    }
    void load() {
        ASSERT_TRUE(engine.scenes().loadNow("uitest"));
        engine.runFrames(2);
    }
    // An object that cannot be located gives (-1, -1), outside the screen, so the pointer misses
    // and the test's later expectations fail.
    Vector2 at(const char* name) { return locateUiObject(engine, name).value_or(Vector2{-1, -1}); }
    Engine engine;
    InputFeed* fingers = nullptr;
    HouseAdService* ads = nullptr;
};

}  // namespace

TEST_F(UiTestSceneRun, MenuButtonsGrowUnderTheMouseAndSlidersUpdateTheirLabels) {
    load();
    EXPECT_TRUE(ads->isBannerShown());
    GameObject* play = engine.scene().find("SinglePlayerButton");
    ASSERT_NE(play, nullptr);
    // Read before the mouse arrives, because the hover is checked as growth over this value.
    Vector3 rest = play->transform().localScale();
    fingers->move(-1, at("SinglePlayerButton"));
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(play->transform().localScale().x, rest.x * 1.05f);
    // Press and release are both queued before one frame runs, so the click has to register even
    // when they arrive together.
    fingers->down(-1, at("SinglePlayerButton"));
    fingers->up(-1, at("SinglePlayerButton"));
    engine.runFrames(1);
    EXPECT_EQ(engine.scene().find("UiTestStatus")->getComponent<Text>()->text, "1 PLAYER pressed");

    // Dragging the speed slider to its right end shows "2.00".
    Vector2 s = at("SpeedSlider");
    fingers->down(0, s);
    engine.runFrames(1);
    // Moves 1000 to the right of the slider's located point, which relies on the slider holding
    // its value at the maximum of 2 instead of running past it.
    fingers->move(0, {s.x + 1000, s.y});
    engine.runFrames(1);
    fingers->up(0, {s.x + 1000, s.y});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(engine.scene().find("SpeedSlider")->getComponent<Slider>()->value(), 2);
    EXPECT_EQ(engine.scene().find("SpeedSliderValue")->getComponent<Text>()->text, "2.00");
}

// Draws the scene offscreen (SDL_VIDEODRIVER=offscreen) and checks the frame shows the UI.
// With RS_UI_SCREENSHOT=path it also writes the frame as PNG.
TEST(UiTestSceneDraw, DrawsOffscreen) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    GLRenderer::prepareWindowAttributes();
    SDL_Window* window =
        SDL_CreateWindow("uitest", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_Quit();
        GTEST_SKIP() << "no GL window: " << SDL_GetError();
    }
    {
        // The engine (and its renderer) goes before the window.
        Engine engine;
        engine.addSystem<EventSystem>();
        engine.addSystem<HouseAdService>();
        auto& r = engine.addSystem<GLRenderer>(window);
        ASSERT_TRUE(r.ok()) << r.error();
        engine.scenes().add("uitest", buildUiTestScene);
        ASSERT_TRUE(engine.scenes().loadNow("uitest"));
        engine.runFrames(3);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(r.readPixels(rgba, w, h));
        // The pixel lookup below uses UI positions directly as pixel positions, which holds only
        // if the frame is as wide as the engine's screen.
        ASSERT_EQ(w, engine.screen().width);
        auto px = [&](const char* name) {
            Vector2 p = locateUiObject(engine, name).value_or(Vector2{});
            // Four bytes per pixel, row by row, with fractions of a position cut off. In a frame
            // 1280 wide, the point (10, 2) starts at byte (2 * 1280 + 10) * 4 = 10280.
            size_t i =
                (static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x)) * 4;
            return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2]};
        };
        // The red health bar is drawn red; the blue one (38 % from the right) is dark at its
        // middle, where it has emptied.
        auto red = px("Health1");
        EXPECT_GT(red[0], 120);
        EXPECT_LT(red[2], 80);
        auto blue = px("Health2");
        EXPECT_LT(blue[2], 60);
        if (const char* path = std::getenv("RS_UI_SCREENSHOT")) {
            EXPECT_TRUE(r.saveScreenshot(path));
        }
        if (const char* path = std::getenv("RS_UI_INTERSTITIAL_SCREENSHOT")) {
            // Comes after the pixel checks and the plain screenshot, since the advert would appear
            // in both. The extra frame draws it before the picture is saved.
            AdManager::ShowInterstitialAds();
            engine.runFrames(1);
            EXPECT_TRUE(r.saveScreenshot(path));
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}
