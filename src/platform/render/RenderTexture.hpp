#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace rs {

// A colour + depth target that a Camera draws into and a MeshRenderer can show (the ring's
// TV screen). It lives on a scene object so it goes with its scene. The GL renderer makes
// the GL objects on first use; under the null renderer it stays empty.
class RenderTexture : public Component {
public:
    RenderTexture() = default;
    RenderTexture(int w, int h) : width(w), height(h) {}
    ~RenderTexture() override;

    int width = 256;
    int height = 256;

    // Renderer side: the GL names (0 until first drawn) and the size they were made for.
    uint32_t glFramebuffer = 0, glColor = 0, glDepth = 0;
    int glWidth = 0, glHeight = 0;
    uint32_t glDepthFormat = 0;
    // Frame number of the last time a camera drew into it.
    int64_t renderedFrame = -1;
    void releaseGL();
};

}  // namespace rs
