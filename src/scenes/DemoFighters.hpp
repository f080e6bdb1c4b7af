#pragma once

namespace rs {

class PlayerFighter;
class Scene;
class MatchController;

struct DemoFighters {
    MatchController* control = nullptr;
    PlayerFighter* red = nullptr;
    PlayerFighter* blue = nullptr;
};

// The lit ring with a match controller in menu mode on "GameControl" and two menu fighters
// (inMainMenu set, not yet released). With drivers set, the demo drivers spar with them in
// real time; inMenu makes every punch sound, else only the last winner's.
DemoFighters makeDemoFighters(Scene& scene, bool drivers, bool inmenu);

}  // namespace rs
