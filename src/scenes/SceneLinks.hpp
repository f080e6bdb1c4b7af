#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// The links a scene builder must make, each named once and checked when the scene stands.
// A builder lists them with need() after it has made them, then calls check(): a missing
// one stops the build (SceneBuildError), and the engine logs one error line naming the
// scene, the component and the link, and keeps the scene that was there. The components
// then use those links without a guard of their own.
class SceneLinks {
public:
    // Names a link that must not be null, as "Component.field".
    SceneLinks& need(std::string_view link, const void* target);
    // The links found missing so far, as "Component.link".
    const std::vector<std::string>& missing() const { return missing_; }
    // Throws SceneBuildError naming every missing link in one message.
    void check() const;

private:
    std::vector<std::string> missing_;
};

}  // namespace rs
