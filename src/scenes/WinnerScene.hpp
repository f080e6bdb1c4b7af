#pragma once

namespace rs {

class Scene;

// "WinnerScene": the two fighters, the stored winner's panel and confetti, the camera
// turned to the winner, an interstitial after 1 s and "WinnerMenuButton" back to the menu.
void buildWinnerScene(Scene& scene);

}  // namespace rs
