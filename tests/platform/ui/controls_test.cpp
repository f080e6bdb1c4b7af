/*
 * Checks the slider, the filled image and number formatting by their results: values read back,
 * rectangles recorded and strings returned. The slider is driven both by fingers, through the
 * event system and whole frames, and directly through setValue. The image is drawn straight into a
 * RecordingDraw2D, with no frame run. Out-of-range and NaN input appears in the tables beside
 * ordinary values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NumberFormat.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;
using namespace rs::testing;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Controls : public test::EngineFixture {
protected:
    InputFeed& fingers = input;
    EventSystem& events = engine.addSystem<EventSystem>();
    GameObject* canvas = nullptr;

    void SetUp() override {
        // The builder runs when the scene loads, so canvas is null until loadNow returns and then
        // points into the loaded scene.
        engine.scenes().add("ui", [this](Scene& s) { canvas = &createCanvas(s, "Canvas"); });
        ASSERT_TRUE(engine.scenes().loadNow("ui"));
    }
};
}  // namespace

TEST_F(Controls, SliderDragFollowsItsPointerAndStaysInRange) {
    Slider& s = createSlider(engine.scene(), "Music", *canvas, 0, 100, 50);
    s.wholeNumbers = true;
    rectOf(s.gameObject()).place({0.5f, 0.5f}, {0, 0}, {400, 40});
    std::vector<float> changes;
    s.onValueChanged.addListener([&](float v) { changes.push_back(v); });
    engine.runFrames(1);
    UiRect r = rectOf(s.gameObject()).screenRect();
    float y = r.center().y;
    // The handle centre travels between half a handle (the height) in from either end.
    float x0 = r.x + r.height * 0.5f, x1 = r.right() - r.height * 0.5f;

    fingers.down(0, {x0 + (x1 - x0) * 0.25f, y});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(s.value(), 25);
    // A second finger elsewhere does not move it; the first one drags it past the end.
    fingers.down(1, {x0 + (x1 - x0) * 0.9f, y + 200});
    // 0.613 of the way is 61.3, which whole numbers turn into 61.
    fingers.move(0, {x0 + (x1 - x0) * 0.613f, y});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(s.value(), 61) << "whole numbers";
    // Well off the slider in both directions: the press made on it keeps the drag alive, and the
    // value stops at the maximum.
    fingers.move(0, {x1 + 300, y + 150});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(s.value(), 100);
    fingers.up(0, {x1 + 300, y + 150});
    // This finger went down 200 below the slider, so sliding onto it later must not take hold of
    // the handle.
    fingers.move(1, {x0, y});
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(s.value(), 100) << "released, and the other finger never pressed it";
    // The starting 50 is missing because the listener came later. Releasing and the other finger
    // add no entry.
    EXPECT_EQ(changes, (std::vector<float>{25, 61, 100}));

    s.interactable = false;
    fingers.down(2, {x0, y});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(s.value(), 100);
}

TEST_F(Controls, SliderValueIsClampedToItsRange) {
    Slider& s = createSlider(engine.scene(), "Speed", *canvas, 0.5f, 2, 1);
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // NaN falls to the minimum. A reversed range works like the ordered one: in 10..0, 12 gives 10
    // and -1 gives 0. With whole numbers the result must also lie in the range, so 0.2 in 0.5..2.5
    // gives 1, not 0.
    const Case cases[] = {
        {0.5f, 2, false, 1.25f, 1.25f},
        {0.5f, 2, false, 9, 2},
        {0.5f, 2, false, -3, 0.5f},
        {0.5f, 2, false, kNaN, 0.5f},
        {0, 100, true, 3.6f, 4},
        {0, 100, true, 100.4f, 100},
        {10, 0, false, 12, 10},
        {10, 0, false, -1, 0},
        {0.5f, 2.5f, true, 0.2f, 1},
        {3, 3, false, 7, 3},
        // Whole numbers over a range that holds none: the clamped value stands.
        {0.2f, 0.8f, true, 0.5f, 0.5f},
        {0.5f, 0.5f, true, 2, 0.5f},
    };
    for (const Case& c : cases) {
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        // Must hold for the range 3..3 as well, whose span of zero cannot be divided by.
        EXPECT_GE(s.normalizedValue(), 0);
        EXPECT_LE(s.normalizedValue(), 1);
    }
    // A range narrowed after the value was set still reads inside it.
    s.minValue = 0;
    s.maxValue = 100;
    s.wholeNumbers = false;
    s.setValue(80);
    // No setValue follows, so the limit has to be applied on reading: the 80 set before reads as
    // 50.
    s.maxValue = 50;
    EXPECT_FLOAT_EQ(s.value(), 50);
}

TEST_F(Controls, ImageFillIsClampedAndDrawsFromItsOrigin) {
    Image& bar = createImage(engine.scene(), "Health", *canvas, Color::red());
    bar.filled = true;
    rectOf(bar.gameObject()).place({0, 0}, {0, 0}, {400, 20});
    const std::pair<float, float> cases[] = {{0.37f, 0.37f}, {1.7f, 1}, {-0.5f, 0},
                                             {0, 0},         {1, 1},    {kNaN, 0}};
    for (auto [set, expected] : cases) {
        bar.setFillAmount(set);
        EXPECT_FLOAT_EQ(bar.fillAmount(), expected) << set;
    }
    RecordingDraw2D draw;
    bar.setFillAmount(0.25f);
    // The bar is the canvas's one image, so a pass yields one rectangle: a quarter of 400 is 100
    // wide.
    canvas->getComponent<Canvas>()->drawOverlay(draw);
    ASSERT_EQ(draw.rects.size(), 1u);
    EXPECT_FLOAT_EQ(draw.rects[0].x, 0);
    EXPECT_FLOAT_EQ(draw.rects[0].w, 400 * 0.25f);
    bar.fillOrigin = FillOrigin::Right;
    bar.setFillAmount(2);
    draw.rects.clear();
    canvas->getComponent<Canvas>()->drawOverlay(draw);
    EXPECT_FLOAT_EQ(draw.rects[0].w, 400);
    // Half of 400 is 200, and the filled part ends at the right edge, so it starts at x = 200.
    bar.setFillAmount(0.5f);
    draw.rects.clear();
    canvas->getComponent<Canvas>()->drawOverlay(draw);
    EXPECT_FLOAT_EQ(draw.rects[0].x, 200) << "a right-origin bar empties toward the right";
    // An empty bar must add no rectangle at all, not one of zero width.
    bar.setFillAmount(0);
    draw.rects.clear();
    canvas->getComponent<Canvas>()->drawOverlay(draw);
    EXPECT_TRUE(draw.rects.empty());
}

TEST(NumberFormat, FixedPointF0AndF2) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // Exact ties round away from zero: 2.5 gives 3, -2.5 gives -3 and 0.125 gives 0.13. 1.005 and
    // 2.675 are no ties, since the nearest doubles lie just below them. A negative value that
    // rounds to zero loses its sign, and a bare F means two decimals.
    const Case cases[] = {
        {50, "F0", "50"},
        {49.6, "F0", "50"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.4999, "F0", "0"},
        {-0.4, "F0", "0"},
        {100, "F0", "100"},
        {1, "F2", "1.00"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},
        {2.675, "F2", "2.67"},
        {1.999, "F2", "2.00"},
        {-0.001, "F2", "0.00"},
        {-1.5, "F2", "-1.50"},
        {1234.5678, "F2", "1234.57"},
        {0.1f * 3, "F2", "0.30"},
        {0.75, "F", "0.75"},
        {3, "F1", "3.0"},
        {std::nan(""), "F2", "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
    EXPECT_EQ(toFixed(7.25, 0), "7");
    // 7.25 is exact in binary, so this is a true tie and rounds up.
    EXPECT_EQ(toFixed(7.25, 1), "7.3");
}
