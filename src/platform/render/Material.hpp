#pragma once
#include "platform/render/Color.hpp"

namespace rs {

class RenderTexture;

// How a mesh looks. Colours are linear; the renderer lights in linear space and writes
// gamma-encoded pixels.
struct Material {
    Color color = Color::white();
    // Shown multiplied by color (a camera's picture on a screen mesh).
    RenderTexture* texture = nullptr;
    // Unlit surfaces ignore the lights and the fog (screens, lamps, markers).
    bool unlit = false;
    // 0 = matte, 1 = glossy highlight from the key light.
    float glossiness = 0.25f;
    // Light the surface gives off by itself, added after lighting.
    Color emission = Color::black();
};

}  // namespace rs
