/*
 * Builds the ring from axis-aligned boxes under one parent object, placed from RingTuning so that
 * neighbouring parts meet. makeRing() first sets up the layers and the solver, then adds the
 * visible solid parts, the wall with colliders alone, and trigger boxes told apart by tag or
 * layer.
 */
#include "scenes/Ring.hpp"

#include <string>

#include "names/LayerNames.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rs {

// Names the layers even when the engine has no physics world; the solver settings and collision
// rules are then left out.
void FightLayers::define(Scene& scene) {
    Layers::define(Ground, layer_names::ground);
    Layers::define(Out, layer_names::out);
    Layers::define(Player_1, layer_names::fighter);
    Layers::define(backforce, layer_names::pushBack);
    Layers::define(FootBack, layer_names::footBack);
    Layers::define(Marker, "Marker");
    auto* world = scene.engine().system<PhysicsWorld>();
    if (!world) return;
    // The fighters were tuned against the fast solver: the same pass rates over perturbed
    // starts at about half the cost of a step.
    world->setSettings(PhysicsSettings::fast());
    // Feet in the trigger mode still stand on the floor but pass through fighters.
    Layers& l = world->layers();
    // The list holds backforce too, so two parts on that layer also pass through each other.
    for (int other : {0, Player_1, FootBack, backforce, Out})
        l.setCollision(backforce, other, false);
    l.setCollision(backforce, Ground, true);
    // Nothing listens to the marker's contacts; they were an eighth of a fight step.
    for (int other = 0; other < Layers::kCount; ++other) l.setCollision(Marker, other, false);
}

namespace {

// Puts the size into the collider and the mesh scale and leaves the transform unscaled; a null
// color gives a collider with no mesh.
GameObject& block(Scene& s, Transform& parent, const std::string& name, const Vector3& pos,
                  const Vector3& size, const Color* color) {
    auto& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(pos);
    o.addComponent<BoxCollider>().size = size;
    if (color) o.addComponent<MeshRenderer>(PrimitiveType::Box, *color).meshScale = size;
    return o;
}

}  // namespace

GameObject& makeRing(Scene& s, const RingTuning& t) {
    FightLayers::define(s);
    auto& ring = s.createObject("Ring");
    Transform& r = ring.transform();
    float h = t.halfSize, span = 2 * h;
    const Color canvas(0.55f, 0.52f, 0.46f), apron(0.12f, 0.13f, 0.22f);
    // Centred half a thickness down so the top is at y = 0; the extra 1.5 carries the floor 0.75
    // past the ropes on each side.
    auto& floor = block(s, r, "RingFloor", {0, -t.floorThickness * 0.5f, 0},
                        {span + 1.5f, t.floorThickness, span + 1.5f}, &canvas);
    floor.layer = FightLayers::Ground;
    floor.getComponent<MeshRenderer>()->material.glossiness = 0.05f;
    // The ground around the ring, also "Ground".
    auto& ground = block(s, r, "Arena", {0, -t.floorThickness - 0.5f, 0}, {200, 1, 200}, &apron);
    ground.layer = FightLayers::Ground;

    const Color post(0.3f, 0.3f, 0.33f), rope(0.9f, 0.9f, 0.9f);
    const Color corner[4] = {Color::red(), Color(0.85f, 0.85f, 0.85f), Color::blue(),
                             Color(0.85f, 0.85f, 0.85f)};
    // The corners run round the ring in order, so red (0) and blue (2) stand diagonally opposite.
    const float cx[4] = {-1, 1, 1, -1}, cz[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        auto& p =
            block(s, r, "Post" + std::to_string(i), {cx[i] * h, t.postHeight * 0.5f, cz[i] * h},
                  {0.4f, t.postHeight, 0.4f}, &corner[i]);
        (void)p;
    }
    for (int level = 0; level < 3; ++level) {
        float y = t.ropeHeights[level];
        std::string n = std::to_string(level);
        block(s, r, "RopeN" + n, {0, y, h}, {span, 0.1f, 0.1f}, &rope);
        block(s, r, "RopeS" + n, {0, y, -h}, {span, 0.1f, 0.1f}, &rope);
        block(s, r, "RopeE" + n, {h, y, 0}, {0.1f, 0.1f, span}, &rope);
        block(s, r, "RopeW" + n, {-h, y, 0}, {0.1f, 0.1f, span}, &rope);
    }
    (void)post;

    // The invisible wall: four boxes on one object, switched off by a finishing hit.
    auto& wall = s.createObject(object_names::ringWall, &r);
    // The wall boxes are 0.4 thick around in, so with h = 8 they span 7.6 to 8 and end at the rope
    // line.
    float wy = t.wallHeight * 0.5f, in = h - 0.2f;
    const Vector3 xs(0.4f, t.wallHeight, span), zs(span, t.wallHeight, 0.4f);
    const Vector3 at[4] = {{in, wy, 0}, {-in, wy, 0}, {0, wy, in}, {0, wy, -in}};
    for (int i = 0; i < 4; ++i) {
        auto& c = wall.addComponent<BoxCollider>();
        c.center = at[i];
        c.size = i < 2 ? xs : zs;
    }

    // Push-back triggers just inside the wall and out-of-ring zones beyond the ropes.
    for (int i = 0; i < 4; ++i) {
        // Sides 0 and 1 lie along x, 2 and 3 along z; the even ones are on the positive side.
        bool alongX = i < 2;
        float sgn = (i % 2 == 0) ? 1.0f : -1.0f;
        // The outer face meets the wall's inner face: with h = 8 and a pushBand of 1, d = 7.1 and
        // the band covers 6.6 to 7.6.
        float d = in - 0.2f - t.pushBand * 0.5f;
        Vector3 pos = alongX ? Vector3(sgn * d, 3, 0) : Vector3(0, 3, sgn * d);
        Vector3 size = alongX ? Vector3(t.pushBand, 6, span) : Vector3(span, 6, t.pushBand);
        auto& push = block(s, r, tag_names::ringPushBack + std::to_string(i), pos, size, nullptr);
        push.tag = tag_names::ringPushBack;
        push.getComponent<Collider>()->setTrigger(true);

        // Starts 0.75 beyond the ropes, where the floor ends: with h = 8 and an outBand of 2, od =
        // 9.75 and the zone covers 8.75 to 10.75.
        float od = h + 0.75f + t.outBand * 0.5f;
        // Reaches the outer edge of the neighbouring zones, so the corners are covered too: 16 + 2
        // * 2.75 = 21.5, or 10.75 either way.
        float olen = span + 2 * (t.outBand + 0.75f);
        Vector3 opos = alongX ? Vector3(sgn * od, 1, 0) : Vector3(0, 1, sgn * od);
        Vector3 osize = alongX ? Vector3(t.outBand, 6, olen) : Vector3(olen, 6, t.outBand);
        auto& out = block(s, r, layer_names::out + std::to_string(i), opos, osize, nullptr);
        out.layer = FightLayers::Out;
        out.getComponent<Collider>()->setTrigger(true);
    }
    return ring;
}

}  // namespace rs
