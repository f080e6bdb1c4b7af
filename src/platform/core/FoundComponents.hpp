#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

// Scene::findObjectsOfType for a caller that asks every frame: the list found stays the
// answer, in the same order, until something changes what a search can find (an object
// made, freed, activated, deactivated or moved, a component added or removed: the
// contents epoch grows) or another scene is asked. The pose hash walks every body of the
// fight each frame, and searching 700 components by dynamic_cast was a tenth of a headless
// match.
template <class T>
class FoundComponents {
public:
    const std::vector<T*>& get(const Scene& scene) {
        if (scene_ != &scene || epoch_ != GameObject::contentsEpoch()) {
            found_ = scene.findObjectsOfType<T>();
            scene_ = &scene;
            epoch_ = GameObject::contentsEpoch();
        }
        return found_;
    }

private:
    std::vector<T*> found_;
    const Scene* scene_ = nullptr;
    uint64_t epoch_ = 0;
};

}  // namespace rs
