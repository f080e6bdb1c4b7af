#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace rs {

// A linked GL program with cached uniform look-ups by name.
class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; on failure returns false with the GL log in error.
    bool build(const char* vertexSrc, const char* fragmentSrc, std::string& error);
    // Deletes the program (and the driver's compiled code with it); build() may follow.
    void release();
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

// Declares tightly packed float vertex attributes 0, 1, 2, ... of the bound vertex array
// and buffer, with the given component counts, in the order they sit in the vertex.
inline void setFloatAttributes(GLsizei stride, std::initializer_list<GLint> sizes) {
    GLuint index = 0;
    uintptr_t offset = 0;
    for (GLint n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += static_cast<uintptr_t>(n) * sizeof(float);
        ++index;
    }
}

// The same at the given attribute locations: {location, component count} each.
struct FloatAttribute {
    GLuint location;
    GLint size;
};
inline void setFloatAttributes(GLsizei stride, std::initializer_list<FloatAttribute> attributes) {
    uintptr_t offset = 0;
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += static_cast<uintptr_t>(a.size) * sizeof(float);
    }
}

}  // namespace rs
