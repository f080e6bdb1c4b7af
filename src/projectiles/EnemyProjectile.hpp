#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

namespace rs {

class GameObject;
struct Collision;

// A pooled enemy bullet aimed at the player: lives 3 s of game time after each enable,
// then hides itself. Touching a "Player" object sends "DamageProcess" with
// damageInfo and hides the bullet; a first touch of anything else leaves it flying
// but deaf to further contacts until it hides.
// No scene fires it yet; tests/projectiles/bullets_test.cpp fires it on a range of its own.
class EnemyProjectile : public Component {
public:
    // Flight effect template (scene set-up), copied onto the bullet at start.
    Prefab flightEffectPrefab;
    // The copy; null until the bullet has started.
    GameObject* flightEffect = nullptr;
    bool soundOn = false;
    // Entry 2 becomes half the height of the hit; the others are the scene's.
    std::vector<float> damageInfo = std::vector<float>(7, 0.0f);

    bool collided() const { return hasCollided; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(const Collision& collision) override;
    void hide();

private:
    bool hasCollided = false;
};

}  // namespace rs
