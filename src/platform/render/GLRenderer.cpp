#include "platform/render/GLRenderer.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GLDraw2D.hpp"
#include "platform/render/GLParticles.hpp"
#include "platform/render/GLScene.hpp"
#include "platform/render/RenderTexture.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rs {

namespace {

float encode(float c) {
    return std::pow(std::max(c, 0.0f), 1.0f / 2.2f);
}

// A radial darkening of the corners, drawn over the 3D frame.
std::vector<uint8_t> vignettePixels(int n) {
    std::vector<uint8_t> px(static_cast<size_t>(n * n * 4), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float r = std::sqrt(fx * fx + fy * fy) / std::sqrt(2.0f);
            float a = std::clamp((r - 0.45f) / 0.55f, 0.0f, 1.0f);
            px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(a * a * 255);
        }
    return px;
}

}  // namespace

struct GLRenderer::Impl {
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
    bool ok = false, vsync = false;
    int samples = 0, maxSamples = 0;
    std::unique_ptr<QualityPicker> picker;
    std::function<void(GraphicsQuality)> picked;
    float frameMs = 0;
    Uint64 lastStart = 0;  // the previous frame's, for the picker in a browser
    // Fences signalled when the frames given are drawn, oldest first (see render()); at most
    // maxInFlight of them.
    std::deque<GLsync> inFlight;
    size_t maxInFlight = 2;
    void waitForFramesInFlight();
    std::unique_ptr<GLFlatProgram> flat;  // shared by the three below, so made before them
    std::unique_ptr<GLScene> scene;
    std::unique_ptr<GLParticles> particles;
    std::unique_ptr<GLDraw2D> draw2d;
    Texture2DHandle vignette;
    // The screen's frame: multisampled buffers (when samples > 1) resolved into frame*. At
    // a render scale below 1 the 3D goes into the smaller scene* buffers (multisampled in
    // sceneMs* when samples > 1) and is scaled up into frame*, where the UI then goes.
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint sceneMsFbo = 0, sceneMsColor = 0, sceneMsDepth = 0;
#ifdef __EMSCRIPTEN__
    // Chromium's WebGL (ANGLE) drops a clear that nothing but a blit follows: a scaled frame
    // with no 3D in it (the intro) came out black. A pixel of it read into this pack buffer
    // makes the clear happen, and waits for nothing.
    GLuint clearReadBuffer = 0;
    void applyClear(GLuint fbo);
#endif
    float renderScale = 1;
    GLenum depthFormat = GL_DEPTH_COMPONENT24;
    // Frames stay readable after the swap (screenshots); without it a scaled frame goes
    // straight to the window.
    bool keep = true, directAllowed = true;
    int width = 0, height = 0, sceneWidth = 0, sceneHeight = 0;
    bool rendered = false;
    int drawCalls = 0, particleCount = 0;

    explicit Impl(Engine& e) : engine(e) {}
    bool init(int requestedSamples);
    void releaseTargets();
    void resize(int w, int h);
    void ensureTarget(RenderTexture& rt);
    void drawCamera(Camera& cam);
    void drawOverlays(bool vignetteOn);
    bool scaled() const {
        return sceneFbo != 0;
    }
    // Where the screen's cameras draw, and where the UI goes over them.
    GLuint screenFbo() const {
        if (scaled()) return sceneMsFbo ? sceneMsFbo : sceneFbo;
        return msFbo ? msFbo : frameFbo;
    }
    bool direct() const {
        return scaled() && !frameFbo;
    }
    GLuint overlayFbo() const {
        if (direct()) return 0;
        return msFbo ? msFbo : frameFbo;
    }
    // What the GL says of the buffer the 3D was last drawn into (0 before the first frame).
    template <class Query>
    int askScreenBuffer(Query&& query) {
        if (!ok || !rendered) return 0;
        if (SDL_GL_GetCurrentContext() != context) SDL_GL_MakeCurrent(window, context);
        GLint v = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo());
        query(v);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return static_cast<int>(v);
    }
};

void GLRenderer::prepareWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames are drawn into our own buffers and only their colour is copied to the window,
    // so the window needs no depth buffer of its own (3.5 MB at 1280x720).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

GLRenderer::GLRenderer(Engine& engine, SDL_Window* window, int samples)
    : Renderer(engine), impl_(std::make_unique<Impl>(engine)) {
    impl_->window = window;
    impl_->ok = impl_->init(samples);
    if (!impl_->ok) Log::error("renderer: " + impl_->error);
}

GLRenderer::~GLRenderer() {
    auto& im = *impl_;
    if (im.context) {
        SDL_GL_MakeCurrent(im.window, im.context);
        if (im.draw2d) im.draw2d->destroyTexture(im.vignette);
        for (GLsync f : im.inFlight) glDeleteSync(f);
#ifdef __EMSCRIPTEN__
        if (im.clearReadBuffer) glDeleteBuffers(1, &im.clearReadBuffer);
#endif
        im.scene.reset();
        im.particles.reset();
        im.draw2d.reset();
        im.flat.reset();
        im.releaseTargets();
        SDL_GL_MakeCurrent(im.window, nullptr);
        SDL_GL_DeleteContext(im.context);
    }
}

bool GLRenderer::Impl::init(int requestedSamples) {
    if (!window) {
        error = "no window";
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    GLint maxS = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxS);
    maxSamples = static_cast<int>(maxS);
    // A multisampled window (a browser canvas with antialiasing) takes no scaled blit, so
    // frames then always go through our own buffer.
    GLint windowSamples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    directAllowed = windowSamples == 0;
    samples = requestedSamples > 1 ? std::min(requestedSamples, maxSamples) : 0;
    // Built first: it shows at once whether the GL takes our shaders at all.
    flat = std::make_unique<GLFlatProgram>();
    if (!flat->build(error)) return false;
    scene = std::make_unique<GLScene>(*flat);
    particles = std::make_unique<GLParticles>(*flat);
    draw2d = std::make_unique<GLDraw2D>(*flat);
    if (!scene->init(error) || !particles->init(error) || !draw2d->init(error)) return false;
    auto px = vignettePixels(128);
    vignette = draw2d->createTexture(px.data(), 128, 128);
    return true;
}

void GLRenderer::Impl::releaseTargets() {
    GLuint fbos[] = {msFbo, frameFbo, sceneFbo, sceneMsFbo};
    GLuint rbs[] = {msColor,    msDepth,    frameColor,   frameDepth,
                    sceneColor, sceneDepth, sceneMsColor, sceneMsDepth};
    glDeleteFramebuffers(4, fbos);
    glDeleteRenderbuffers(8, rbs);
    msFbo = msColor = msDepth = frameFbo = frameColor = frameDepth = 0;
    sceneFbo = sceneColor = sceneDepth = sceneMsFbo = sceneMsColor = sceneMsDepth = 0;
    width = height = sceneWidth = sceneHeight = 0;
    rendered = false;
}

void GLRenderer::Impl::resize(int w, int h) {
    releaseTargets();
    width = w, height = h;
    bool scale = renderScale < 0.999f;
    sceneWidth =
        scale ? std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale))) : w;
    sceneHeight =
        scale ? std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale))) : h;
    auto storage = [&](GLuint& rb, int s, GLenum format, int bw, int bh) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (s > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, bw, bh);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, bw, bh);
    };
    auto attach = [](GLuint& fbo, GLuint color, GLuint depth) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (depth)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    auto multisampled = [&](GLuint& fbo, GLuint& color, GLuint& depth, int bw, int bh) {
        storage(color, samples, GL_RGBA8, bw, bh);
        storage(depth, samples, depthFormat, bw, bh);
        bool complete = attach(fbo, color, depth);
        GLint got = 0;
        if (complete) glGetIntegerv(GL_SAMPLES, &got);
        // A GL that gives more samples than asked (llvmpipe makes 2 into 4) would charge
        // this quality what the next one costs, in time and memory: it goes without.
        if (!complete || got > samples) {
            if (!complete) Log::warn("renderer: multisampling unavailable, drawing without it");
            GLuint rbs[] = {color, depth};
            glDeleteRenderbuffers(2, rbs);
            glDeleteFramebuffers(1, &fbo);
            fbo = color = depth = 0;
        }
    };
    // Scaled, the frame takes only the picture and the UI, neither of which needs depth;
    // and unless it is to be kept, the window's own buffer takes them instead.
    if (!scale || keep || !directAllowed) {
        storage(frameColor, 0, GL_RGBA8, w, h);
        if (!scale) storage(frameDepth, 0, depthFormat, w, h);
        if (!attach(frameFbo, frameColor, frameDepth))
            Log::error("renderer: frame buffer incomplete");
    }
    if (scale) {
        storage(sceneColor, 0, GL_RGBA8, sceneWidth, sceneHeight);
        storage(sceneDepth, 0, depthFormat, sceneWidth, sceneHeight);
        if (!attach(sceneFbo, sceneColor, sceneDepth))
            Log::error("renderer: scene buffer incomplete");
        if (samples > 1)
            multisampled(sceneMsFbo, sceneMsColor, sceneMsDepth, sceneWidth, sceneHeight);
    } else if (samples > 1) {
        multisampled(msFbo, msColor, msDepth, w, h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::Impl::ensureTarget(RenderTexture& rt) {
    auto scaledSide = [this](int n) {
        return std::max(
            1, static_cast<int>(std::lround(static_cast<float>(std::max(n, 1)) * renderScale)));
    };
    int w = scaledSide(rt.width), h = scaledSide(rt.height);
    if (rt.glFramebuffer && rt.glWidth == w && rt.glHeight == h && rt.glDepthFormat == depthFormat)
        return;
    rt.releaseGL();
    glGenTextures(1, &rt.glColor);
    glBindTexture(GL_TEXTURE_2D, rt.glColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &rt.glDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, rt.glDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
    glGenFramebuffers(1, &rt.glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.glColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.glDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("renderer: render texture framebuffer incomplete");
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rt.glWidth = w, rt.glHeight = h;
    rt.glDepthFormat = depthFormat;
}

void GLRenderer::Impl::drawCamera(Camera& cam) {
    int tw = sceneWidth, th = sceneHeight;
    if (RenderTexture* rt = cam.targetTexture) {
        ensureTarget(*rt);
        glBindFramebuffer(GL_FRAMEBUFFER, rt->glFramebuffer);
        tw = rt->glWidth, th = rt->glHeight;
        rt->renderedFrame = engine.time().frameCount;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo());
    }
    const ViewportRect& v = cam.viewport;
    int vx = static_cast<int>(std::lround(v.x * static_cast<float>(tw)));
    int vw = static_cast<int>(std::lround(v.width * static_cast<float>(tw)));
    int vh = static_cast<int>(std::lround(v.height * static_cast<float>(th)));
    int vy = th - static_cast<int>(std::lround(v.y * static_cast<float>(th))) - vh;
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    if (cam.clearColorBuffer) {
        const Color& c = cam.clearColor;
        glClearColor(encode(c.r), encode(c.g), encode(c.b), c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    Matrix4 viewProj = cam.projectionMatrix(aspect) * cam.viewMatrix();
    scene->drawMeshes(cam, viewProj, cam.targetTexture);
    particles->draw(cam, viewProj);
}

void GLRenderer::Impl::drawOverlays(bool vignetteOn) {
    glBindFramebuffer(GL_FRAMEBUFFER, overlayFbo());
    glViewport(0, 0, width, height);
    draw2d->begin(width, height);
    float strength = scene->lighting().vignette;
    if (vignetteOn && strength > 0)
        static_cast<Draw2D&>(*draw2d).image(0, 0, static_cast<float>(width),
                                            static_cast<float>(height), vignette,
                                            Color(0, 0, 0, std::min(strength, 1.0f)));
    std::vector<OverlayDrawer*> drawers;
    for (auto* d : engine.scene().findObjectsOfType<OverlayDrawer>())
        if (d->enabled()) drawers.push_back(d);
    std::stable_sort(drawers.begin(), drawers.end(), [](OverlayDrawer* a, OverlayDrawer* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (auto* d : drawers) d->drawOverlay(*draw2d);
    draw2d->end();
    drawCalls += draw2d->drawCalls();
}

#ifdef __EMSCRIPTEN__
void GLRenderer::Impl::applyClear(GLuint fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    if (!clearReadBuffer) {
        glGenBuffers(1, &clearReadBuffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, clearReadBuffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, 4, nullptr, GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, clearReadBuffer);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}
#endif

void GLRenderer::Impl::waitForFramesInFlight() {
    while (!inFlight.empty() && inFlight.size() >= maxInFlight) {
        // A second at most: a GL that never signals must not freeze the game.
        glClientWaitSync(inFlight.front(), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(inFlight.front());
        inFlight.pop_front();
    }
}

void GLRenderer::render() {
    auto& im = *impl_;
    if (!im.ok) return;
    if (SDL_GL_GetCurrentContext() != im.context) SDL_GL_MakeCurrent(im.window, im.context);
    // A bound on the frames given and not yet drawn. Nothing else holds software GL back (an
    // offscreen or unsynchronised swap returns at once): while its drawing falls behind, it
    // queues frame after frame, each keeping every triangle it was given, megabytes a frame,
    // and the picture lags the game. Low allows one (two megabytes less), the others two, so
    // that one frame is drawn while the next is given (with one, medium and high ran an
    // eighth slower on three cores). The wait comes before this frame's timing.
    im.waitForFramesInFlight();
    const Uint64 start = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(im.window, &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised
    if (w != im.width || h != im.height) im.resize(w, h);
    Screen& screen = engine().screen();
    if (screen.width != w || screen.height != h) {
        screen.setSize(w, h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(im.window, &ww, &wh);
        screen.dpi = ww > 0 ? 96.0f * static_cast<float>(w) / static_cast<float>(ww) : 96.0f;
    }

    Scene& sc = engine().scene();
    im.scene->gather(sc, engine().system<DrawInterpolation>());
    im.particles->gather(sc);
    im.scene->shadowPass();
    std::vector<Camera*> cams;
    for (auto* c : sc.findObjectsOfType<Camera>())
        if (c->enabled()) cams.push_back(c);
    // Render targets first, so the screen's cameras see this frame's pictures.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        if (at != bt) return at;
        return a->depth < b->depth;
    });
    bool screenDrawn = false;
    glBindFramebuffer(GL_FRAMEBUFFER, im.screenFbo());
    glViewport(0, 0, im.sceneWidth, im.sceneHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (auto* c : cams) {
        im.drawCamera(*c);
        screenDrawn = screenDrawn || !c->targetTexture;
    }
    im.drawCalls = im.scene->drawCalls();
    im.particleCount = im.particles->particleCount();
    if (im.scaled()) {
#ifdef __EMSCRIPTEN__
        im.applyClear(im.screenFbo());
#endif
        int sw = im.sceneWidth, sh = im.sceneHeight;
        if (im.sceneMsFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, im.sceneMsFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, im.sceneFbo);
            glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, im.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, im.direct() ? 0 : im.frameFbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    im.drawOverlays(screenDrawn);

    if (!im.direct()) {
        if (im.msFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, im.msFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, im.frameFbo);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, im.frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    im.rendered = !im.direct();
    // The swap may wait for the display; what counts is the drawing before it.
    if (im.picker) glFinish();
    im.frameMs = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - start) *
                                    1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()));
    SDL_GL_SwapWindow(im.window);
#ifndef __EMSCRIPTEN__
    // The browser paces frames itself, and WebGL waits on no fence.
    if (GLsync f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) im.inFlight.push_back(f);
#endif
    if (im.picker) {
#ifdef __EMSCRIPTEN__
        // WebGL's finish returns before the browser's GPU process has drawn, so the drawing
        // shows only in the time from one frame to the next (never under the display's).
        float judged = im.lastStart
                           ? static_cast<float>(static_cast<double>(start - im.lastStart) * 1000.0 /
                                                static_cast<double>(SDL_GetPerformanceFrequency()))
                           : -1.0f;
        im.lastStart = start;
#else
        float judged = im.frameMs;
#endif
        bool done = im.picker->feed(judged);
        if (im.picker->quality() != quality()) applyQuality(im.picker->quality());
        if (done) {
            auto cb = std::move(im.picked);
            GraphicsQuality q = im.picker->quality();
            im.picker.reset();
            if (cb) cb(q);
        }
    }
}

void GLRenderer::keepFrames(bool keep) {
    auto& im = *impl_;
    if (keep == im.keep) return;
    im.keep = keep;
    if (im.ok) {
        if (SDL_GL_GetCurrentContext() != im.context) SDL_GL_MakeCurrent(im.window, im.context);
        im.releaseTargets();
    }
}

void GLRenderer::setQuality(GraphicsQuality q) {
    impl_->picker.reset();
    impl_->picked = nullptr;
    applyQuality(q);
}

void GLRenderer::applyQuality(GraphicsQuality q) {
    auto& im = *impl_;
    Renderer::setQuality(q);
    QualityLevel l = qualityLevel(q);
    if (!im.ok) return;
    if (SDL_GL_GetCurrentContext() != im.context) SDL_GL_MakeCurrent(im.window, im.context);
    int s = l.samples > 1 ? std::min(l.samples, im.maxSamples) : 0;
    GLenum depth = l.shallowDepth ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    // The screen's buffers are made again at the next frame (render textures too, at their
    // next draw).
    if (s != im.samples || l.renderScale != im.renderScale || depth != im.depthFormat) {
        im.samples = s;
        im.renderScale = l.renderScale;
        im.depthFormat = depth;
        im.releaseTargets();
    }
    im.scene->setShadowMapSize(l.shadowMapSize);
    im.scene->setSimpleLighting(l.simpleLighting);
    im.scene->setCoarseMeshes(l.coarseMeshes);
    im.maxInFlight = static_cast<size_t>(std::max(l.framesInFlight, 1));
}

void GLRenderer::pickQuality(std::function<void(GraphicsQuality)> picked) {
    auto& im = *impl_;
#ifdef __EMSCRIPTEN__
    im.picker = std::make_unique<QualityPicker>(QualityPicker::kBrowserBudgetMs);
#else
    im.picker = std::make_unique<QualityPicker>();
#endif
    im.picked = std::move(picked);
    applyQuality(im.picker->quality());
}

bool GLRenderer::pickingQuality() const {
    return impl_->picker != nullptr;
}

float GLRenderer::lastFrameMs() const {
    return impl_->frameMs;
}

bool GLRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    auto& im = *impl_;
    if (!im.ok || !im.rendered) return false;
    if (SDL_GL_GetCurrentContext() != im.context) SDL_GL_MakeCurrent(im.window, im.context);
    width = im.width, height = im.height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, im.frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images top-down.
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(
            raw.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)),
            row, rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool GLRenderer::saveScreenshot(const std::string& path, std::string* error) {
    std::string why;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        why = impl_->keep ? "no frame has been rendered" : "frames are not kept";
    } else {
        // Encoded in memory and written by us: stb's own file writer checks neither its
        // writes nor the close, so a full disk would pass as success.
        std::string png;
        auto append = [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
        };
        if (!stbi_write_png_to_func(append, &png, w, h, 4, px.data(), w * 4))
            why = "the image could not be encoded";
        // Through a temp file and a rename: a full disk leaves the old picture whole and no
        // new file half written.
        else if (files::writeAtomically(path, png, why, files::defaultNewFileMode()))
            return true;
    }
    if (error)
        *error = why;
    else
        Log::error("screenshot: cannot write '" + path + "': " + why);
    return false;
}

bool GLRenderer::ok() const {
    return impl_->ok;
}
const std::string& GLRenderer::error() const {
    return impl_->error;
}
bool GLRenderer::vsyncEnabled() const {
    return impl_->vsync;
}
int GLRenderer::sceneSamples() const {
    return impl_->askScreenBuffer([](GLint& s) { glGetIntegerv(GL_SAMPLES, &s); });
}

int GLRenderer::sceneDepthBits() const {
    return impl_->askScreenBuffer([](GLint& bits) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    });
}

int GLRenderer::drawCallsLastFrame() const {
    return impl_->drawCalls;
}
int GLRenderer::particlesLastFrame() const {
    return impl_->particleCount;
}

}  // namespace rs
