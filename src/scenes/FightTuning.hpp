#pragma once
#include "platform/math/Vector3.hpp"
#include "scenes/FightWiring.hpp"
#include "scenes/FighterTuning.hpp"

namespace rs {

// What a bot level changes: its driver's timing and decisions and what its fists take from
// Red. Never the bot's body or its physics.
struct BotLevelTuning {
    BotDriverTuning driver;
    float headDamage = 15, bodyDamage = 9;
};

// The scene values of the fight scenes: hit components, the fight camera and the bot.
struct FightTuning {
    // Body distance at the start (Red at -x, the other side at +x).
    float startDistance = 6;

    // Hit components: health a fist takes, the knock-back and the dead force (velocity
    // changes), and the blood the "whatblood" setting is multiplied by.
    float headHealth = 10, bodyHealth = 6;
    // What the bot's fists take from Red (Red's hit components in the single-player scene):
    // the bot's punch power, its main balance lever beside the driver's timing.
    float botHeadDamage = 15, botBodyDamage = 9;
    float headKnock = 2.5f, bodyKnock = 1.5f;
    float deadPunch = 6;
    float bloodReducer = 1;

    // The fight camera: resting pose, how far it may slide along the line, follow rate.
    Vector3 cameraPos{0, 11, -27};
    Vector3 cameraLook{0, 2.8f, 0};
    float cameraMinX = -4, cameraMaxX = 4;
    float cameraFollowRate = 2;
    float cameraFov = 26;
    // On a screen held upright: a higher, nearer pose that looks down into the ring, and a
    // narrower width kept across (what a screen of this aspect shows at the lens's angle),
    // so the ring fills the tall picture and both fighters still stand whole in it.
    Vector3 cameraPosTall{0, 16, -28};
    Vector3 cameraLookTall{0, 4.5f, 3};
    float tallWideAspect = 1.0f;
    // Once a round is decided the camera looks at the loser pulled this far toward the ring's
    // TV (which replays the knock-out) and opens the lens to at least decidedFov, so the
    // fighters and the TV share the picture.
    float decidedTvPull = 0.45f, decidedTvPullTall = 0.5f;
    // Upright the view aims this far from the loser toward the winner.
    float decidedWinnerPullTall = 0.5f;
    float decidedFov = 30, decidedFovTall = 22;
    // How far round the TV screen's middle the round's texts keep clear (its half diagonal).
    float tvKeepClear = 4.1f;

    // The bot: its driver's timing and its body. driver and the damage above are the normal
    // level's; easy and hard replace them.
    BotDriverTuning driver{0.5f, 1.3f, 0.2f, 0.6f, 0.2f, 0.45f};
    // Easy punches seldom and lightly; hard punches often, hits harder and follows a player
    // who backs away.
    BotLevelTuning easyBot{{0.6f, 1.5f, 0.2f, 0.6f, 0.2f, 0.45f}, 11, 7};
    BotLevelTuning hardBot{{0.4f, 1.0f, 0.2f, 0.6f, 0.2f, 0.45f, 4.5f}, 19, 11};
    // The level's values: 0 easy, 1 normal, 2 hard.
    BotLevelTuning botLevel(int level) const {
        if (level == 0) return easyBot;
        if (level == 2) return hardBot;
        return {driver, botHeadDamage, botBodyDamage};
    }
    FighterTuning bot;
    FighterTuning player;
    // Markers of the bot driver (only x counts).
    float centerX = 0, leftX = -1.5f, rightX = 1.5f;
};

}  // namespace rs
