#pragma once

namespace rs {

class AudioSource;
class GameObject;
class Scene;
class FightButtons;
class MatchController;

// The fight HUD on "GameControl"'s canvas "FightCanvas", wired into the match controller
// and the fight-button router. Stable object names (scripts, autoplay and tests use them):
//   HealthPanel: RedName, BlueName, health1, health2 (fill bars, full at 100), energy1,
//     energy2, energyBot (gauges topped at 99; Blue's or the bot's shows by mode),
//     RedStar1..5 / BlueStar1..5 (lit stars over their empty slots), RoundLabel, RoundText
//   CountPanel: Count3, Count2, Count1, CountFight (one shown at a time, with its sound)
//   FightText1..3 (shown one at a time during the fight)
//   FinishPanel: WinText; sides[Side::Red].scoreMark / sides[Side::Blue].scoreMark ("+1 star" of
//   the round's winner) ButtonPanel: SinglePlayerButtons (attackL1Button, attackR1Button,
//   left1Button,
//     right1Button), TwoPlayer1Buttons and TwoPlayer2Buttons (the same names of each
//     player's set; one punch button of each player shows at a time), PauseButton
//   RedWinConfetti / BlueWinConfetti (world emitters shown with the round's winner)
// Everything but the countdown starts hidden; the controller shows what the moment needs.
void makeFightHud(Scene& scene, MatchController& control, FightButtons& router);

}  // namespace rs
