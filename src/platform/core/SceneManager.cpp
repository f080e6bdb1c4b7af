/*
 * Turns scene requests, by name or by index, into one pending index and later builds that scene in
 * place of the current one. load() only records the request; performPending(), or loadNow()
 * outside a frame, hands the index to Engine::loadScene. That calls buildScene, which unloads the
 * old objects, runs the registered builder and wakes the result, with system hooks around these
 * steps. A later valid request replaces an earlier one that has not been performed yet.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace rs {

void SceneManager::add(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::has(const std::string& name) const {
    for (auto& e : scenes_)
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (auto& e : scenes_) out.push_back(e.name);
    return out;
}

int SceneManager::activeBuildIndex() const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == active_) return static_cast<int>(i);
    return -1;
}

void SceneManager::load(const std::string& name) {
    // When names repeat, the first registered scene wins; a later one can be reached only through
    // its build index.
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            pending_ = i;
            return;
        }
    Log::error("Scene '" + name + "' couldn't be loaded: it is not registered");
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: there is no such scene");
        return;
    }
    pending_ = static_cast<size_t>(buildIndex);
}

bool SceneManager::loadNow(const std::string& name) {
    load(name);
    if (!pending_) return false;
    if (!engine_.inFrame()) performPending();
    return true;
}

void SceneManager::performPending() {
    if (!pending_) return;
    size_t index = *pending_;
    // Cleared before the build, so a load() called by the builder stays pending for the next call
    // instead of being wiped.
    pending_.reset();
    engine_.loadScene(index);
}

void Engine::loadScene(size_t index) {
    // A copy, because buildScene overwrites active_ before the builder runs.
    const std::string previous = scenes_.active_;
    if (buildScene(index)) return;
    // The builder gave up: the scene that was there is built again.
    for (size_t i = 0; i < scenes_.scenes_.size(); ++i)
        if (i != index && scenes_.scenes_[i].name == previous && buildScene(i)) return;
    // No scene could be built, so none is named as active.
    scenes_.active_.clear();
}

bool Engine::buildScene(size_t index) {
    auto& entry = scenes_.scenes_[index];
    forEachSystem([](System& s) { s.beforeSceneUnload(); });
    scene_.unloadNonPersistent();
    forEachSystem([](System& s) { s.afterSceneUnload(); });
    scenes_.active_ = entry.name;
    scene_.setBuilding(true);
    try {
        entry.builder(scene_);
    } catch (const SceneBuildError& e) {
        scene_.setBuilding(false);
        Log::error("Scene '" + entry.name + "' couldn't be built: " + e.what());
        scene_.unloadNonPersistent();
        return false;
    }
    scene_.setBuilding(false);
    scene_.awakeAll();
    forEachSystem([](System& s) { s.afterSceneLoad(); });
    return true;
}

}  // namespace rs
