#pragma once
#include "names/ObjectNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/FoundObject.hpp"

namespace rs {

class Transform;

// A look-at marker (a spotlight, a sign): keeps turning to face a fighter's body object,
// "Bruko_BodyP1", "Bruko_BodyP2" or "Bruko_BodyBot" by the flags set. With several flags
// the last one found wins: bot over player 2 over player 1. While any of the three bodies
// is missing it looks the set ones up again every frame, so a body made later is picked
// up. The bodies must live as long as the marker (they do: fighters live with the scene).
class LookAtMarker : public Component {
public:
    Transform* redTarget = nullptr;
    Transform* blueTarget = nullptr;
    Transform* botTarget = nullptr;
    bool watchRed = false;
    bool watchBlue = false;
    bool watchBot = false;

    void start() override;
    void update() override;
    void findBodies();

private:
    // Found bodies are kept: a frame's look-up walks the scene only for a missing one.
    FoundObject redBody_{object_names::redBody}, blueBody_{object_names::blueBody},
        botBody_{object_names::botBody};
};

}  // namespace rs
