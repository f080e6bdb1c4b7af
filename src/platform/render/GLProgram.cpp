/*
 * Compiles a vertex and a fragment shader, links them into one GL program and owns its name in
 * id_. An id_ of 0 means no program, as after release() or a failed link. A held program must be
 * released before build() runs again, because build() overwrites id_.
 */
#include "platform/render/GLProgram.hpp"

#include <vector>

namespace rs {

namespace {

GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte, so that an empty log still reads as an empty string below.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLProgram::~GLProgram() {
    release();
}

void GLProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GLProgram::build(const char* vertexSrc, const char* fragmentSrc, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSrc, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSrc, error);
    if (!fs) {
        // Nothing else holds the vertex shader yet, so this exit has to delete it.
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Detached, the shaders go at once with their compiled code (a megabyte or two each on
    // software GL); attached, a delete only marks them for the program's own end.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(id_);
        // Cleared so that release() and the destructor do not delete the same name again.
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace rs
