#include "cameras/LookAtMarker.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"

namespace rs {

namespace {

Transform* bodyNamed(Scene& s, FoundObject& body) {
    GameObject* o = body.get(s);
    return o ? &o->transform() : nullptr;
}

}  // namespace

void LookAtMarker::start() {
    findnewtransform();
}

void LookAtMarker::findnewtransform() {
    if (player1Bool) playerTransform = bodyNamed(scene(), p1Body_);
    if (player2Bool) player2Transform = bodyNamed(scene(), p2Body_);
    if (Botbool) botTransform = bodyNamed(scene(), botBody_);
}

void LookAtMarker::update() {
    if (playerTransform && player1Bool) transform().lookAt(playerTransform->position());
    if (player2Transform && player2Bool) transform().lookAt(player2Transform->position());
    if (botTransform && Botbool) transform().lookAt(botTransform->position());
    // Any gap, even of a body no flag asks for, sends the set flags looking again.
    if (!playerTransform || !player2Transform || !botTransform) findnewtransform();
}

}  // namespace rs
