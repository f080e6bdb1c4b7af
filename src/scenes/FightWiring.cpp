#include "scenes/FightWiring.hpp"

#include "combat/ImpactContact.hpp"
#include "combat/botimpactContact.hpp"
#include "fighter/BrukoController.hpp"
#include "fighter/botController.hpp"
#include "opponents/botControl.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

namespace {

ImpactContact& hitOn(GameObject& part, BrukoController& f, bool red, bool head, BrukoController* p1,
                     BrukoController* p2, botController* bot) {
    auto& c = part.addComponent<ImpactContact>();
    c.Bruko_Player = &f;
    c.redSide = red;
    c.blueSide = !red;
    c.head = head;
    c.Player1 = p1;
    c.Player2 = p2;
    c.botPlayer = bot;
    return c;
}

botimpactContact& botHitOn(GameObject& part, botController& bot, bool head, BrukoController& p1) {
    auto& c = part.addComponent<botimpactContact>();
    c.bot = &bot;
    c.botPlayer = &bot;
    c.blueSide = true;
    c.head = head;
    c.Player1 = &p1;
    return c;
}

}  // namespace

HitPair addHitComponents(BrukoController& f, bool red, BrukoController* p1, BrukoController* p2,
                         botController* bot) {
    HitPair h;
    if (f.Head) h.head = &hitOn(*f.Head, f, red, true, p1, p2, bot);
    if (f.Body) h.body = &hitOn(*f.Body, f, red, false, p1, p2, bot);
    f.headimpact = h.head;
    f.bodyimpact = h.body;
    return h;
}

BotHitPair addBotHitComponents(botController& bot, BrukoController& p1) {
    BotHitPair h;
    if (bot.Head) h.head = &botHitOn(*bot.Head, bot, true, p1);
    if (bot.Body) h.body = &botHitOn(*bot.Body, bot, false, p1);
    bot.headimpact = h.head;
    bot.bodyimpact = h.body;
    return h;
}

botControl& addBotDriver(Scene& s, botController& bot, Transform& centerpoint, Transform& leftpoint,
                         Transform& rightpoint, const BotDriverTuning& t) {
    auto& d = s.createObject("BotControl").addComponent<botControl>();
    d.bot = &bot;
    d.root2 = bot.Root ? &bot.Root->transform() : nullptr;
    d.centerpoint = &centerpoint;
    d.leftpoint = &leftpoint;
    d.rightpoint = &rightpoint;
    d.punchMin = t.punchMin;
    d.punchMax = t.punchMax;
    d.minTime = t.minTime;
    d.maxTime = t.maxTime;
    d.attackMin = t.attackMin;
    d.attackMax = t.attackMax;
    d.moveClips = bot.moveClips;
    d.moveSource = bot.moveSource;
    return d;
}

}  // namespace rs
