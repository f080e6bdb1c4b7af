#pragma once

namespace rs {

// The drawable surface in pixels and the part of it that is safe from notches and rounded
// corners. The application keeps it current (window resize, high-DPI); headless runs keep
// the size given with --size.
struct Screen {
    int width = 1280;
    int height = 720;
    // Safe area as a pixel rectangle inside the screen.
    float safeX = 0, safeY = 0, safeWidth = 1280, safeHeight = 720;
    float dpi = 96;
    // Share of each particle emitter's particles the graphics quality allows (1: all).
    float particleScale = 1;
    void setSize(int w, int h) {
        width = w;
        height = h;
        safeX = safeY = 0;
        safeWidth = static_cast<float>(w);
        safeHeight = static_cast<float>(h);
    }
};

}  // namespace rs
