/*
 * Each trial drives one or both fighters of a loaded fixture frame by frame through the same press
 * and release methods or ragdoll switches, and turns what it saw into a pass flag and a few
 * figures. Most of them lean on StandWatch: begin() fixes the reference head height, sample() must
 * then run after every frame, and standing() gives the verdict at the end. Frame counts stand for
 * time at 60 frames a second, and the table in fighterTrials() ties each function to its start
 * distance and the names of its figures. perturbFighter() varies the starting state from a
 * caller's generator, so one seed gives one sequence of offsets.
 */
#include "scenes/FighterTrials.hpp"

#include <cmath>
#include <string>

#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/TagNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/FighterWatch.hpp"

namespace rs {

namespace {

// Counts fists of the other side landing on this part.
struct FistLog : Component {
    std::string fistTag;
    int hits = 0;
    // Adds 1 when the tag matches and 0 otherwise. Collisions and triggers both count, so a fist
    // registers whichever kind of contact its collider makes.
    void onCollisionEnter(const Collision& c) override { hits += c.tag() == fistTag; }
    void onTriggerEnter(Collider& other) override { hits += other.gameObject().tag == fistTag; }
};

float headY(PlayerFighter& f) {
    return f.parts[Part::Head]->transform().position().y;
}
Vector3 rootPos(PlayerFighter& f) {
    return f.parts[Part::Root]->transform().position();
}

TrialResult idleMinute(Engine& e, FighterFixture& fx) {
    StandWatch w;
    w.begin(*fx.red);
    Vector3 start = rootPos(*fx.red);
    float drift = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        e.runFrames(1);
        w.sample(*fx.red);
        Vector3 d = rootPos(*fx.red) - start;
        // Only x and z enter the drift, so bobbing up and down does not count. The maximum is kept
        // rather than the final distance, so a fighter that wanders off and comes back still shows
        // it.
        drift = std::fmax(drift, std::sqrt(d.x * d.x + d.z * d.z));
    }
    // The first figure is the lowest head height as a percentage of the starting one: a minimum of
    // 3.6 from a start of 4.0 gives 90.
    return {w.standing() && drift < 0.5f, {100 * w.minHead / w.startHead, drift, w.topSpeed}};
}

// Holds one move button of the Red fighter for 3 s after a second of standing.
TrialResult walk(Engine& e, FighterFixture& fx, bool forward) {
    PlayerFighter& f = *fx.red;
    f.fighting = true;
    // The watch begins after this second, so the reference head height is that of the settled
    // fighter and not of the freshly built one.
    e.runFrames(60);
    StandWatch w;
    w.begin(f);
    float x0 = rootPos(f).x;
    forward ? f.right1PressDown() : f.left1PressDown();
    // Taken after the press, so a step flag already raised by the press itself is not counted as a
    // new step.
    bool lastR = f.steppingRight, lastL = f.steppingLeft;
    int steps = 0;
    for (int i = 0; i < 180; ++i) {
        e.runFrames(1);
        w.sample(f);
        // Counts only changes from false to true: a flag that stays up for 15 frames is one step.
        // Both feet can add to the count in the same frame.
        steps += (f.steppingRight && !lastR) + (f.steppingLeft && !lastL);
        lastR = f.steppingRight;
        lastL = f.steppingLeft;
    }
    forward ? f.right1PressUp() : f.left1PressUp();
    // Red faces +x, so the sign makes travel positive in the direction asked for: walking back
    // from x = -2 to x = -3.5 gives 1.5. Moving the wrong way gives a negative value and fails.
    float travel = (rootPos(f).x - x0) * (forward ? 1 : -1);
    return {travel >= 1.0f && steps >= 4 && w.standing(),
            {travel, float(steps), 100 * w.minHead / w.startHead}};
}
TrialResult walkForward(Engine& e, FighterFixture& fx) {
    return walk(e, fx, true);
}
TrialResult walkBack(Engine& e, FighterFixture& fx) {
    return walk(e, fx, false);
}

// Six punches, alternating fists, from within reach: at least one lands on head or body.
TrialResult punchLands(Engine& e, FighterFixture& fx) {
    PlayerFighter& f = *fx.red;
    fx.control->playMode = 2;
    f.fighting = true;
    auto& onHead = fx.blue->parts[Part::Head]->addComponent<FistLog>();
    auto& onBody = fx.blue->parts[Part::Body]->addComponent<FistLog>();
    // Blue's parts carry the logs, so the tag to look for is that of Red's fists.
    onHead.fistTag = onBody.fistTag = tag_names::redHand;
    StandWatch w;
    w.begin(f);
    e.runFrames(60);
    for (int n = 0; n < 6; ++n) {
        // Even n punches with the right fist, odd n with the left. The button is down for 20
        // frames and up for 40, so each punch takes one second and the release must use the same
        // parity as the press.
        n % 2 ? f.attackL1PressDown() : f.attackR1PressDown();
        for (int i = 0; i < 20; ++i) e.runFrames(1), w.sample(f);
        n % 2 ? f.attackL1PressUp() : f.attackR1PressUp();
        for (int i = 0; i < 40; ++i) e.runFrames(1), w.sample(f);
    }
    int hits = onHead.hits + onBody.hits;
    // Standing is not required here; the head figure is only reported. Contacts are summed over
    // head and body, so one punch touching both counts twice.
    return {hits > 0 && w.finite, {float(hits), float(onHead.hits), 100 * w.minHead / w.startHead}};
}

// Ragdoll: the head goes below 40 % of its standing height within 3 s. Returns the frame.
int fall(Engine& e, PlayerFighter& f, float standing) {
    // The result is a zero-based frame index, so 0 is a valid fall and callers must test for a
    // negative value, not for zero.
    f.activateRagdoll();
    for (int i = 0; i < 180; ++i) {
        e.runFrames(1);
        if (headY(f) < 0.4f * standing) return i;
    }
    return -1;
}

TrialResult knockout(Engine& e, FighterFixture& fx) {
    PlayerFighter& f = *fx.red;
    e.runFrames(60);
    float standing = headY(f);
    int fallen = fall(e, f, standing);
    e.runFrames(60);
    StandWatch w;
    // The watch is used only for its finite check on the settled ragdoll; beginning it now keeps
    // the fall out of its minimum.
    w.begin(f);
    w.sample(f);
    // A fall at frame 45 is reported as 0.75 s. One that never came shows 3 s, the full length of
    // the wait in fall().
    return {fallen >= 0 && w.finite,
            {fallen < 0 ? 3.0f : fallen / 60.0f, 100 * headY(f) / standing}};
}

// Knocked down, then recovered: within 4 s the head is back above 85 % of its standing
// height and the fighter stays up for the last second.
TrialResult recovery(Engine& e, FighterFixture& fx) {
    PlayerFighter& f = *fx.red;
    e.runFrames(60);
    float standing = headY(f);
    int fallen = fall(e, f, standing);
    e.runFrames(30);
    f.deactivateRagdoll();
    int up = -1;
    // Starts far above any head height so that the first sample replaces it.
    float lastMin = 1e9f;
    bool finite = true;
    for (int i = 0; i < 240; ++i) {
        e.runFrames(1);
        float h = headY(f);
        // Needed next to the minimum, because std::fmin ignores a NaN operand and would let a
        // broken height pass unseen. StandWatch does not fit here, as its minimum would include
        // the time spent on the floor.
        finite = finite && std::isfinite(h);
        if (up < 0 && h >= 0.85f * standing) up = i;
        // Frames 180 to 239 are the last second. Dips before that are allowed, since the fighter
        // may still be getting up.
        if (i >= 180) lastMin = std::fmin(lastMin, h);
    }
    return {fallen >= 0 && up >= 0 && finite && lastMin >= 0.85f * standing,
            {up < 0 ? 4.0f : up / 60.0f, 100 * lastMin / standing}};
}

// Time scale and fixed step scaled together, as the game speed does; 30 s of game time.
TrialResult speed(Engine& e, FighterFixture& fx, float scale) {
    e.time().timeScale = scale;
    // Scaling the step with the time scale keeps the number of physics steps per frame the same:
    // at 0.5 a frame covers half the game time and so does a step.
    e.time().fixedDeltaTime = 0.02f * scale;
    StandWatch w;
    w.begin(*fx.red);
    // Slower game time needs more frames for the same 30 s: 3600 at scale 0.5, 900 at 2. The scale
    // must be greater than zero.
    int n = static_cast<int>(30 * 60 / scale);
    for (int i = 0; i < n; ++i) {
        e.runFrames(1);
        w.sample(*fx.red);
    }
    return {w.standing(), {100 * w.minHead / w.startHead, w.topSpeed}};
}
TrialResult halfSpeed(Engine& e, FighterFixture& fx) {
    return speed(e, fx, 0.5f);
}
TrialResult doubleSpeed(Engine& e, FighterFixture& fx) {
    return speed(e, fx, 2.0f);
}

// Both fighters walk into each other for 4 s and lean there: neither falls, nothing blows
// up, and they do not pass through each other.
TrialResult clinch(Engine& e, FighterFixture& fx) {
    fx.control->playMode = 2;
    PlayerFighter &r = *fx.red, &b = *fx.blue;
    r.fighting = b.fighting = true;
    e.runFrames(60);
    StandWatch wr, wb;
    wr.begin(r);
    wb.begin(b);
    r.right1PressDown();
    b.left2PressDown();
    float closest = 1e9f;
    bool crossed = false;
    for (int i = 0; i < 240; ++i) {
        e.runFrames(1);
        wr.sample(r);
        wb.sample(b);
        // Positive while Red is on the lower x side of Blue, as they start. A negative gap in a
        // single frame marks them as crossed for good, even if they separate again.
        float gap = b.parts[Part::Body]->transform().position().x -
                    r.parts[Part::Body]->transform().position().x;
        closest = std::fmin(closest, gap);
        crossed = crossed || gap < 0;
    }
    r.right1PressUp();
    b.left2PressUp();
    // The limit on the closest gap makes the trial fail when the fighters stay upright merely
    // because they never met.
    return {wr.standing() && wb.standing() && !crossed && closest < 3.0f,
            {closest, 100 * wr.minHead / wr.startHead, 100 * wb.minHead / wb.startHead}};
}

float uniform(std::mt19937& rng, float a) {
    return std::uniform_real_distribution<float>(-a, a)(rng);
}
// Drawn in a fixed order (x, y, z), unlike arguments of one call.
Vector3 jitter(std::mt19937& rng, float a, bool flat = false) {
    // A flat jitter draws two numbers instead of three, so changing the flag shifts all later
    // draws from the same generator.
    float x = uniform(rng, a), y = flat ? 0 : uniform(rng, a), z = uniform(rng, a);
    return {x, y, z};
}

}  // namespace

// Built on the first call and shared afterwards. Figure names are matched by position with the
// figures each function returns, so reordering one side means reordering the other; unused names
// stay null.
const std::vector<FighterTrial>& fighterTrials() {
    static const std::vector<FighterTrial> trials = {
        {"idle",
         "idle 60 s",
         kFixtureStartDistance,
         {"head min %", "root drift", "top speed"},
         idleMinute},
        {"forward",
         "walk forward 3 s",
         kFixtureStartDistance,
         {"travel", "steps", "head min %"},
         walkForward},
        {"back",
         "walk back 3 s",
         kFixtureStartDistance,
         {"travel", "steps", "head min %"},
         walkBack},
        {"punch", "punch lands", 3.4f, {"contacts", "head contacts", "head min %"}, punchLands},
        {"knockout", "knock-out fall", kFixtureStartDistance, {"fall s", "head after %"}, knockout},
        {"recovery",
         "recovery",
         kFixtureStartDistance,
         {"up after s", "last s head min %"},
         recovery},
        {"half", "game speed 0.5", kFixtureStartDistance, {"head min %", "top speed"}, halfSpeed},
        {"double", "game speed 2", kFixtureStartDistance, {"head min %", "top speed"}, doubleSpeed},
        {"clinch",
         "clinch",
         kFixtureStartDistance,
         {"closest bodies", "red head min %", "blue head min %"},
         clinch},
    };
    return trials;
}

void perturbFighter(PlayerFighter& f, std::mt19937& rng) {
    // The rig's parts hang under a common object, which is moved so that the whole fighter shifts
    // together. Without a parent the root part is moved alone.
    Transform& whole = f.parts[Part::Root]->transform().parent()
                           ? *f.parts[Part::Root]->transform().parent()
                           : f.parts[Part::Root]->transform();
    whole.setPosition(whole.position() + jitter(rng, 0.05f, true));
    for (GameObject* p : f.parts) {
        p->transform().setPosition(p->transform().position() + jitter(rng, 0.01f));
        // Drawn before the Rigidbody check, so a part without one uses up the same random numbers
        // and the offsets of later parts do not change.
        Vector3 v = jitter(rng, 0.2f);
        if (auto* rb = p->getComponent<Rigidbody>()) rb->setVelocity(rb->velocity() + v);
    }
}

}  // namespace rs
