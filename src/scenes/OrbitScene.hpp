#pragma once

namespace rs {

class Scene;

// The fighters' ring with its decor, where the main camera orbits the Red fighter under the
// mouse (OrbitCamera on "OrbitCamera"); the keys drive both fighters.
void buildOrbitScene(Scene& scene);

}  // namespace rs
