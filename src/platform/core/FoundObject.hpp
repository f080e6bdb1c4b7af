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
// found one stands.)
class FoundObject {
public:
    explicit FoundObject(std::string name) : name_(std::move(name)) {}

    GameObject* get(const Scene& scene) {
        if (found_ && scene_ == &scene && freeCount_ == Scene::freeCount() &&
            found_->activeInHierarchy() && found_->name == name_)
            return found_;
        found_ = scene.find(name_);
        scene_ = &scene;
        freeCount_ = Scene::freeCount();
        return found_;
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    GameObject* found_ = nullptr;
    const Scene* scene_ = nullptr;
    uint64_t freeCount_ = 0;
};

}  // namespace rs
