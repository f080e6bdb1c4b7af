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
// An online match: its "what" field says which (the online_* values below).
inline constexpr char online[] = "online";
inline constexpr char onlineRoom[] = "room";
inline constexpr char onlineConnected[] = "connected";
inline constexpr char onlineDelay[] = "delay";
inline constexpr char onlineStall[] = "stall";
inline constexpr char onlineDesync[] = "desync";
inline constexpr char onlinePeerLeft[] = "peer_left";
inline constexpr char onlineLost[] = "lost";
inline constexpr char onlineRefused[] = "refused";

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
inline constexpr char what[] = "what";
inline constexpr char code[] = "code";
inline constexpr char seat[] = "seat";
inline constexpr char frames[] = "frames";
inline constexpr char roundTripMs[] = "round_trip_ms";
inline constexpr char atFrame[] = "at_frame";
inline constexpr char message[] = "message";

}  // namespace rs::event_fields
