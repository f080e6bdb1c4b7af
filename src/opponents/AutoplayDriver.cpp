/*
 * Turns what is on screen into pointer presses for up to two simulated players. Each input poll
 * takes one time stamp, then runs every enabled player through the same order: lift expired
 * fingers, check that the fight is on, wait out the pause, then rest, approach, back away or
 * punch. A press only records its button and its release time, so a later poll has to lift it; a
 * scene load or the end of the fight lifts it early.
 */
#include "opponents/AutoplayDriver.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Slider.hpp"

namespace rs {

AutoplayDriver::AutoplayDriver(Engine& engine, bool red, bool blue, uint64_t seed)
    : System(engine), rng_(seed ^ 0xa0705u) {
    // The four pointer ids differ, so the input system can keep all the fingers down at once as
    // separate pointers.
    players_[0].on = red;
    players_[0].side = Side::Red;
    players_[0].move.id = 10;
    players_[0].fist.id = 11;
    players_[1].on = blue;
    players_[1].side = Side::Blue;
    players_[1].move.id = 12;
    players_[1].fist.id = 13;
}

void AutoplayDriver::afterSceneLoad() {
    // The buttons under the fingers are gone: lift them where they are.
    for (Player& p : players_) {
        release(p.move);
        release(p.fist);
        p.wasLive = false;
        p.resting = false;
    }
}

// When the button can't be located the finger stays up with an empty name, so a later decision is
// free to press again.
void AutoplayDriver::press(Finger& f, const std::string& button, double hold) {
    auto at = locateUiObject(engine(), button);
    if (!at) return;
    engine().input().pointerDown(f.id, *at);
    f.button = button;
    f.until = now_ + hold;
}

// Lifts the finger at its last known pointer position. A finger that is already up sends nothing,
// so callers needn't check first.
void AutoplayDriver::release(Finger& f) {
    if (f.button.empty()) return;
    Vector2 at;
    if (const Input::Pointer* p = engine().input().pointer(f.id)) at = p->position;
    engine().input().pointerUp(f.id, at);
    f.button.clear();
}

void AutoplayDriver::pollInput() {
    now_ = engine().time().realtimeSinceStartup;
    for (Player& p : players_)
        if (p.on) play(p);
}

void AutoplayDriver::play(Player& p) {
    Engine& e = engine();
    bool red = p.side == Side::Red;
    // Let go of whatever was held long enough; a press and its release are frames apart.
    bool justReleased = false;
    // This runs ahead of the nextAction test, so a hold ends on time even during a long pause.
    for (Finger* f : {&p.move, &p.fist})
        if (!f->button.empty() && now_ >= f->until) {
            release(*f);
            justReleased = true;
        }
    if (justReleased) return;

    // The fight is on while the health bars are up and no round result is shown.
    const Scene& scene = e.scene();
    bool live = healthPanel_.get(scene) && !finishPanel_.get(scene);
    GameObject* me = (red ? redBody_ : blueBody_).get(scene);
    GameObject* other = (red ? blueBody_ : redBody_).get(scene);
    // Against the bot there is no blue body to find, so Red measures its distance to the bot's
    // body.
    if (red && !other) other = botBody_.get(scene);
    int side = red ? 0 : 1;
    if (!live || !me || !other) {
        p.wasLive = false;
        release(p.move);
        release(p.fist);
        return;
    }
    // The first live frame only draws a reaction delay, and wasLive keeps later frames from
    // drawing it again.
    if (!p.wasLive) {
        p.wasLive = true;
        p.nextAction = now_ + pick(style.reactMin, style.reactMax);
    }
    if (now_ < p.nextAction) return;

    float d = std::fabs(other->transform().position().x - me->transform().position().x);
    std::string n = red ? "1" : "2";
    // Red's forward is its right button; Blue faces the other way.
    std::string forward = red ? "right" + n + "Button" : "left" + n + "Button";
    std::string back = red ? "left" + n + "Button" : "right" + n + "Button";

    if (GameObject* bar = energyBars_[side].get(scene)) {
        if (auto* s = bar->getComponent<Slider>()) {
            float v = s->value();
            // Two thresholds keep the state from flickering: with the default 25, a bar at 24
            // starts the rest, 60 leaves it unchanged and 90 ends it.
            if (v < style.restBelow) p.resting = true;
            if (v >= 90) p.resting = false;
        }
    }

    if (p.resting) {
        // Tired: keep away until the bar is back.
        if (d < style.reach + 1.0f && p.move.button.empty())
            press(p.move, back, pick(style.stepMin, style.stepMax));
        p.nextAction = now_ + pick(style.gapMin, style.gapMax);
        return;
    }
    if (d > style.reach) {
        // The distance is checked again within 0.25 s, but a step already held runs to its own
        // end.
        if (p.move.button.empty()) press(p.move, forward, pick(style.stepMin, style.stepMax));
        p.nextAction = now_ + pick(0.05f, 0.25f);
        return;
    }
    // Three times in ten it gives ground with a half-length step (0.125 to 0.35 s by default);
    // otherwise it goes on to punch from here.
    if (d < style.tooClose && p.move.button.empty() && rng_.value() < 0.3f) {
        press(p.move, back, pick(style.stepMin, style.stepMax) * 0.5f);
        p.nextAction = now_ + pick(0.1f, 0.3f);
        return;
    }
    // In reach: a punch with whichever fist button is on screen.
    const std::string& l = leftFistButtons_[side].name();
    const std::string& r = rightFistButtons_[side].name();
    bool hasL = leftFistButtons_[side].get(scene), hasR = rightFistButtons_[side].get(scene);
    if (p.fist.button.empty() && (hasL || hasR)) {
        const std::string& which = hasL && hasR ? (rng_.value() < 0.5f ? l : r) : hasL ? l : r;
        press(p.fist, which, pick(style.holdMin, style.holdMax));
    }
    // The pause counts from the press, not the release. One roll settles both extras: by default
    // below 0.12 gives a breather and above 0.9 a step back, so the two never coincide.
    float roll = rng_.value();
    if (roll < style.breatherChance)
        p.nextAction = now_ + pick(style.breatherMin, style.breatherMax);
    else
        p.nextAction = now_ + pick(style.gapMin, style.gapMax);
    if (roll > 1 - style.backOffChance && p.move.button.empty())
        press(p.move, back, pick(style.stepMin, style.stepMax));
}

}  // namespace rs
