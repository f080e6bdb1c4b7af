/*
 * Plays a fixed button script on two live fighters and reduces their pose to one number, so that
 * runs can be compared exactly. The constructor loads the scene and releases the fighters; each
 * step then presses the script's buttons, advances the engine by one fixed step and counts the
 * frame.
 */
#include "scenes/FighterExchange.hpp"

#include <cstring>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace rs {

FighterExchange::FighterExchange(Engine& engine, float fixedStep)
    : engine_(engine), fixedStep_(fixedStep) {
    engine_.time().fixedDeltaTime = fixedStep;
    if (!engine_.scenes().has("exchange"))
        engine_.scenes().add("exchange", [this](Scene& s) { fx_ = buildFighterFixture(s, 3.6f); });
    // The scene builder fills fx_ during this load, so the fighters may not be touched before it.
    engine_.scenes().loadNow("exchange");
    fx_.control->playMode = 2;
    fx_.red->fighting = fx_.blue->fighting = true;
}

// A bout of 6 s at 50 steps a second: walk in, trade punches, back off, come again.
void FighterExchange::press(int f) {
    PlayerFighter& red = *fx_.red;
    PlayerFighter& blue = *fx_.blue;
    // Each press has a later release: Red's walk in is held from frame 20 to 60, 0.8 s at 50 steps
    // a second. The last button is up by 270, so the wrap at 300 starts with none held.
    switch (f) {
        case 20:
            red.right1PressDown();
            break;
        case 60:
            red.right1PressUp();
            break;
        case 70:
            red.attackR1PressDown();
            break;
        case 80:
            red.attackR1PressUp();
            break;
        case 90:
            blue.attackL2PressDown();
            break;
        case 100:
            blue.attackL2PressUp();
            break;
        case 110:
            red.attackL1PressDown();
            break;
        case 120:
            red.attackL1PressUp();
            break;
        case 125:
            blue.attackR2PressDown();
            break;
        case 135:
            blue.attackR2PressUp();
            break;
        case 150:
            blue.right2PressDown();
            break;
        case 175:
            blue.right2PressUp();
            break;
        case 190:
            blue.left2PressDown();
            break;
        case 215:
            blue.left2PressUp();
            break;
        case 220:
            red.attackR1PressDown(), blue.attackL2PressDown();
            break;
        case 232:
            red.attackR1PressUp(), blue.attackL2PressUp();
            break;
        case 250:
            red.left1PressDown();
            break;
        case 270:
            red.left1PressUp();
            break;
        default:
            break;
    }
}

void FighterExchange::step() {
    // Buttons go in before the engine runs, so this frame already sees them. Frame 320 plays
    // script frame 20.
    press(static_cast<int>(frame_ % kScriptFrames));
    engine_.frame(fixedStep_);
    ++frame_;
}

uint64_t FighterExchange::poseHash() const {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken low end first by shifting, so the machine's byte order does not
            // change the hash.
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    // The order of fighters, parts and values is part of the hash: reordering them changes it for
    // the same pose. Each part must exist, as none is tested for null.
    for (const PlayerFighter* f : {fx_.red, fx_.blue}) {
        for (const GameObject* part : f->parts) {
            Vector3 p = part->transform().position();
            Quaternion q = part->transform().rotation();
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) add(v);
        }
    }
    return h;
}

}  // namespace rs
