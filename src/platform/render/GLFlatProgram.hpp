#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

#include "platform/render/GLProgram.hpp"

namespace rs {

struct Color;

// The one program of everything drawn without lighting: the UI's quads and text, particles
// and unlit meshes. Each linked program costs software GL about a megabyte, so they share
// this one. A vertex is a position under one matrix, a texture coordinate and a colour
// already gamma-encoded; a pixel is the texture times the colour (a glyph atlas gives only
// coverage, white implied). The texture is sampled from unit 0.
class GLFlatProgram {
public:
    // Attribute locations: those of a mesh's position and texture coordinate, so a mesh's
    // vertex array draws here as it is; a mesh's colour comes as the attribute's constant.
    static constexpr GLuint kPosition = 0, kUV = 2, kColor = 3;

    GLFlatProgram() = default;
    ~GLFlatProgram();
    GLFlatProgram(const GLFlatProgram&) = delete;
    GLFlatProgram& operator=(const GLFlatProgram&) = delete;

    bool build(std::string& error);
    // Binds the program; the transform and coverage are set by the next calls.
    void use() const { program_.use(); }
    void setTransform(const float* columnMajor4x4) const;
    void setCoverage(bool coverage) const;
    // One colour for every vertex of a vertex array that has no colour array (a mesh's).
    static void setConstantColor(const Color& linear);
    // A 1x1 white texture for what has none.
    GLuint white() const { return white_; }
    // An RGBA texture (rows top down as given, no padding) sampled as every texture drawn
    // here is: linear, clamped. Software GL compiles a pixel shader for each way of sampling
    // it meets, a few hundred kilobytes each.
    static GLuint makeTexture(const uint8_t* rgba, int width, int height);

    // Gamma encoding of a linear colour channel, as the lit shader writes its pixels.
    static float encode(float linear);

private:
    GLProgram program_;
    GLint uTransform_ = -1, uCoverage_ = -1;
    GLuint white_ = 0;
};

}  // namespace rs
