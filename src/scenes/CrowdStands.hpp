#pragma once

namespace rs {

class Crowd;
class MatchController;
class Scene;

// The spectators on tiered stands beyond the flags, along the far side and both ends (the
// near side is the fight camera's): "Crowd" with its figures and stands, driven by Crowd.
// At the low graphics quality it builds nothing and returns null: there the crowd's draws
// cost more of a budget phone's frame than it can spare (README, "The crowd").
Crowd* addCrowd(Scene& scene, const MatchController& match);

}  // namespace rs
