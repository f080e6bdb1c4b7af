/*
 * Collects the names of null links, so that one exception can report them all.
 */
#include "scenes/SceneLinks.hpp"

#include "platform/core/SceneManager.hpp"

namespace rs {

SceneLinks& SceneLinks::need(std::string_view link, const void* target) {
    if (!target) missing_.push_back(std::string(link));
    return *this;
}

void SceneLinks::check() const {
    if (missing_.empty()) return;
    std::string message = missing_.size() == 1 ? "missing link " : "missing links ";
    // Two missing links read "missing links A.x, B.y"; no comma goes before the first.
    for (size_t i = 0; i < missing_.size(); ++i) message += (i ? ", " : "") + missing_[i];
    throw SceneBuildError(message);
}

}  // namespace rs
