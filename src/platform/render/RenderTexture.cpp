#include "platform/render/RenderTexture.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace rs {

RenderTexture::~RenderTexture() {
    releaseGL();
}

void RenderTexture::releaseGL() {
    // The context may already be gone when a scene outlives its renderer.
    if (glFramebuffer && SDL_GL_GetCurrentContext()) {
        glDeleteFramebuffers(1, &glFramebuffer);
        glDeleteTextures(1, &glColor);
        glDeleteRenderbuffers(1, &glDepth);
    }
    glFramebuffer = glColor = glDepth = 0;
    glWidth = glHeight = 0;
}

}  // namespace rs
