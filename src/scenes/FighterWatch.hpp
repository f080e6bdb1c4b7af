#pragma once
#include <cmath>

#include "fighter/PlayerFighter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

// Watches one fighter over a run: lowest head height, top part speed, finiteness. Shared by
// the physical tests and the robustness runs, so both judge "still standing" alike.
struct StandWatch {
    float startHead = 0, minHead = 1e9f, topSpeed = 0;
    bool finite = true;
    void begin(PlayerFighter& f) {
        startHead = minHead = f.parts[Part::Head]->transform().position().y;
    }
    void sample(PlayerFighter& f) {
        float fastest = 0;
        finite = FighterWorld_sane(f, fastest) && finite;
        topSpeed = std::fmax(topSpeed, fastest);
        minHead = std::fmin(minHead, f.parts[Part::Head]->transform().position().y);
    }
    bool standing() const { return finite && minHead >= 0.85f * startHead && topSpeed < 50; }
    static bool FighterWorld_sane(PlayerFighter& f, float& fastest) {
        for (GameObject* p : f.parts) {
            auto* rb = p->getComponent<Rigidbody>();
            Vector3 pos = p->transform().position(), v = rb->velocity();
            if (!pos.isFinite() || !v.isFinite()) return false;
            fastest = std::fmax(fastest, v.magnitude());
        }
        return true;
    }
};

}  // namespace rs
