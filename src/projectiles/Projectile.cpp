#include "projectiles/Projectile.hpp"

#include <array>
#include <string_view>

#include "platform/core/Scene.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "projectiles/ProjectileEffects.hpp"

namespace rs {

namespace {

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
    projectileParticle = bullet::copyEffect(*this, projectileParticlePrefab, true);
    impactParticle = bullet::copyEffect(*this, impactParticlePrefab, false);
    if (impactParticle) impactParticle->setActive(false);
}

void Projectile::onEnable() {
    hasCollided = false;
    if (auto* rb = getComponent<Rigidbody>()) rb->wakeUp();
    // Until start has made the flight effect's copy there is nothing to play.
    if (SOUND_is_ON) bullet::playSound(projectileParticle);
    schedule("Hide_Bullet", 3, [this] { Hide_Bullet(); });
}

void Projectile::onDisable() {
    if (auto* rb = getComponent<Rigidbody>()) rb->sleep();
    cancelScheduled("Hide_Bullet");
}

void Projectile::Hide_Bullet() {
    gameObject().setActive(false);
}

void Projectile::onCollisionEnter(const Collision& collision) {
    if (hasCollided) return;
    hasCollided = true;
    if (SniperBullet && impactParticle) {
        impactParticle->setActive(true);
        impactParticle->transform().setPosition(transform().position());
        bullet::playEmitters(*impactParticle);
        if (SOUND_is_ON) bullet::enableSound(*impactParticle);
    }
    const char* message =
        SniperBullet ? "Enemy_Damage_Process_SniperBullet" : "Enemy_Damage_Process_Bullet";
    if (collision.gameObject && isEnemy(collision.tag())) {
        if (!collision.contacts.empty() && Enemy_Damage_info.size() > 2)
            Enemy_Damage_info[2] = collision.contacts.front().point.y;
        collision.gameObject->sendMessage(message, Enemy_Damage_info);
    }
    Hide_Bullet();
}

}  // namespace rs
