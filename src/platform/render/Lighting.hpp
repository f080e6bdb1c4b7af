#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Color.hpp"

namespace rs {

// The scene's light set-up: one directional key light with a shadow map, a sky/ground
// ambient fill, distance fog and a screen vignette.
struct LightSettings {
    // Direction the key light travels (from the light into the scene).
    Vector3 direction = Vector3(-0.35f, -1.0f, 0.45f);
    Color keyColor = Color(1.0f, 0.95f, 0.88f);
    float keyIntensity = 1.1f;
    // Ambient fill: sky colour from above, ground colour from below.
    Color skyColor = Color(0.36f, 0.40f, 0.48f);
    Color groundColor = Color(0.16f, 0.14f, 0.13f);
    // 0 = no shadows, 1 = shadowed areas get only the ambient fill.
    float shadowStrength = 0.8f;
    // Half-size of the square (world units) the shadow map covers around the casters.
    float shadowRange = 30;
    bool fog = true;
    Color fogColor = Color(0.05f, 0.06f, 0.09f);
    float fogStart = 25;
    float fogEnd = 120;
    // Darkening of the screen's corners, 0..1.
    float vignette = 0.35f;
};

// Put on any scene object to set the scene's light. The renderer uses the first enabled
// Lighting it finds, or the LightSettings defaults when the scene has none.
class Lighting : public Component, public LightSettings {};

}  // namespace rs
