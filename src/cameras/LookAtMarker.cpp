#include "cameras/LookAtMarker.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Renderer.hpp"

namespace rs {

namespace {

Transform* bodyNamed(Scene& s, FoundObject& body) {
    GameObject* o = body.get(s);
    return o ? &o->transform() : nullptr;
}

}  // namespace

void LookAtMarker::start() {
    findBodies();
}

void LookAtMarker::findBodies() {
    if (watchRed) redTarget = bodyNamed(scene(), redBody_);
    if (watchBlue) blueTarget = bodyNamed(scene(), blueBody_);
    if (watchBot) botTarget = bodyNamed(scene(), botBody_);
}

void LookAtMarker::update() {
    // Only ever seen: with no frame drawn the marker need not turn (nor look its bodies up).
    if (nothingIsDrawn(engine())) return;
    if (redTarget && watchRed) transform().lookAt(redTarget->position());
    if (blueTarget && watchBlue) transform().lookAt(blueTarget->position());
    if (botTarget && watchBot) transform().lookAt(botTarget->position());
    // Any gap, even of a body no flag asks for, sends the set flags looking again.
    if (!redTarget || !blueTarget || !botTarget) findBodies();
}

}  // namespace rs
