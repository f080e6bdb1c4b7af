#pragma once

namespace rs {

class MatchController;
class Scene;
struct RingDecor;
class TvReplay;

// The knock-out replay on the ring's TV (TvReplay on "TvReplay"): copies of everything
// the fighters and the ring draw, without bodies or colliders, on a stage ("TvReplayStage")
// far below the arena floor, where no fight camera looks, and the replay wired to the TV
// camera of the decor. The fighters, the ring ("Ring") and the decor must stand already.
TvReplay& addTvReplay(Scene& scene, MatchController& match, const RingDecor& decor);

}  // namespace rs
