#pragma once

namespace rs {

class FighterBody;
class Scene;

// Blue's marks (the player's or the bot's), for players who cannot tell the kits apart by colour:
// white bands round Blue's trunks and glove cuffs, so Red (plain) and Blue differ in shape and in
// brightness, and still do in grey. Added when the comfort switch `sideMarks` is on.
void addSideMarks(Scene& scene, FighterBody& blue);
// Adds them if the player's settings ask for it.
void addSideMarksIfWanted(Scene& scene, FighterBody& blue);

}  // namespace rs
