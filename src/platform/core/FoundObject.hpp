#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Scene.hpp"

namespace rs {

// Scene::find by one name, for a caller that asks every frame: the object found stays the
// answer while no object has been freed since and it is still active under that name, so
// the scene is walked again only when the object is missing or may be gone. (Another
// object of that name earlier in the scene that comes alive later is not noticed while the
// found one stands.) A miss stands until an object is made, freed, activated or moved to a
// new parent, or a component added or removed: the player-two body of a single-player
// fight is asked for every frame and never there. Renaming an object that is already in
// the scene is not noticed by a standing miss; name objects as they are built.
class FoundObject {
public:
    explicit FoundObject(std::string name) : name_(std::move(name)) {}

    GameObject* get(const Scene& scene) {
        if (scene_ == &scene) {
            if (found_) {
                if (freeCount_ == Scene::freeCount() && found_->activeInHierarchy() &&
                    found_->name == name_)
                    return found_;
            } else if (missed_ == GameObject::contentsEpoch()) {
                return nullptr;
            }
        }
        found_ = scene.find(name_);
        scene_ = &scene;
        freeCount_ = Scene::freeCount();
        missed_ = GameObject::contentsEpoch();
        return found_;
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    GameObject* found_ = nullptr;
    const Scene* scene_ = nullptr;
    uint64_t freeCount_ = 0;
    uint64_t missed_ = 0;  // the contents epoch of the last walk
};

}  // namespace rs
