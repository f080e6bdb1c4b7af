#include "projectiles/EnemyProjectile.hpp"

#include "platform/core/Scene.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "projectiles/ProjectileEffects.hpp"

namespace rs {

void EnemyProjectile::start() {
    flightEffect = bullet::copyEffect(*this, flightEffectPrefab, true);
}

void EnemyProjectile::onEnable() {
    hasCollided = false;
    if (auto* rb = getComponent<Rigidbody>()) rb->wakeUp();
    // Until start has made the flight effect's copy there is nothing to play.
    if (soundOn) bullet::playSound(flightEffect);
    schedule("Hide_Bullet", 3, [this] { hide(); });
}

void EnemyProjectile::onDisable() {
    if (auto* rb = getComponent<Rigidbody>()) rb->sleep();
    cancelScheduled("Hide_Bullet");
    hasCollided = false;
}

void EnemyProjectile::hide() {
    gameObject().setActive(false);
}

void EnemyProjectile::onCollisionEnter(const Collision& collision) {
    if (hasCollided) return;
    hasCollided = true;
    // Anything but the player leaves the bullet flying, deaf until it hides.
    if (!collision.gameObject || collision.tag() != "Player") return;
    if (!collision.contacts.empty() && damageInfo.size() > 2)
        damageInfo[2] = collision.contacts.front().point.y * 0.5f;
    collision.gameObject->sendMessage("DamageProcess", damageInfo);
    hide();
}

}  // namespace rs
