#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GraphicsQuality.hpp"
#include "platform/render/Renderer.hpp"

struct SDL_Window;

namespace rs {

class Draw2D;

// The GL ES 3.0 renderer. Each frame (render()): cameras with a target texture, then the
// screen's cameras, each in ascending depth; then the vignette and every OverlayDrawer in
// ascending overlayOrder(); then the frame goes to the window. The frame is drawn into an
// offscreen buffer first, so the last one stays readable for screenshots after the swap
// (see keepFrames).
//
// Hooking in: call prepareWindowAttributes() after SDL_Init(SDL_INIT_VIDEO) and before
// SDL_CreateWindow(..., SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI [| RESIZABLE]); then
// engine.addSystem<GLRenderer>(window) and check ok(). The renderer keeps engine.screen() at
// the window's drawable size (pixels, not window points).
class GLRenderer : public Renderer {
public:
    static void prepareWindowAttributes();

    // samples: multisample anti-aliasing of the screen's frame (0 or 1 = none).
    GLRenderer(Engine& engine, SDL_Window* window, int samples = 4);
    ~GLRenderer() override;

    bool ok() const;
    const std::string& error() const;
    // Whether the swap waits for the display; without it the application's main loop holds
    // the frame rate itself.
    bool vsyncEnabled() const;

    void render() override;

    // Writes the last rendered frame as PNG, every write and the close checked. False when
    // nothing has been rendered yet or the file cannot be written: the reason goes to error,
    // or to the log without one.
    bool saveScreenshot(const std::string& path, std::string* error = nullptr);
    // The last rendered frame as RGBA8, rows top-down.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Whether every frame stays readable for the two above (the default). Without, a frame
    // drawn at a render scale below 1 goes straight into the window (unless the window is
    // multisampled): a screen-sized buffer and a copy of it fewer.
    void keepFrames(bool keep);

    // Shadow map size, multisampling and the particle share (engine.screen()) of a quality;
    // high is what the constructor's defaults give. A choice made while picking ends the
    // picking without its report.
    void setQuality(GraphicsQuality q) override;
    // Measures the next frames from low upwards (QualityPicker), switching as it goes, and
    // calls picked once with the choice.
    void pickQuality(std::function<void(GraphicsQuality)> picked);
    bool pickingQuality() const;
    // Wall time of the last render() up to the swap, in milliseconds; while picking it
    // waits for the GL to finish, so the time includes the drawing itself.
    float lastFrameMs() const;

    // GL_SAMPLES of the buffer the screen's cameras draw into (0: no multisampling), asked
    // of the GL itself; 0 before the first frame.
    int sceneSamples() const;
    // Depth bits of that buffer, asked of the GL the same way.
    int sceneDepthBits() const;
    int drawCallsLastFrame() const;
    int particlesLastFrame() const;

private:
    void applyQuality(GraphicsQuality q);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
