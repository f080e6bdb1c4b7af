#include "scenes/FightScene.hpp"

#include "ads/AdManager.hpp"
#include "cameras/FightCamera.hpp"
#include "cameras/PortraitFit.hpp"
#include "combat/BotHitDetector.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PadControls.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Scene.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Lighting.hpp"
#include "scenes/BotRig.hpp"
#include "scenes/Effects.hpp"
#include "scenes/FightHud.hpp"
#include "scenes/FighterRig.hpp"
#include "scenes/PausePanel.hpp"
#include "scenes/Ring.hpp"
#include "scenes/RingDecor.hpp"
#include "scenes/SideMarks.hpp"

namespace rs {

namespace {

struct Shakes {
    FeedbackPlayer* hit = nullptr;
    FeedbackPlayer* dead = nullptr;
};

// The fight camera: the follow component on a rig object that slides and turns, the
// camera itself on a child so the shakes never fight the follow.
Shakes fightCamera(Scene& s, MatchController& gc, const FightTuning& t) {
    auto& rest = s.createObject("CameraNormalPos");
    rest.transform().setPosition(t.cameraPos);
    rest.transform().lookAt(t.cameraLook);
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
    camObj.addComponent<PortraitFit>().lens = &lens;
    gc.camerafollow = &follow;
    gc.mainCam = &lens;

    Shakes sh;
    auto& hit = rig.addComponent<FeedbackPlayer>();
    hit.shake.target = &camObj.transform();
    hit.shake.amplitude = 0.12f;
    hit.rumble.lowFrequency = 0.4f;
    auto& dead = rig.addComponent<FeedbackPlayer>();
    dead.shake.target = &camObj.transform();
    dead.shake.amplitude = 0.35f;
    dead.shake.duration = 0.6f;
    dead.shake.frequency = 16;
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

// What every hit component of either kind gets from the scene.
template <class H>
void dressHit(Scene& s, H& h, bool head, const FightTuning& t) {
    h.healthFloat = head ? t.headHealth : t.bodyHealth;
    h.forcepunchfloat = head ? t.headKnock : t.bodyKnock;
    h.deadPunchFloat = t.deadPunch;
    h.bloodReducer = t.bloodReducer;
    h.punchParticle = makePunchEffect;
    h.bloodTemplate = makeBloodEffect;
    h.bloodparticle = &bloodDrops(s, h.gameObject());
    h.ImpactSource = &h.gameObject().template addComponent<AudioSource>();
    h.Impactsounds = SoundBank::shared().group("impact");
    h.soundcalbool = true;
}

void dressPlayerHits(Scene& s, const HitPair& p, const Shakes& sh, const FightTuning& t) {
    for (HitDetector* h : {p.head, p.body}) {
        if (!h) continue;
        dressHit(s, *h, h == p.head, t);
        h->PunchFeedbacks = h->PunchFeedbacks2 = sh.hit;
        h->DeadFeedbacks = h->DeadFeedbacks2 = sh.dead;
    }
}

struct Common {
    MatchController* gc = nullptr;
    FightButtons* router = nullptr;
    PlayerFighter* red = nullptr;
    Shakes shakes;
};

Common common(Scene& s, bool bot, const FightTuning& t) {
    Common c;
    lighting(s);
    makeRing(s);
    s.createObject(object_names::adManager).addComponent<AdManager>();
    auto& gco = s.createObject(object_names::matchController);
    c.gc = &gco.addComponent<MatchController>();
    c.gc->isbot = bot;
    c.gc->singlePlayer = bot;
    c.gc->Ringorunmezcol = s.find(object_names::ringWall);
    c.router = &s.createObject(object_names::fightButtons).addComponent<FightButtons>();
    c.gc->fightButtons = c.router;
    c.shakes = fightCamera(s, *c.gc, t);
    c.red = &makeFighter(s, FighterSide::Red, {-t.startDistance * 0.5f, 0, 0}, t.player);
    c.gc->brukoPlayer1 = c.red;
    if (c.gc->camerafollow && c.red->Head)
        c.gc->camerafollow->redLookAt = &c.red->Head->transform();
    return c;
}

// What both fight scenes add once the fighters and the HUD stand: the crowd under the
// fight (the music the settings' slider sets), the pause and in-game settings interface, and
// the life round the ring (TV screen, spotlights, flags), which looks the fighters up.
void finish(Scene& s, MatchController& gc, PlayerFighter& red, PlayerFighter* blue) {
    // Pads play as thumbs do; Start pauses and resumes like the pause button, and a pad
    // pulled out mid-fight pauses it (never resumes it).
    auto& pads = gc.gameObject().addComponent<PadControls>();
    pads.red = &red;
    pads.blue = blue;
    pads.onPauseRequested = [&gc](int, bool padLost) {
        if (MatchController::isGamePaused) {
            if (!padLost) gc.continueFight();
        } else if (gc.startBool) {
            gc.pauseFight();
        }
    };
    auto& music = s.createObject(object_names::fightMusic).addComponent<AudioSource>();
    music.clip = SoundBank::shared().get("crowd");
    music.loop = true;
    music.playOnAwake = true;
    gc.music = &music;
    addPausePanel(s, gc);
    addRingDecor(s);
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
    if (bot.Head) c.gc->camerafollow->botLookAt = &bot.Head->transform();
    HitPair redHits = addHitComponents(*c.red, true, c.red, nullptr, &bot);
    dressPlayerHits(s, redHits, c.shakes, t);
    if (redHits.head) redHits.head->healthFloat = t.botHeadDamage;
    if (redHits.body) redHits.body->healthFloat = t.botBodyDamage;
    BotHitPair bh = addBotHitComponents(bot, *c.red);
    for (BotHitDetector* h : {bh.head, bh.body}) {
        if (!h) continue;
        dressHit(s, *h, h == bh.head, t);
        h->botpunchFeedbacks = c.shakes.hit;
        h->botdeadFeedbacks = c.shakes.dead;
    }
    Transform& center = marker(s, object_names::ringCentre, t.centerX);
    Transform& left = marker(s, object_names::ringLeft, t.leftX);
    Transform& right = marker(s, object_names::ringRight, t.rightX);
    c.gc->botcontroller = &addBotDriver(s, bot, center, left, right, t.driver);
    makeFightHud(s, *c.gc, *c.router);
    finish(s, *c.gc, *c.red, nullptr);
}

void buildTwoPlayerScene(Scene& s, const FightTuning& t) {
    Common c = common(s, false, t);
    PlayerFighter& blue =
        makeFighter(s, FighterSide::Blue, {t.startDistance * 0.5f, 0, 0}, t.player);
    c.gc->brukoPlayer2 = &blue;
    addSideMarksIfWanted(s, blue);
    c.router->brukoPlayer2 = &blue;
    if (blue.Head) c.gc->camerafollow->blueLookAt = &blue.Head->transform();
    dressPlayerHits(s, addHitComponents(*c.red, true, c.red, &blue, nullptr), c.shakes, t);
    dressPlayerHits(s, addHitComponents(blue, false, c.red, &blue, nullptr), c.shakes, t);
    makeFightHud(s, *c.gc, *c.router);
    finish(s, *c.gc, *c.red, &blue);
}

}  // namespace rs
