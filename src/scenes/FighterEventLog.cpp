/*
 * Registers a log observer that attaches hit listeners to the fighters' bodies and heads and, on
 * every sixtieth counted call, writes a pose line per fighter. The listeners write by themselves
 * from physics callbacks, so hits are not tied to that interval. While a match outside the main
 * menu exists, the observer attaches and writes nothing.
 */
#include "scenes/FighterEventLog.hpp"

#include <string>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/EventNames.hpp"
#include "names/TagNames.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"

namespace rs {

namespace {

const char* sideName(const PlayerFighter& f) {
    return f.controlSet == 1 ? "red" : "blue";
}

// On a fighter's body and head: writes a line for each fist of the other side arriving
// (its own fists touch it at the guard).
struct FistHitLine : Component {
    EventLog* log = nullptr;
    std::string fighter;
    std::string enemyFist;
    void hit(const std::string& tag) {
        if (tag == enemyFist)
            log->write(event_names::fistHit, {EventLog::str(event_fields::fighter, fighter),
                                              EventLog::str(event_fields::by, tag)});
    }
    void onCollisionEnter(const Collision& c) override { hit(c.tag()); }
    void onTriggerEnter(Collider& other) override { hit(other.gameObject().tag); }
};

}  // namespace

void installFighterEventLog(Engine& engine, EventLog& log) {
    // The lambda keeps its frame count between calls and holds the engine by reference, so the
    // engine must outlive the observer.
    log.observers.push_back([&engine, frames = 0](EventLog& out) mutable {
        // A fight has its own lines (the match log); these are for scenes without a match.
        auto* match = engine.scene().findObjectOfType<MatchController>();
        if (match && !match->inMainMenu) return;
        auto fighters = engine.scene().findObjectsOfType<PlayerFighter>();
        if (fighters.empty()) return;
        for (PlayerFighter* f : fighters) {
            for (GameObject* part : {f->parts[Part::Body], f->parts[Part::Head]}) {
                // The loop runs on each counted call; this test keeps a part from getting a second
                // listener, which would write each hit twice.
                if (!part || part->getComponent<FistHitLine>()) continue;
                auto& line = part->addComponent<FistHitLine>();
                line.log = &out;
                line.fighter = sideName(*f);
                line.enemyFist = f->controlSet == 1 ? tag_names::blueHand : tag_names::redHand;
            }
        }
        // Counts 0, 60 and 120 pass, so the first call that finds fighters writes a pose at once.
        if (frames++ % 60 != 0) return;
        for (PlayerFighter* f : fighters) {
            if (!f->parts[Part::Head] || !f->parts[Part::Body]) continue;
            // Both axes are unit vectors, so this is the cosine of the lean: 0.5 at 60 degrees, 0
            // lying flat, negative upside down.
            float upright = Vector3::dot(f->parts[Part::Body]->transform().up(), Vector3::up());
            out.write(
                event_names::fighterPose,
                {EventLog::str(event_fields::fighter, sideName(*f)),
                 EventLog::num(event_fields::headY, f->parts[Part::Head]->transform().position().y),
                 EventLog::num(event_fields::upright, upright)});
        }
    });
}

}  // namespace rs
