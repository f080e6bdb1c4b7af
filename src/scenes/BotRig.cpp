#include "scenes/BotRig.hpp"

#include "fighter/BotFighter.hpp"
#include "fighter/FeetContact.hpp"
#include "fighter/HandContact.hpp"
#include "fighter/PlayerFighter.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Scene.hpp"
#include "scenes/FighterRig.hpp"

namespace rs {

// The player prefab builds the rig; its fighter component hands every link and setting to
// the bot body and is dropped before anything wakes, so the scene never runs it.
BotFighter& makeBotFighter(Scene& s, const Vector3& position, const FighterTuning& t) {
    bool wasBuilding = s.building();
    size_t first = s.objectCount();
    s.setBuilding(true);
    PlayerFighter& player = makeFighter(s, FighterSide::Blue, position, t);
    GameObject& root = player.gameObject();
    auto& bot = root.addComponent<BotFighter>();
    static_cast<FighterBodyFields&>(bot) = static_cast<const FighterBodyFields&>(player);
    bot.stunEffect = player.stunEffect;
    for (auto* h : root.getComponentsInChildren<HandContact>(true)) h->Bruko_Player = nullptr;
    for (auto* f : root.getComponentsInChildren<FeetContact>(true)) f->Bruko_Player = nullptr;
    s.destroy(player);
    root.name = object_names::botRoot;
    if (bot.parts[Part::Body]) bot.parts[Part::Body]->name = object_names::botBody;
    s.setBuilding(wasBuilding);
    if (!wasBuilding)
        for (size_t i = first; i < s.objectCount(); ++i) s.wake(*s.objects()[i], false);
    return bot;
}

}  // namespace rs
