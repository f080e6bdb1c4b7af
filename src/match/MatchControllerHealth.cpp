// Health of the two sides. A full bar is 100 (fill = health x 0.01); health is never clamped,
// the bar keeps its fill within 0..1. Every change goes straight to the round decision.
#include "match/MatchController.hpp"
#include "platform/ui/Image.hpp"

namespace rs {

void MatchController::reduceRedHealth(float reduce) {
    health1float -= reduce;
    if (health1Slider) health1Slider->setFillAmount(health1float * 0.01f);
    checkScore();
}

void MatchController::reduceBlueHealth(float reduce) {
    health2float -= reduce;
    if (health2Slider) health2Slider->setFillAmount(health2float * 0.01f);
    checkScore();
}

}  // namespace rs
