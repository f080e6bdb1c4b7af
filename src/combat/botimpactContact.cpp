/*
 * Answers contact events and direct calls with empty bodies, as ImpactContact does, so nothing
 * here has an effect and no call order or shared state has to be kept.
 */
#include "combat/botimpactContact.hpp"

namespace rs {

void botimpactContact::start() {}
void botimpactContact::onCollisionEnter(const Collision&) {}
void botimpactContact::onTriggerEnter(Collider&) {}
void botimpactContact::setParticle() {}
void botimpactContact::takeHitRed() {}
void botimpactContact::takeHitBlue() {}
void botimpactContact::deadHitRed() {}
void botimpactContact::deadHitBlue() {}
void botimpactContact::healthRedControl() {}
void botimpactContact::healthBlueControl() {}
void botimpactContact::hitSound() {}
void botimpactContact::knockBack(float) {}
void botimpactContact::deadForce() {}

}  // namespace rs
