#pragma once

namespace rs {

class Scene;

// "LoadingScene": the two fighters, an interstitial at 1.5 s, the loading panel with the
// opponent of the stored mode ("LoadingCpu" or "LoadingPlayer2"), and the fight 3 s later.
void buildLoadingScene(Scene& scene);

}  // namespace rs
