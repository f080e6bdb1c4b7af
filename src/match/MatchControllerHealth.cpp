// Health of the two sides and the hit path's entry. Health is never clamped; the bar keeps
// its fill within 0..1 (fill = health x 0.01). Every change goes straight to the round
// decision.
#include "match/MatchController.hpp"
#include "platform/ui/Image.hpp"

namespace rs {

void MatchController::applyHit(const Hit& hit) {
    bool redHeadDown = hit.struck == Side::Red && hit.cause != HitCause::Fist;
    bool live = fighting && !roundDecided;
    takeHealth(hit.struck, redHeadDown ? kRedHeadDownDamage : hit.damage);
    // A fist that lands on a head in a live fight holds the picture for a moment; one that
    // decides the round (the knock-out) holds it longer.
    if (!live || hit.cause != HitCause::Fist) return;
    if (roundDecided)
        startHitStop(kKnockOutStop);
    else if (hit.part == Part::Head)
        startHitStop(kHeadHitStop);
}

void MatchController::takeHealth(Side side, float amount) {
    SideRecord& r = sides[side];
    r.health -= amount;
    if (r.healthBar) r.healthBar->setFillAmount(r.health * 0.01f);
    checkScore();
}

void MatchController::raiseExhaustion(EnergyBar bar) {
    switch (bar) {
        case EnergyBar::Red:
            sides[Side::Red].exhausted = true;
            break;
        case EnergyBar::Blue:
            sides[Side::Blue].exhausted = true;
            break;
        case EnergyBar::Bot:
            botExhausted = true;
            break;
    }
}

}  // namespace rs
