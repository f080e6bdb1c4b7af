#include "fighter/FeetContact.hpp"

#include "platform/core/Transform.hpp"

namespace rs {

void FeetContact::start() {
    resetRot = transform().rotation();
}

void FeetContact::update() {
    transform().setRotation(resetRot);
}

}  // namespace rs
