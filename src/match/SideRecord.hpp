#pragma once
#include <cstdint>
#include <vector>

namespace rs {

class GameObject;
class Image;
class Slider;

// What the match keeps of one side in a round: its health, stars and exhaustion, and the
// HUD that shows them (links set by the scene).
struct SideRecord {
    // A full bar is 100; never clamped (the bar keeps its fill within 0..1).
    float health = 100;
    // Stars of this match, read back from the store at the round's start.
    int32_t stars = 0;
    // Raised by the side's fighter when its energy runs out, cleared by the energy-bar
    // recovery (one writer each way).
    bool exhausted = false;
    // This side won the round (at most one side, at most once per round).
    bool wonRound = false;

    Image* healthBar = nullptr;
    Slider* energyBar = nullptr;
    GameObject* scoreMark = nullptr;
    // Five stars; elements 0 to 4 are used.
    std::vector<GameObject*> starMarks;
    GameObject* winParticle = nullptr;
};

}  // namespace rs
