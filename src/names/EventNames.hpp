#pragma once

// Event and field names of the event log (--events), which tools and tests read back.
// The engine writes "scene" itself.

namespace rs::event_names {

inline constexpr char hit[] = "hit";
inline constexpr char exhausted[] = "exhausted";
inline constexpr char recovered[] = "recovered";
inline constexpr char knockout[] = "knockout";
inline constexpr char round[] = "round";
inline constexpr char pause[] = "pause";
inline constexpr char resume[] = "resume";
inline constexpr char match[] = "match";
// The knock-out replay on the ring's TV: phase start, then end.
inline constexpr char replay[] = "replay";
inline constexpr char fistHit[] = "fist_hit";
inline constexpr char fighterPose[] = "fighter_pose";
inline constexpr char end[] = "end";
inline constexpr char scene[] = "scene";
inline constexpr char countdown[] = "countdown";

}  // namespace rs::event_names

namespace rs::event_fields {

inline constexpr char side[] = "side";
inline constexpr char part[] = "part";
inline constexpr char health[] = "health";
inline constexpr char winner[] = "winner";
inline constexpr char round[] = "round";
inline constexpr char score1[] = "score1";
inline constexpr char score2[] = "score2";
inline constexpr char seconds[] = "seconds";
inline constexpr char fighter[] = "fighter";
inline constexpr char by[] = "by";
inline constexpr char headY[] = "head_y";
inline constexpr char upright[] = "upright";
inline constexpr char reason[] = "reason";
inline constexpr char stateHash[] = "state_hash";
inline constexpr char word[] = "word";
inline constexpr char phase[] = "phase";

}  // namespace rs::event_fields
