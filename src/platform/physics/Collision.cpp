/*
 * Answers for the other object, falling back to an empty tag and layer 0.
 */
#include "platform/physics/Collision.hpp"

#include "platform/core/GameObject.hpp"

namespace rs {

const std::string& Collision::tag() const {
    // Static, so the returned reference stays valid.
    static const std::string none;
    return gameObject ? gameObject->tag : none;
}

int Collision::layer() const {
    return gameObject ? gameObject->layer : 0;
}

}  // namespace rs
