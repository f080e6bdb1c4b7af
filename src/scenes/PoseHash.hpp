#pragma once
#include <cstdint>
#include <string>

#include "platform/core/FoundComponents.hpp"

namespace rs {

class Scene;
class Rigidbody;

// A running hash of every body's pose (position and rotation, bit for bit) frame after frame:
// two runs that give the same value moved every body the same way.
class PoseHash {
public:
    void add(const Scene& scene);
    uint64_t value() const { return hash_; }
    // Sixteen hex digits, as the event log writes it.
    std::string hex() const;

private:
    uint64_t hash_ = 1469598103934665603ull;
    FoundComponents<const Rigidbody> bodies_;
};

}  // namespace rs
