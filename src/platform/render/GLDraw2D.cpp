/*
 * Turns 2D rectangles, images and text into textured triangles in pixel coordinates and draws them
 * in batches. Between begin() and end(), rect(), image() and text() feed quad(), which queues
 * vertices in verts_ for one pair of current_ and coverage_; a change of either makes flush()
 * upload and draw the queue. Text also passes through atlasTexture(), which keeps one GL texture
 * per atlas key. init() must come before any drawing, with the GL context current.
 */
#include "platform/render/GLDraw2D.hpp"

namespace rs {

// Textures from createTexture() are not deleted here; whoever holds the handle passes it to
// destroyTexture().
GLDraw2D::~GLDraw2D() {
    for (auto& [k, t] : atlases_) glDeleteTextures(1, &t.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

GLDraw2D::GLDraw2D(const GLFlatProgram& flat) : flat_(flat) {}

bool GLDraw2D::init(std::string&) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // A 2D position: the program's third coordinate reads 0.
    setFloatAttributes(
        stride,
        {{GLFlatProgram::kPosition, 2}, {GLFlatProgram::kUV, 2}, {GLFlatProgram::kColor, 4}});
    glBindVertexArray(0);
    return true;
}

void GLDraw2D::begin(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    drawCalls_ = 0;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    useProgram();
    glActiveTexture(GL_TEXTURE0);
    current_ = 0;
    verts_.clear();
}

void GLDraw2D::end() {
    flush();
    // A later depth clear obeys this mask and would do nothing if it stayed off.
    glDepthMask(GL_TRUE);
}

void GLDraw2D::useProgram() const {
    flat_.use();
    // Pixels, y down, to the GL's -1..1, y up.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Column-major, with the translation in the last four. At width 800, x = 0 maps to -1 and x =
    // 800 to 2 - 1 = 1; y = 0 maps to 1 and y = height to -1.
    const float m[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    flat_.setTransform(m);
}

void GLDraw2D::flush() {
    if (verts_.empty()) return;
    useProgram();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)),
                 verts_.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, current_ ? current_ : flat_.white());
    flat_.setCoverage(coverage_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    verts_.clear();
}

void GLDraw2D::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    const Color& c, GLuint tex, bool coverage) {
    // flush() draws with current_ and coverage_, so it runs before they change. On an empty queue,
    // as at the first quad after begin(), it does nothing.
    if (tex != current_ || coverage != coverage_) {
        flush();
        current_ = tex;
        coverage_ = coverage;
    }
    Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a};
    Vertex b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    Vertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
    Vertex e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    verts_.insert(verts_.end(), {a, b, d, a, d, e});
}

void GLDraw2D::rect(float x, float y, float w, float h, const Color& c) {
    if (c.a <= 0) return;
    quad(x, y, x + w, y + h, 0, 0, 1, 1, c, flat_.white());
}

void GLDraw2D::image(float x, float y, float w, float h, const Texture2DHandle& tex,
                     const Color& tint, float u0, float v0, float u1, float v1) {
    quad(x, y, x + w, y + h, u0, v0, u1, v1, tint, tex.id ? tex.id : flat_.white());
}

GLuint GLDraw2D::atlasTexture(const Font& font, const Font::Atlas& atlas) {
    auto it = atlases_.find(atlas.key);
    if (it != atlases_.end() && it->second.revision == atlas.revision) return it->second.id;
    GLuint t = 0;
    if (it != atlases_.end()) {
        // Grown by new glyphs: what is queued was laid out on the old picture and draws first.
        t = it->second.id;
        if (current_ == t) flush();
        glBindTexture(GL_TEXTURE_2D, t);
    } else {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Coverage only, a quarter of RGBA; the shader reads it as white with that alpha, so text
    // takes the tint like any image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole picture is uploaded again, even for one new glyph. With the alignment of 1, a row
    // of 5 texels takes 5 bytes, where the default of 4 would read 8.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels(atlas).data());
    atlases_[atlas.key] = {t, atlas.revision};
    font.releasePixels(atlas);
    return t;
}

void GLDraw2D::text(const Font& font, std::string_view utf8, float x, float y, float pixelHeight,
                    const Color& c) {
    if (utf8.empty() || pixelHeight <= 0 || c.a <= 0) return;
    glyphs_.clear();
    const Font::Atlas* atlas = nullptr;
    // Layout comes before the texture look-up, since new glyphs can change the atlas revision that
    // atlasTexture() compares.
    font.layout(utf8, x, y, pixelHeight, glyphs_, atlas);
    GLuint tex = atlasTexture(font, *atlas);
    for (const auto& q : glyphs_)
        quad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, c, tex, true);
}

Texture2DHandle GLDraw2D::createTexture(const uint8_t* rgba, int width, int height) {
    Texture2DHandle h;
    // Bad input gives a handle with id 0, which image() draws as a plain tinted rectangle and
    // destroyTexture() ignores.
    if (!rgba || width <= 0 || height <= 0) return h;
    h.id = GLFlatProgram::makeTexture(rgba, width, height);
    h.width = width;
    h.height = height;
    return h;
}

void GLDraw2D::destroyTexture(const Texture2DHandle& tex) {
    if (!tex.id) return;
    // Queued quads still use this texture, so they are drawn before it goes.
    if (tex.id == current_) flush();
    GLuint id = tex.id;
    glDeleteTextures(1, &id);
}

}  // namespace rs
