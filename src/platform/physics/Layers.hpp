#pragma once
#include <string>
#include <string_view>

namespace rs {

// Layer names and the matrix of which layers collide. Layer 0 is "Default"; a scene
// registers its other names. 32 layers. Every pair collides until the scene says otherwise.
// Owned by the PhysicsWorld of the engine; reset with each new world.
class Layers {
public:
    static constexpr int kCount = 32;
    Layers();
    // Registers a name at a given index (0..31); returns the index.
    int define(int index, std::string name);
    // Index of a name, or -1.
    int nameToLayer(std::string_view name) const;
    const std::string& layerToName(int index) const;
    void setCollision(int a, int b, bool collide);
    bool collides(int a, int b) const;

private:
    std::string names_[kCount];
    unsigned mask_[kCount];
};

}  // namespace rs
