#pragma once

namespace rs {

class Engine;
class EventLog;

// Event-log lines about the live fighters of a scene without a match (a fight scene has the
// match log instead), for scripted runs
// and the browser check to read: once a second {"event":"fighter_pose","fighter":"red",
// "head_y":H,"upright":U} (U: the body's up axis against the world's, 1 standing straight),
// and {"event":"fist_hit","fighter":"blue","by":"redHand"} each time the other side's fist
// arrives on a fighter's body or head.
void installFighterEventLog(Engine& engine, EventLog& log);

}  // namespace rs
