#pragma once

namespace rs {

class Scene;

// A still scene for judging the renderer by eye: a lit ring with posts and ropes, coloured
// capsule figures, stun stars and sparks, and a TV screen showing a second camera's view.
void buildLookAtScene(Scene& scene);

}  // namespace rs
