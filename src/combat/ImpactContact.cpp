/*
 * Gives every handler an empty body, so a collision, trigger or direct call that reaches this
 * component returns at once and changes no health, sound, particle or knock-back.
 */
#include "combat/ImpactContact.hpp"

namespace rs {

void ImpactContact::start() {}
void ImpactContact::onCollisionEnter(const Collision&) {}
void ImpactContact::onTriggerEnter(Collider&) {}
void ImpactContact::setParticle() {}
void ImpactContact::takeHitRed() {}
void ImpactContact::takeHitBlue() {}
void ImpactContact::deadHitRed() {}
void ImpactContact::deadHitBlue() {}
void ImpactContact::healthRedControl() {}
void ImpactContact::healthBlueControl() {}
void ImpactContact::hitSound() {}
void ImpactContact::knockBack(float) {}
void ImpactContact::deadForce() {}

}  // namespace rs
