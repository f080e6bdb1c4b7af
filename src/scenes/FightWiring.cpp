#include "scenes/FightWiring.hpp"

#include "combat/BotHitDetector.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

namespace {

HitDetector& hitOn(GameObject& part, PlayerFighter& f, bool red, bool head, PlayerFighter* p1,
                   PlayerFighter* p2, BotFighter* bot) {
    auto& c = part.addComponent<HitDetector>();
    c.Bruko_Player = &f;
    c.redSide = red;
    c.blueSide = !red;
    c.head = head;
    c.Player1 = p1;
    c.Player2 = p2;
    c.botPlayer = bot;
    return c;
}

BotHitDetector& botHitOn(GameObject& part, BotFighter& bot, bool head, PlayerFighter& p1) {
    auto& c = part.addComponent<BotHitDetector>();
    c.bot = &bot;
    c.botPlayer = &bot;
    c.blueSide = true;
    c.head = head;
    c.Player1 = &p1;
    return c;
}

}  // namespace

HitPair addHitComponents(PlayerFighter& f, bool red, PlayerFighter* p1, PlayerFighter* p2,
                         BotFighter* bot) {
    HitPair h;
    if (f.Head) h.head = &hitOn(*f.Head, f, red, true, p1, p2, bot);
    if (f.Body) h.body = &hitOn(*f.Body, f, red, false, p1, p2, bot);
    f.headimpact = h.head;
    f.bodyimpact = h.body;
    return h;
}

BotHitPair addBotHitComponents(BotFighter& bot, PlayerFighter& p1) {
    BotHitPair h;
    if (bot.Head) h.head = &botHitOn(*bot.Head, bot, true, p1);
    if (bot.Body) h.body = &botHitOn(*bot.Body, bot, false, p1);
    bot.headimpact = h.head;
    bot.bodyimpact = h.body;
    return h;
}

BotDriver& addBotDriver(Scene& s, BotFighter& bot, Transform& centerpoint, Transform& leftpoint,
                        Transform& rightpoint, const BotDriverTuning& t) {
    auto& d = s.createObject("BotControl").addComponent<BotDriver>();
    d.bot = &bot;
    d.botRoot = bot.Root ? &bot.Root->transform() : nullptr;
    d.centreMarker = &centerpoint;
    d.leftMarker = &leftpoint;
    d.rightMarker = &rightpoint;
    d.punchMin = t.punchMin;
    d.punchMax = t.punchMax;
    d.minStepTime = t.minTime;
    d.maxStepTime = t.maxTime;
    d.minPunchHold = t.attackMin;
    d.maxPunchHold = t.attackMax;
    d.punchSounds = bot.moveClips;
    d.punchSource = bot.moveSource;
    return d;
}

}  // namespace rs
