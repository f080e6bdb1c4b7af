#pragma once

namespace rs {

class Scene;

// "1_mainMenu": the demo fighters sparring on the ring, the menu, mode choice, how-to-play
// and settings panels, the camera glide, the music keeper "BgPlayMusic" and the banner.
void buildMainMenuScene(Scene& scene);

}  // namespace rs
