#pragma once
#include "scenes/FightLinks.hpp"
#include "scenes/FightTuning.hpp"

namespace rs {

class Scene;

// The fight scenes. "3_singlePlayer": Red ("Bruko_BodyP1") against the bot fighter
// ("Bruko_BodyBot") with its driver and the markers "centerpoint", "leftpoint",
// "rightpoint". "2_twoPlayer": Red against the Blue player ("Bruko_BodyP2"). Both hold
// "GameControl" with its HUD (see FightHud), hit components with effects and sounds on
// every head and body, camera-shake feedbacks, the fight-button router, the fight camera
// and the advert manager. The mode itself is read from the settings store by the
// controller, so the menu's choice decides which button sets and bars are live.
// Each checks its links once built (fightLinks): a missing one stops the build.
void buildSinglePlayerScene(Scene& scene, const FightTuning& tuning = {},
                            const BeforeLinkCheck& beforeCheck = {});
void buildTwoPlayerScene(Scene& scene, const FightTuning& tuning = {},
                         const BeforeLinkCheck& beforeCheck = {});

}  // namespace rs
