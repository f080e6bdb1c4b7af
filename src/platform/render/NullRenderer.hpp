#pragma once
#include "platform/render/Renderer.hpp"

namespace rs {

// The renderer of headless runs: draws nothing, costs nothing. Cameras, mesh renderers,
// particles and animations keep working, since they live in components, not here; the
// quality is kept, so the settings and the particle share behave as with a window. Only
// what the game never reads back may be left unposed for it (drawsFrames).
class NullRenderer : public Renderer {
public:
    using Renderer::Renderer;
    bool drawsFrames() const override { return false; }
};

}  // namespace rs
