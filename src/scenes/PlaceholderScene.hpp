#pragma once
#include <string>

namespace rs {

class Scene;

// A stand-in for a scene that is not built yet: a camera over a lit floor, so the scene
// flow can be run and looked at end to end.
void buildPlaceholderScene(Scene& scene, const std::string& title);

}  // namespace rs
