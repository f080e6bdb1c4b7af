#include "scenes/TvReplaySet.hpp"

#include <string>

#include "cameras/TvCamera.hpp"
#include "cameras/TvReplay.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/RingDecor.hpp"

namespace rs {

namespace {

// Far under the arena's floor: the fight camera never looks there, and nothing there can
// throw a shadow up through the floor.
const Vector3 kStageOffset(0, -300, 0);

Transform& topOf(Transform& t) {
    Transform* at = &t;
    while (at->parent()) at = at->parent();
    return *at;
}

// A drawn copy of every mesh under root, in world pose order; with track set the copy
// follows its source during the replay, else it stands where its source stands, moved.
void copyMeshes(Scene& s, Transform& root, GameObject& stage, TvReplay& replay, bool track) {
    GameObject& src = root.gameObject();
    if (auto* mr = src.getComponent<MeshRenderer>()) {
        auto& copy = s.createObject("Replay" + src.name, &stage.transform());
        copy.transform().setLocalScale(root.lossyScale());
        copy.transform().setPosition(root.position() + kStageOffset);
        copy.transform().setRotation(root.rotation());
        auto& c = copy.addComponent<MeshRenderer>(mr->mesh, mr->material.color);
        c.material = mr->material;
        c.castShadows = mr->castShadows;
        c.receiveShadows = mr->receiveShadows;
        c.meshOffset = mr->meshOffset;
        c.meshRotation = mr->meshRotation;
        c.meshScale = mr->meshScale;
        if (track) {
            if (src.name == object_names::redHead)
                replay.redHead = static_cast<int>(replay.sources.size());
            if (src.name == object_names::blueHead)
                replay.blueHead = static_cast<int>(replay.sources.size());
            replay.sources.push_back(&root);
            replay.copies.push_back(&copy.transform());
        }
    }
    for (Transform* child : root.children()) copyMeshes(s, *child, stage, replay, track);
}

}  // namespace

TvReplay& addTvReplay(Scene& s, MatchController& gc, const RingDecor& decor) {
    auto& o = s.createObject("TvReplay");
    auto& replay = o.addComponent<TvReplay>();
    replay.match = &gc;
    replay.live = decor.tv;
    replay.screenCamera = decor.tvCamera;
    replay.stageOffset = kStageOffset;
    if (!decor.tv || !decor.tvCamera) Log::error("TV replay: the decor has no TV camera");
    auto& stage = s.createObject("TvReplayStage");
    if (GameObject* ring = s.find("Ring"))
        copyMeshes(s, ring->transform(), stage, replay, false);
    else
        Log::error("TV replay: no \"Ring\" to copy onto the stage");
    int fighters = 0;
    for (FighterBody* f :
         {static_cast<FighterBody*>(gc.redFighter), static_cast<FighterBody*>(gc.bluePlayer),
          static_cast<FighterBody*>(gc.bot)})
        if (f) {
            copyMeshes(s, topOf(f->transform()), stage, replay, true);
            ++fighters;
        }
    if (fighters != 2 || replay.redHead < 0 || replay.blueHead < 0)
        Log::error("TV replay: expected two fighters with heads, found " +
                   std::to_string(fighters));
    replay.stage = &stage;
    // A red lamp on the TV's frame, top left, tells the player the picture is a replay.
    if (decor.tvScreen) {
        Transform& screen = decor.tvScreen->transform();
        Vector3 half = decor.tvScreen->meshScale * 0.5f;
        auto& lamp = s.createObject("TvReplayLamp");
        lamp.transform().setPosition(screen.position() +
                                     Vector3(half.x - 0.1f, half.y + 0.05f, -0.05f));
        auto& mr = lamp.addComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 0.1f, 0.08f));
        mr.meshScale = Vector3::one() * 0.45f;
        mr.material.unlit = true;
        mr.castShadows = false;
        replay.lamp = &lamp;
    }
    return replay;
}

}  // namespace rs
