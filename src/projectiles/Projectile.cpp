/*
 * Drives a bullet that hides itself on its first collision or 3 seconds after it is enabled,
 * whichever comes first. Enabling clears hasCollided, wakes the body and schedules the timeout;
 * disabling puts the body to sleep and cancels the timeout. Hiding deactivates the object instead
 * of destroying it, so the same bullet can be enabled again with the effect copies made in start.
 */
#include "projectiles/Projectile.hpp"

#include <array>
#include <string_view>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "projectiles/ProjectileEffects.hpp"

namespace rs {

namespace {

// Tags must match one of these exactly, case included, for the hit to send a damage message.
constexpr std::array<std::string_view, 8> kEnemyTags = {
    "Enemy",           "Kukla",           "Enemy_Ranged",    "Enemy_Sniper",
    "Enemy_FlamerMan", "Enemy_RocketMan", "Enemy_Scientist", "EnemyBoss"};

bool isEnemy(std::string_view tag) {
    for (auto t : kEnemyTags)
        if (t == tag) return true;
    return false;
}

}  // namespace

void Projectile::start() {
    flightEffect = bullet::copyEffect(*this, flightEffectPrefab, true);
    impactEffect = bullet::copyEffect(*this, impactEffectPrefab, false);
    if (impactEffect) impactEffect->setActive(false);
}

void Projectile::onEnable() {
    hasCollided = false;
    if (auto* rb = getComponent<Rigidbody>()) rb->wakeUp();
    // Until start has made the flight effect's copy there is nothing to play.
    if (soundOn) bullet::playSound(flightEffect);
    schedule("Hide_Bullet", 3, [this] { hide(); });
}

void Projectile::onDisable() {
    if (auto* rb = getComponent<Rigidbody>()) rb->sleep();
    cancelScheduled("Hide_Bullet");
}

void Projectile::hide() {
    gameObject().setActive(false);
}

void Projectile::onCollisionEnter(const Collision& collision) {
    if (hasCollided) return;
    // Set before any effect or message, so further contacts of the same flight cannot deal damage
    // twice.
    hasCollided = true;
    if (isSniper && impactEffect) {
        impactEffect->setActive(true);
        impactEffect->transform().setPosition(transform().position());
        bullet::playEmitters(*impactEffect);
        if (soundOn) bullet::enableSound(*impactEffect);
    }
    const char* message =
        isSniper ? "Enemy_Damage_Process_SniperBullet" : "Enemy_Damage_Process_Bullet";
    if (collision.gameObject && isEnemy(collision.tag())) {
        // Entry 2 takes the height of the first contact point; without contacts, or with fewer
        // than three entries, damageInfo is sent unchanged.
        if (!collision.contacts.empty() && damageInfo.size() > 2)
            damageInfo[2] = collision.contacts.front().point.y;
        collision.gameObject->sendMessage(message, damageInfo);
    }
    // Runs whatever was hit, so a wall ends the flight just as an enemy does.
    hide();
}

}  // namespace rs
