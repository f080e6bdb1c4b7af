/*
 * Fits the hit detectors to a fighter's head and body and creates the bot's driver object, copying
 * links and tuning values into the new components. Both functions look bodies up in the fighter's
 * parts table, so the fighter has to be assembled before they run. The detectors are handed back
 * for the calling scene builder to complete.
 */
#include "scenes/FightWiring.hpp"

#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

HitPair addHitComponents(FighterBody& fighter, Side side, const HitDetector::Rules& rules,
                         HitReceiver& receiver, PlayerFighter& red, PlayerFighter* bluePlayer,
                         BotFighter* bot) {
    // A part the fighter lacks gives null in the returned pair instead of a failure, so callers
    // test head and body before using them.
    auto on = [&](Part part) -> HitDetector* {
        GameObject* obj = fighter.parts[part];
        if (!obj) return nullptr;
        auto& c = obj->addComponent<HitDetector>();
        c.side = side;
        c.part = part;
        c.rules = rules;
        c.owner = &fighter;
        c.redFighter = &red;
        c.bluePlayer = bluePlayer;
        c.bot = bot;
        c.receiver = &receiver;
        return &c;
    };
    HitPair h;
    h.head = on(Part::Head);
    h.body = on(Part::Body);
    return h;
}

BotDriver& addBotDriver(Scene& s, BotFighter& bot, Transform& centerpoint, Transform& leftpoint,
                        Transform& rightpoint, const BotDriverTuning& t, Transform* opponent) {
    auto& d = s.createObject("BotControl").addComponent<BotDriver>();
    d.bot = &bot;
    d.botRoot = bot.parts[Part::Root] ? &bot.parts[Part::Root]->transform() : nullptr;
    d.centreMarker = &centerpoint;
    d.leftMarker = &leftpoint;
    d.rightMarker = &rightpoint;
    d.punchMin = t.punchMin;
    d.punchMax = t.punchMax;
    d.minStepTime = t.minTime;
    d.maxStepTime = t.maxTime;
    d.minPunchHold = t.attackMin;
    d.maxPunchHold = t.attackMax;
    d.chaseDistance = t.chaseDistance;
    d.chaseStepTime = t.chaseStepTime;
    d.opponentRoot = opponent;
    // Clips and source are read from the bot at this moment, so they must be set on it before this
    // call.
    d.punchSounds = bot.moveClips;
    d.punchSource = bot.moveSource;
    return d;
}

}  // namespace rs
