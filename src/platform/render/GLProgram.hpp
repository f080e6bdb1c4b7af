#pragma once
#include <GLES3/gl3.h>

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
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace rs
