#pragma once
#include <GLES3/gl3.h>

#include <unordered_map>
#include <vector>

#include "platform/render/Draw2D.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/GLFlatProgram.hpp"

namespace rs {

// Draw2D on GL ES: quads batched per texture, flushed on a texture change and at end().
// Rectangles use a 1x1 white texture; font atlases are uploaded once per atlas.
class GLDraw2D : public Draw2D {
public:
    explicit GLDraw2D(const GLFlatProgram& flat);
    ~GLDraw2D() override;
    bool init(std::string& error);

    // Starts a pass over a target of the given pixel size (GL state for 2D is set here).
    void begin(int width, int height);
    void end();

    Vector2 screenSize() const override {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    void rect(float x, float y, float w, float h, const Color& c) override;
    void image(float x, float y, float w, float h, const Texture2DHandle& tex, const Color& tint,
               float u0, float v0, float u1, float v1) override;
    void text(const Font& font, std::string_view utf8, float x, float y, float pixelHeight,
              const Color& c) override;
    Texture2DHandle createTexture(const uint8_t* rgba, int width, int height) override;
    void destroyTexture(const Texture2DHandle& tex) override;
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Color& c, GLuint tex, bool coverage = false);
    void flush();
    void useProgram() const;
    GLuint atlasTexture(const Font& font, const Font::Atlas& atlas);

    const GLFlatProgram& flat_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint current_ = 0;
    // The current texture is a glyph atlas: one coverage byte a texel, white implied.
    bool coverage_ = false;
    std::vector<Vertex> verts_;
    struct AtlasTexture {
        GLuint id = 0;
        uint32_t revision = 0;
    };
    std::unordered_map<uint64_t, AtlasTexture> atlases_;
    std::vector<Font::Quad> glyphs_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

}  // namespace rs
