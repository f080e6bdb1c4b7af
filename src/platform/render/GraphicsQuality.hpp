#pragma once
#include <vector>

namespace rs {

// How much the renderer draws: low is what a budget phone manages at 60 frames a second.
enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

// What each quality sets.
struct QualityLevel {
    int shadowMapSize;    // texels a side; 0: no shadows
    int samples;          // multisampling of the screen's frame; 0: none
    float particleScale;  // fraction of every emitter's particles
    // The 3D pictures' resolution each way as a share of the screen's (and of each render
    // texture's); below 1 the picture is scaled up to the screen, the UI drawn over it sharp.
    float renderScale;
    bool simpleLighting;  // no highlights
    bool coarseMeshes;    // round shapes with a quarter of the triangles
    bool shallowDepth;    // 16-bit depth for the 3D pictures, half the memory of 24
    int framesInFlight;   // frames given to the GL and not yet drawn, at most
};

QualityLevel qualityLevel(GraphicsQuality q);
const char* qualityName(GraphicsQuality q);
// The settings-store key of the player's (or the first run's measured) choice, an int 0-2.
constexpr const char* kGraphicsQualityKey = "graphicsQuality";

// Picks the quality from the renderer's own frame times on the first frames: it starts at
// low, skips a few frames after each change (shaders compile, buffers settle), takes the
// median of the next few and climbs a level while that fits the budget; a level over it
// sends it back one and ends the search. Starting low keeps a weak device from ever
// allocating what high needs, and a level is not even tried when the one below, times the
// least the next costs more, is already over the budget: trying allocates all it needs.
class QualityPicker {
public:
    explicit QualityPicker(float budgetMs = kBudgetMs);
    // Feeds one frame's render time; returns true once the choice is made.
    bool feed(float frameMs);
    bool done() const { return done_; }
    GraphicsQuality quality() const { return quality_; }

    // Three quarters of a 60 Hz frame, leaving the rest to the game.
    static constexpr float kBudgetMs = 12.5f;
    // In a browser, judged from frame to frame: a 60 Hz frame with a quarter to spare.
    static constexpr float kBrowserBudgetMs = 1.25f * 1000.0f / 60.0f;
    static constexpr int kSkip = 3, kSamples = 9;
    // The least the next level's frame costs over this one's, with some margin, from the
    // renderer's frames measured on 3 and on 15 cores: medium 2.4 times low, high 1.55 to
    // 2.3 times medium.
    static constexpr float kMediumOverLow = 2.2f, kHighOverMedium = 1.4f;

private:
    float budget_;
    GraphicsQuality quality_ = GraphicsQuality::Low;
    bool done_ = false;
    int skip_ = kSkip;
    std::vector<float> times_;
};

}  // namespace rs
