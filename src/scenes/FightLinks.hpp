#pragma once
#include <functional>

#include "scenes/SceneLinks.hpp"

namespace rs {

class Scene;

// The links the fight scenes' builders must make, read off the built scene: the match
// controller's fighters, HUD and helpers, the fight-button router's fighters, the fight
// camera's, the bot driver's and the pads', and a hit component on every head and body.
// The one-player scene must link the bot and its driver, the two-player one the Blue player.
SceneLinks fightLinks(Scene& scene, bool onePlayer);

// Test seam: runs on the built fight scene just before its links are checked.
using BeforeLinkCheck = std::function<void(Scene&)>;

}  // namespace rs
