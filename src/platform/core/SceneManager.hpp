#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rs {

class Engine;
class Scene;

// What a builder throws to stop its scene's build (a link it must make is missing, say).
// The engine logs one error line with the scene's name and the message, removes what the
// builder made, and builds again the scene that was there before, so the current scene
// stays, as it does for an unknown name. Other exceptions are faults and pass through.
class SceneBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scenes registered by name and build index, each built by a function (what an editor's
// scene file would hold). Loads are deferred to the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Registers a scene; its build index is the order of registration.
    void add(std::string name, Builder builder);
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // Requests a load at the end of this frame. An unknown name or index is logged as an
    // error and the current scene stays; so does a scene whose builder throws
    // SceneBuildError (the current scene is built again).
    void load(const std::string& name);
    void load(int buildIndex);
    // Builds the scene at once (start-up and tests). Called from inside a frame (a callback,
    // a UI listener) it only requests the load, as load() does, so nothing that is running
    // has its objects pulled from under it. Returns false for an unknown name.
    bool loadNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    int activeBuildIndex() const;
    bool loadPending() const { return pending_.has_value(); }
    // Engine side: performs a pending load.
    void performPending();

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    Engine& engine_;
    std::vector<Entry> scenes_;
    std::string active_;
    std::optional<size_t> pending_;
};

}  // namespace rs
