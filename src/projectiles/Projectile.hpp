#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

namespace rs {

class GameObject;
struct Collision;

// A pooled bullet aimed at enemies: a scene object with a rigid body and a collider that
// lives 3 s of game time after each enable and then hides itself (deactivates, ready for
// reuse). Its first contact sends "Enemy_Damage_Process_Bullet" (or "..._SniperBullet")
// with damageInfo to an enemy-tagged object and hides the bullet.
// No scene fires it yet; tests/projectiles/bullets_test.cpp fires it on a range of its own.
class Projectile : public Component {
public:
    // Effect templates (scene set-up). At start each is copied: the flight effect rides on
    // the bullet, the impact effect waits hidden until a sniper bullet lands.
    Prefab impactEffectPrefab;
    Prefab flightEffectPrefab;
    // The copies; null until the bullet has started.
    GameObject* impactEffect = nullptr;
    GameObject* flightEffect = nullptr;
    bool isSniper = false;
    bool soundOn = true;
    // Entry 2 becomes the height of the hit; the others are the scene's.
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
