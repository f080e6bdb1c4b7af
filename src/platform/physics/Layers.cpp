/*
 * Keeps one process-wide table of layer names, and in each instance a 32-bit collision mask per
 * layer whose bits are written in mirrored pairs, so collides(a, b) equals collides(b, a).
 */
#include "platform/physics/Layers.hpp"

namespace rs {

namespace {
std::string* names() {
    static std::string table[Layers::kCount] = {"Default"};
    return table;
}
bool valid(int i) {
    return i >= 0 && i < Layers::kCount;
}
}  // namespace

Layers::Layers() {
    reset();
}

int Layers::define(int index, std::string name) {
    if (!valid(index)) return -1;
    names()[index] = std::move(name);
    return index;
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int index) {
    static const std::string none;
    return valid(index) ? names()[index] : none;
}

void Layers::setCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    if (collide) {
        // For layers 0 and 3 this sets bit 3 of mask 0 and bit 0 of mask 3.
        mask_[a] |= 1u << b;
        mask_[b] |= 1u << a;
    } else {
        mask_[a] &= ~(1u << b);
        mask_[b] &= ~(1u << a);
    }
    ++version_;
}

bool Layers::collides(int a, int b) const {
    if (!valid(a) || !valid(b)) return false;
    return (mask_[a] >> b) & 1u;
}

unsigned Layers::mask(int a) const {
    return valid(a) ? mask_[a] : 0u;
}

void Layers::reset() {
    for (auto& m : mask_) m = ~0u;
    ++version_;
}

}  // namespace rs
