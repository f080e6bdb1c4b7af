#pragma once
#include "platform/core/Engine.hpp"
#include "platform/core/System.hpp"
#include "platform/render/GraphicsQuality.hpp"

namespace rs {

// What every renderer offers the game: the graphics quality. The base keeps the choice and
// the particle share it allows (engine.screen()); a drawing renderer also sizes its shadow
// map and multisampling from it. Headless runs get the same answers as windowed ones.
class Renderer : public System {
public:
    using System::System;

    // Takes effect from the next frame.
    virtual void setQuality(GraphicsQuality q) {
        quality_ = q;
        engine().screen().particleScale = qualityLevel(q).particleScale;
    }
    GraphicsQuality quality() const { return quality_; }
    // False for a renderer that draws nothing (headless runs): what is only ever seen, never
    // read by the game (the crowd's poses), need not be worked out for it.
    virtual bool drawsFrames() const { return true; }

private:
    // High is what a renderer draws before anyone chooses.
    GraphicsQuality quality_ = GraphicsQuality::High;
};

// Whether the engine's renderer draws no frames at all (a headless run). Without a renderer
// the answer is no: tests and tools that read what would be drawn still get it.
inline bool nothingIsDrawn(const Engine& engine) {
    const Renderer* r = engine.system<Renderer>();
    return r && !r->drawsFrames();
}

}  // namespace rs
