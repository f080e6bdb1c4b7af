#pragma once
#include <functional>

namespace rs {

class GameObject;
class Scene;

// A template object: a factory that builds the object (and its children) in a scene.
using Prefab = std::function<GameObject&(Scene&)>;

}  // namespace rs
