#pragma once
#include <string>
#include <string_view>

namespace rs {

// Layer names and the matrix of which layers collide. 32 layers; layer 0 is "Default".
//
// Names are project-wide: one table for the whole process, so game code may call
// Layers::nameToLayer("Ground") anywhere (also through an instance). A scene registers the
// names it uses with Layers::define; defining the same name at the same index again is fine.
//
// The collision matrix belongs to the PhysicsWorld and is reset (every pair collides) with
// each new world, that is at every scene load before the builder runs; the scene then sets
// it through engine.system<PhysicsWorld>()->layers().setCollision(a, b, false). Matrix
// changes and objects' layer changes take effect at the next physics step.
class Layers {
public:
    static constexpr int kCount = 32;
    Layers();
    // Registers a name at a given index (0..31); returns the index, or -1 if out of range.
    static int define(int index, std::string name);
    // Index of a name, or -1.
    static int nameToLayer(std::string_view name);
    // Name of a layer, or "" for an unnamed or invalid index.
    static const std::string& layerToName(int index);
    void setCollision(int a, int b, bool collide);
    bool collides(int a, int b) const;
    // Bit mask of the layers that collide with layer a.
    unsigned mask(int a) const;
    // Every pair collides again.
    void reset();
    // Grows with each matrix change (the world re-filters its pairs when it moves).
    unsigned version() const { return version_; }

private:
    unsigned mask_[kCount];
    unsigned version_ = 0;
};

}  // namespace rs
