/*
 * Checks where UI rectangles end up on the screen. One test loads a canvas once and then changes
 * only the screen's size and safe area, so positions must follow the screen without a reload. The
 * other scales a parent and compares its rectangle and its child's with values worked out by hand.
 * Neither runs a frame: screenRect and raycast are asked directly after the change.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"

using namespace rs;
using namespace rs::testing;

namespace {
// Edges may stick out by 0.01, which absorbs float rounding from scaling. Touching edges count as
// inside.
bool inside(const UiRect& inner, const UiRect& outer) {
    const float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.right() <= outer.right() + e &&
           inner.bottom() <= outer.bottom() + e;
}
// Strict comparisons: rectangles that merely share an edge do not overlap.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
}  // namespace

// Corner controls and a centre panel laid out at a 1280 x 720 reference stay inside the
// safe area, apart, and at their corners on every aspect from 4:3 to 21:9, either way up.
TEST(CanvasLayout, StaysInsideTheSafeAreaFrom4by3To21by9BothWays) {
    Engine engine;
    auto& events = engine.addSystem<EventSystem>();
    const char* corners[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    const Vector2 anchors[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    engine.scenes().add("ui", [&](Scene& s) {
        GameObject& c = createCanvas(s, "Canvas");
        for (int i = 0; i < 4; ++i) {
            auto& p = createPanel(s, corners[i], c, Color::white());
            // The offset points inward from the anchor's corner: +20 at a left or top edge, -20 at
            // a right or bottom one. BottomRight, at (1, 1), is thus shifted by (-20, -20).
            Vector2 a = anchors[i];
            rectOf(p.gameObject())
                .place(a, {a.x > 0 ? -20.f : 20.f, a.y > 0 ? -20.f : 20.f}, {220, 90});
        }
        auto& centre = createPanel(s, "Centre", c, Color::black());
        rectOf(centre.gameObject()).place({0.5f, 0.5f}, {0, 0}, {760, 420});
        auto& strip = createPanel(s, "Strip", c, Color::black());
        rectOf(strip.gameObject()).stretchWidth(0.5f, 0, 40, 10, 10);
    });
    ASSERT_TRUE(engine.scenes().loadNow("ui"));

    struct Size {
        int w, h;
        float insetLeft, insetTop, insetRight, insetBottom;
    };
    // The last two sizes have insets: 1080 x 2520 keeps a safe area of 1080 x 2370, and 2520 x
    // 1080 keeps 2280 x 1040.
    const Size sizes[] = {{1024, 768, 0, 0, 0, 0},      {1280, 720, 0, 0, 0, 0},
                          {2560, 1080, 0, 0, 0, 0},     {768, 1024, 0, 0, 0, 0},
                          {720, 1280, 0, 0, 0, 0},      {1080, 2520, 0, 90, 0, 60},
                          {2520, 1080, 120, 0, 120, 40}};
    for (const Size& sz : sizes) {
        Screen& scr = engine.screen();
        scr.setSize(sz.w, sz.h);
        scr.safeX = sz.insetLeft;
        scr.safeY = sz.insetTop;
        // The safe area is stored as origin and size, so the insets of both sides come off the
        // width and height.
        scr.safeWidth = sz.w - sz.insetLeft - sz.insetRight;
        scr.safeHeight = sz.h - sz.insetTop - sz.insetBottom;
        UiRect safe{scr.safeX, scr.safeY, scr.safeWidth, scr.safeHeight};
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));

        UiRect centre = rectOf(*engine.scene().find("Centre")).screenRect();
        EXPECT_TRUE(inside(centre, safe));
        EXPECT_NEAR(centre.center().x, safe.center().x, 0.01f);
        UiRect strip = rectOf(*engine.scene().find("Strip")).screenRect();
        EXPECT_TRUE(inside(strip, safe));
        EXPECT_GT(strip.width, safe.width * 0.95f) << "a stretched strip spans the width";
        for (int i = 0; i < 4; ++i) {
            UiRect r = rectOf(*engine.scene().find(corners[i])).screenRect();
            EXPECT_TRUE(inside(r, safe)) << corners[i];
            EXPECT_FALSE(overlap(r, centre)) << corners[i];
            // Each corner control is hit at its own centre and found there by name.
            auto at = locateUiObject(engine, corners[i]);
            // Stops here when the control cannot be located, since the next lines dereference the
            // point.
            ASSERT_TRUE(at);
            EXPECT_EQ(events.raycast(*at), engine.scene().find(corners[i]));
            // At 1280 x 720 TopLeft spans x 20 to 240, so its centre at 130 is well within a
            // quarter of the width, 320, from its edge.
            float cornerX = anchors[i].x > 0 ? safe.right() : safe.x;
            EXPECT_LT(std::abs(at->x - cornerX), safe.width * 0.25f) << corners[i];
        }
    }
}

// Local scale grows an object and its children about its pivot, for drawing and hits.
TEST(CanvasLayout, LocalScaleScalesAboutThePivot) {
    Engine engine;
    // The same as the reference size, so the canvas adds no scale of its own and the numbers below
    // are plain units.
    engine.screen().setSize(1280, 720);
    engine.scenes().add("ui", [](Scene& s) {
        GameObject& c = createCanvas(s, "Canvas");
        auto& p = createPanel(s, "Parent", c, Color::white());
        rectOf(p.gameObject()).place({0.5f, 0.5f}, {0, 0}, {200, 100});
        auto& child = createPanel(s, "Child", p.gameObject(), Color::white());
        rectOf(child.gameObject()).place({0, 0}, {0, 0}, {50, 50});
    });
    ASSERT_TRUE(engine.scenes().loadNow("ui"));
    GameObject& parent = *engine.scene().find("Parent");
    // 200 x 100 becomes 400 x 50 about the centre (640, 360), giving x 440 to 840 and y 335 to
    // 385. The z factor must have no effect on the flat rectangle.
    parent.transform().setLocalScale({2, 0.5f, 7});
    UiRect r = rectOf(parent).screenRect();
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 50);
    EXPECT_FLOAT_EQ(r.center().x, 640);
    EXPECT_FLOAT_EQ(r.center().y, 360);
    // Anchored to the parent's top left corner, the child stays on that corner at (440, 335) while
    // its 50 x 50 becomes 100 x 25.
    UiRect c = rectOf(*engine.scene().find("Child")).screenRect();
    EXPECT_FLOAT_EQ(c.x, r.x);
    EXPECT_FLOAT_EQ(c.y, r.y);
    EXPECT_FLOAT_EQ(c.width, 100);
    EXPECT_FLOAT_EQ(c.height, 25);
}
