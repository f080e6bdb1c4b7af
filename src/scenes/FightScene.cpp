#include "scenes/FightScene.hpp"

#include "ads/AdManager.hpp"
#include "cameras/ClearViewPlacer.hpp"
#include "cameras/FightCamera.hpp"
#include "cameras/PortraitFit.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PadControls.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SettingsKeys.hpp"
#include "names/TagNames.hpp"
#include "opponents/BotDriver.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Lighting.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/BotRig.hpp"
#include "scenes/CrowdStands.hpp"
#include "scenes/Effects.hpp"
#include "scenes/FightHud.hpp"
#include "scenes/FighterRig.hpp"
#include "scenes/MenuUi.hpp"
#include "scenes/PausePanel.hpp"
#include "scenes/Ring.hpp"
#include "scenes/RingDecor.hpp"
#include "scenes/SideMarks.hpp"
#include "scenes/TvReplaySet.hpp"

namespace rs {

namespace {

// What the fight camera's rig gives the rest of the scene: the follow and its shakes.
struct CameraRig {
    FightCamera* follow = nullptr;
    FeedbackPlayer* hit = nullptr;
    FeedbackPlayer* dead = nullptr;
};

// The fight camera: the follow component on a rig object that slides and turns, the
// camera itself on a child so the shakes never fight the follow.
CameraRig fightCamera(Scene& s, MatchController& gc, const FightTuning& t) {
    bool tall = menu_ui::portrait(s);
    auto& rest = s.createObject("CameraNormalPos");
    rest.transform().setPosition(tall ? t.cameraPosTall : t.cameraPos);
    rest.transform().lookAt(tall ? t.cameraLookTall : t.cameraLook);
    auto& rig = s.createObject("FightCamera");
    rig.transform().setPositionAndRotation(rest.transform().position(),
                                           rest.transform().rotation());
    auto& follow = rig.addComponent<FightCamera>();
    follow.match = &gc;
    follow.minX = t.cameraMinX;
    follow.maxX = t.cameraMaxX;
    follow.followRate = t.cameraFollowRate;
    follow.restPose = &rest.transform();
    // The zoom turns a lens that never draws; the screen's camera draws it fitted to the
    // screen, so a phone held upright still shows both fighters whole.
    auto& lens = rig.addComponent<Camera>();
    lens.fieldOfView = t.cameraFov;
    lens.setEnabled(false);
    auto& camObj = s.createObject(object_names::mainCamera, &rig.transform());
    camObj.tag = tag_names::mainCamera;
    auto& cam = camObj.addComponent<Camera>();
    cam.fieldOfView = t.cameraFov;
    auto& fit = camObj.addComponent<PortraitFit>();
    fit.lens = &lens;
    if (tall) fit.wideAspect = t.tallWideAspect;
    gc.fightCamera = &follow;
    gc.mainCam = &lens;

    CameraRig sh;
    sh.follow = &follow;
    auto& hit = rig.addComponent<FeedbackPlayer>();
    hit.shake.target = &camObj.transform();
    hit.shake.amplitude = 0.12f;
    hit.rumble.lowFrequency = 0.4f;
    auto& dead = rig.addComponent<FeedbackPlayer>();
    dead.shake.target = &camObj.transform();
    dead.shake.amplitude = 0.35f;
    dead.shake.duration = 0.6f;
    dead.shake.frequency = 16;
    // A knock-out buzzes the phone longer than a hit.
    dead.rumble.phoneSeconds = 0.12f;
    sh.hit = &hit;
    sh.dead = &dead;
    return sh;
}

void lighting(Scene& s) {
    auto& env = s.createObject("Lighting");
    auto& light = env.addComponent<Lighting>();
    light.direction = Vector3(-0.35f, -1.0f, 0.45f);
    light.fogStart = 30;
    light.fogEnd = 120;
}

ParticleEmitter& bloodDrops(Scene& s, GameObject& part) {
    auto& o = s.createObject(part.name + "Blood", &part.transform());
    auto& e = o.addComponent<ParticleEmitter>();
    e.loop = false;
    e.duration = 0.1f;
    e.rateOverTime = 0;
    e.bursts = {{0, 12}};
    e.gravity = 1;
    e.speed = {1, 3};
    e.lifetime = {0.5f, 0.9f};
    e.size = {0.06f, 0.14f};
    e.startColor = Color(0.7f, 0.02f, 0.02f);
    e.endColor = Color(0.45f, 0, 0, 0.5f);
    toneDown(e, flashScale(s));
    return e;
}

// What every hit component gets from the scene.
void dressHits(Scene& s, const HitPair& p, const CameraRig& sh, const FightTuning& t) {
    for (HitDetector* h : {p.head, p.body}) {
        if (!h) continue;
        bool head = h == p.head;
        h->hitDamage = head ? t.headHealth : t.bodyHealth;
        h->knockBackSpeed = head ? t.headKnock : t.bodyKnock;
        h->deadForceSpeed = t.deadPunch;
        h->bloodReducer = t.bloodReducer;
        h->punchEffect = makePunchEffect;
        h->bloodEffect = makeBloodEffect;
        h->bloodDrops = &bloodDrops(s, h->gameObject());
        h->impactSource = &h->gameObject().addComponent<AudioSource>();
        h->impactClips = SoundBank::shared().group("impact");
        h->impactSounds = true;
        h->hitShake = sh.hit;
        h->deadShake = sh.dead;
    }
}

struct Common {
    MatchController* gc = nullptr;
    FightButtons* router = nullptr;
    PlayerFighter* red = nullptr;
    CameraRig shakes;
};

Common common(Scene& s, bool bot, const FightTuning& t) {
    Common c;
    lighting(s);
    makeRing(s);
    s.createObject(object_names::adManager).addComponent<AdManager>();
    auto& gco = s.createObject(object_names::matchController);
    c.gc = &gco.addComponent<MatchController>();
    c.gc->blueIsBot = bot;
    c.gc->singlePlayer = bot;
    c.gc->ringCollider = s.find(object_names::ringWall);
    c.router = &s.createObject(object_names::fightButtons).addComponent<FightButtons>();
    c.gc->fightButtons = c.router;
    c.shakes = fightCamera(s, *c.gc, t);
    c.red = &makeFighter(s, FighterSide::Red, {-t.startDistance * 0.5f, 0, 0}, t.player);
    c.gc->redFighter = c.red;
    if (c.red->parts[Part::Head])
        c.shakes.follow->redLookAt = &c.red->parts[Part::Head]->transform();
    return c;
}

// What both fight scenes add once the fighters and the HUD stand: the crowd under the
// fight (the music the settings' slider sets), the pause and in-game settings interface, and
// the life round the ring (TV screen, spotlights, flags), which looks the fighters up.
void finish(Scene& s, MatchController& gc, PlayerFighter& red, PlayerFighter* blue,
            FightCamera& camera, const FightTuning& t) {
    // Pads play as thumbs do; Start pauses and resumes like the pause button, and a pad
    // pulled out mid-fight pauses it (never resumes it).
    auto& pads = gc.gameObject().addComponent<PadControls>();
    pads.red = &red;
    pads.blue = blue;
    pads.onPauseRequested = [&gc](int, bool padLost) {
        if (MatchController::fightPaused) {
            if (!padLost) gc.continueFight();
        } else if (gc.fighting) {
            gc.pauseFight();
        }
    };
    auto& music = s.createObject(object_names::fightMusic).addComponent<AudioSource>();
    music.clip = SoundBank::shared().get("crowd");
    music.loop = true;
    music.playOnAwake = true;
    gc.music = &music;
    addPausePanel(s, gc);
    RingDecor decor = addRingDecor(s);
    addTvReplay(s, gc, decor);
    addCrowd(s, gc);
    camera.tvScreen = &decor.tvScreen->transform();
    bool tall = menu_ui::portrait(s);
    camera.tvPull = tall ? t.decidedTvPullTall : t.decidedTvPull;
    camera.winnerPull = tall ? t.decidedWinnerPullTall : 0.0f;
    camera.decidedFov = tall ? t.decidedFovTall : t.decidedFov;
    camera.lens = gc.mainCam;
    // The round's texts keep off the TV too, which replays the knock-out under them.
    auto* placer = gc.finishObject ? gc.finishObject->getComponent<ClearViewPlacer>() : nullptr;
    if (!placer)
        Log::error("fight scene: the finish panel has no placer for the TV");
    else
        placer->watched.push_back({&decor.tvScreen->transform(), t.tvKeepClear});
}

Transform& marker(Scene& s, const char* name, float x) {
    auto& o = s.createObject(name);
    o.transform().setPosition({x, 0, 0});
    return o.transform();
}

}  // namespace

void buildSinglePlayerScene(Scene& s, const FightTuning& t) {
    Common c = common(s, true, t);
    BotFighter& bot = makeBotFighter(s, {t.startDistance * 0.5f, 0, 0}, t.bot);
    c.gc->bot = &bot;
    addSideMarksIfWanted(s, bot);
    c.router->bot = &bot;
    if (bot.parts[Part::Head]) c.shakes.follow->botLookAt = &bot.parts[Part::Head]->transform();
    HitPair redHits = addHitComponents(*c.red, Side::Red, HitDetector::kPlayerRules, *c.gc, *c.red,
                                       nullptr, &bot);
    dressHits(s, redHits, c.shakes, t);
    // The stored level sets the bot's driver and what its fists take from Red (at the normal
    // level more than Red's own fists take from it).
    const BotLevelTuning level =
        t.botLevel(s.engine().hasPrefs() ? settings_keys::storedBotLevel(s.engine().prefs()) : 1);
    if (redHits.head) redHits.head->hitDamage = level.headDamage;
    if (redHits.body) redHits.body->hitDamage = level.bodyDamage;
    dressHits(
        s, addHitComponents(bot, Side::Blue, HitDetector::kBotRules, *c.gc, *c.red, nullptr, &bot),
        c.shakes, t);
    Transform& center = marker(s, object_names::ringCentre, t.centerX);
    Transform& left = marker(s, object_names::ringLeft, t.leftX);
    Transform& right = marker(s, object_names::ringRight, t.rightX);
    Transform* redRoot =
        c.red->parts[Part::Root] ? &c.red->parts[Part::Root]->transform() : nullptr;
    c.gc->botDriver = &addBotDriver(s, bot, center, left, right, level.driver, redRoot);
    makeFightHud(s, *c.gc, *c.router);
    finish(s, *c.gc, *c.red, nullptr, *c.shakes.follow, t);
}

void buildTwoPlayerScene(Scene& s, const FightTuning& t) {
    Common c = common(s, false, t);
    PlayerFighter& blue =
        makeFighter(s, FighterSide::Blue, {t.startDistance * 0.5f, 0, 0}, t.player);
    c.gc->bluePlayer = &blue;
    addSideMarksIfWanted(s, blue);
    c.router->bluePlayer = &blue;
    if (blue.parts[Part::Head]) c.shakes.follow->blueLookAt = &blue.parts[Part::Head]->transform();
    for (auto [fighter, side] :
         {std::pair<PlayerFighter*, Side>{c.red, Side::Red}, {&blue, Side::Blue}})
        dressHits(s,
                  addHitComponents(*fighter, side, HitDetector::kPlayerRules, *c.gc, *c.red, &blue,
                                   nullptr),
                  c.shakes, t);
    makeFightHud(s, *c.gc, *c.router);
    finish(s, *c.gc, *c.red, &blue, *c.shakes.follow, t);
}

}  // namespace rs
