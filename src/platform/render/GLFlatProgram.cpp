/*
 * Builds the unlit shader that several drawers share and sets its uniforms. The vertex shader
 * applies one matrix; the fragment shader multiplies texture and colour. build() has to succeed
 * first; after that, use() must precede setTransform() and setCoverage(), because GL writes
 * uniforms to the program in use.
 */
#include "platform/render/GLFlatProgram.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Color.hpp"

namespace rs {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPos, 1.0);
}
)";

// With uCoverage set, a texel of red 0.5 becomes white at alpha 0.5, so an opaque red vertex
// colour gives (1, 0, 0, 0.5).
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV);
    fragColor = (uCoverage ? vec4(1.0, 1.0, 1.0, t.r) : t) * vColor;
}
)";

}  // namespace

GLFlatProgram::~GLFlatProgram() {
    if (white_) glDeleteTextures(1, &white_);
}

bool GLFlatProgram::build(std::string& error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    uTransform_ = program_.uniform("uTransform");
    uCoverage_ = program_.uniform("uCoverage");
    program_.use();
    glUniform1i(program_.uniform("uTex"), 0);
    const uint8_t px[4] = {255, 255, 255, 255};
    white_ = makeTexture(px, 1, 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

GLuint GLFlatProgram::makeTexture(const uint8_t* rgba, int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter needs mipmaps, and without them the texture would be
    // incomplete; linear needs none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void GLFlatProgram::setTransform(const float* m) const {
    glUniformMatrix4fv(uTransform_, 1, GL_FALSE, m);
}

void GLFlatProgram::setCoverage(bool coverage) const {
    glUniform1i(uCoverage_, coverage ? 1 : 0);
}

void GLFlatProgram::setConstantColor(const Color& c) {
    // Alpha is a blend weight, not a light level, so it stays unencoded.
    glVertexAttrib4f(kColor, encode(c.r), encode(c.g), encode(c.b), c.a);
}

float GLFlatProgram::encode(float linear) {
    // Negative input is clamped first, since pow would give NaN; 0.5 encodes to about 0.73.
    return std::pow(std::max(linear, 0.0f), 1.0f / 2.2f);
}

}  // namespace rs
