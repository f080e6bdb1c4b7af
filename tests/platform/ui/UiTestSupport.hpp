/*
 * Helpers that turn what the UI does into plain lists a test can compare. PointerRecorder sits on
 * an object and writes the pointer calls it gets into a Journal shared by several objects, so the
 * order between objects is kept too. RecordingDraw2D stands where a renderer would and stores
 * rectangles instead of drawing them.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/ui/EventSystem.hpp"
#include "support/InputFeed.hpp"

namespace rs::testing {

using test::InputFeed;

// A journal of pointer events as they arrive: "Object.event#pointer".
struct Journal {
    std::vector<std::string> lines;
};

struct PointerRecorder : Component {
    explicit PointerRecorder(Journal& j) : journal(j) {}
    // Held by reference, so the journal has to outlive the component.
    Journal& journal;
    void add(const char* what, const PointerEventData& e) {
        journal.lines.push_back(gameObject().name + "." + what + "#" + std::to_string(e.pointerId));
    }
    void onPointerEnter(const PointerEventData& e) override { add("enter", e); }
    void onPointerExit(const PointerEventData& e) override { add("exit", e); }
    void onPointerDown(const PointerEventData& e) override { add("down", e); }
    void onPointerUp(const PointerEventData& e) override { add("up", e); }
    void onPointerClick(const PointerEventData& e) override { add("click", e); }
};

// Records the 2D calls of one overlay pass.
struct RecordingDraw2D : Draw2D {
    struct Rect {
        float x, y, w, h;
        Color c;
    };
    // Grows with each call; clear it between passes to see one pass alone.
    std::vector<Rect> rects;
    Vector2 screenSize() const override { return {1280, 720}; }
    void rect(float x, float y, float w, float h, const Color& c) override {
        rects.push_back({x, y, w, h, c});
    }
    // Images join the plain rectangles in one list, without their texture.
    void image(float x, float y, float w, float h, const Texture2DHandle&, const Color& c, float,
               float, float, float) override {
        rects.push_back({x, y, w, h, c});
    }
    // Text is dropped, so labels do not add to the count of rectangles.
    void text(const Font&, std::string_view, float, float, float, const Color&) override {}
    Texture2DHandle createTexture(const uint8_t*, int w, int h) override { return {1, w, h}; }
};

}  // namespace rs::testing
