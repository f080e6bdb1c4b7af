#pragma once
#include <string>
#include <vector>

#include "match/MatchController.hpp"
#include "platform/core/System.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class TvReplay;

class EventLog;
class GameObject;
class MatchController;

// Watches the match state of the loaded fight scene each frame and writes what changed to
// the event log. The game components know nothing of it; it only reads their fields.
//   hit        side red|blue (the side struck), part head|body, health (after the hit)
//   exhausted  side red|blue|bot      recovered  side red|blue|bot
//   knockout   side red|blue (the side that went down)
//   round      winner red|blue, round, score1, score2, seconds (game time of the round)
//   match      winner red|blue (a side reached five stars)
//   pause, resume  the fight was paused or resumed
//   countdown  word three|two|one|fight (said; fight at the release)
// A hit is told apart by part from the hit component whose last contact point moved; a
// health drop with no fist contact (a head on the floor or out of the ring) is the head's.
// Two parts struck in one frame are told in turn, each with the health its own hit left.
class MatchEventLog : public System {
public:
    MatchEventLog(Engine& engine, EventLog& log);

    void afterSceneLoad() override;
    void afterUpdate() override;

private:
    struct Part {
        const Vector3* hitPosition;  // the hit component's fields
        const float* amount;
        Vector3 last;
        bool red, head;
    };
    struct Flag {
        const bool* value;
        bool last;
        const char* side;
    };
    EventLog& log_;
    MatchController* gc_ = nullptr;
    std::vector<Part> parts_;
    std::vector<Flag> exhausted_, knockedOut_;
    float health1_ = 0, health2_ = 0;
    bool decided_ = false, won_ = false, paused_ = false;
    MatchController::CountdownWord word_ = MatchController::CountdownWord::None;
    // The knock-out replay of the scene (none outside the fight scenes) and its last state.
    const TvReplay* tvReplay_ = nullptr;
    int replayState_ = 0;
    double roundStart_ = 0;

    void watchHealth(bool red, float now, float& last);
};

}  // namespace rs
