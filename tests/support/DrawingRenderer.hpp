#pragma once
#include "platform/core/Engine.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/render/Renderer.hpp"

namespace rs::test {

// A renderer that draws frames (a window's, as the game sees it) or one that draws none
// (headless): what is only ever seen may be left unposed under the second.
inline Renderer& addRenderer(Engine& engine, bool drawsFrames) {
    if (drawsFrames) return engine.addSystem<Renderer>();
    return engine.addSystem<NullRenderer>();
}

}  // namespace rs::test
