#pragma once

namespace rs {

class Scene;

// Build index 0: the intro. "IntroPlayButton" starts the sequence (four panels, the logo
// sound, then the main menu).
void buildIntroScene(Scene& scene);

}  // namespace rs
