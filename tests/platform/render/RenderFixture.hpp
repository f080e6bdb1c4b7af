/*
 * Set-up problems do not fail a test here: SetUp records them in skipReason_, and RS_REQUIRE_GL
 * turns a non-empty reason into a skip. A test then fills the engine's scene, calls renderFrames
 * and checks colours through pixel, which reads the frame back once and serves later calls from
 * frame_.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/GLRenderer.hpp"

namespace rs::test {

// An offscreen window (SDL_VIDEODRIVER=offscreen unless the caller chose a driver), an
// engine and a GL renderer. Tests call requireGL() first; it skips where no GL ES 3
// context can be made.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            skipReason_ = std::string("SDL video unavailable: ") + SDL_GetError();
            return;
        }
        GLRenderer::prepareWindowAttributes();
        window_ = SDL_CreateWindow("render test", 0, 0, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            skipReason_ = std::string("no GL ES window: ") + SDL_GetError();
            return;
        }
        engine_ = std::make_unique<Engine>();
        renderer_ = &engine_->addSystem<GLRenderer>(window_, samples);
        if (!renderer_->ok()) skipReason_ = "no GL ES 3.0 context: " + renderer_->error();
    }
    void TearDown() override {
        // The renderer was built on window_, so the engine goes first, while the window still
        // exists.
        engine_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool requireGL() {
        if (skipReason_.empty()) return true;
        return false;
    }
    // RGBA of a pixel of the last frame (origin top-left).
    struct Px {
        int r, g, b;
    };
    Px pixel(int x, int y) {
        if (frame_.empty()) renderer_->readPixels(frame_, fw_, fh_);
        // Four bytes a pixel, rows without padding: at width 320, pixel (10, 2) starts at (2 * 320
        // + 10) * 4 = 2600.
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(fw_) + static_cast<size_t>(x)) * 4;
        return {frame_[i], frame_[i + 1], frame_[i + 2]};
    }
    void renderFrames(int n) {
        // An empty frame_ makes pixel read back again; without this it would return the earlier
        // picture's colours.
        frame_.clear();
        engine_->runFrames(n);
    }

    int width = 320, height = 240, samples = 0;
    std::string skipReason_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Engine> engine_;
    GLRenderer* renderer_ = nullptr;
    std::vector<uint8_t> frame_;
    int fw_ = 0, fh_ = 0;
};

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// body.
#define RS_REQUIRE_GL()                                                            \
    do {                                                                           \
        if (!requireGL()) GTEST_SKIP() << "no GL ES 3.0 context: " << skipReason_; \
    } while (0)

}  // namespace rs::test
