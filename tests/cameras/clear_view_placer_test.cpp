// Where the round's texts go: clear of what the player watches, as large as fits.
#include <gtest/gtest.h>

#include "cameras/ClearViewPlacer.hpp"

namespace rs::test {

namespace {

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

TEST(ClearViewPlacer, PlacesTheBoxClearAtTheLargestScaleThatFits) {
    const UiRect stage{0, 100, 1280, 440};
    const Vector2 box{600, 200};
    struct Case {
        const char* what;
        std::vector<UiRect> obstacles;
        float minScale, maxScale;
        bool clear;
    } cases[] = {
        {"nothing to avoid", {}, 1, 1, true},
        {"fighters in the middle", {{400, 100, 480, 440}}, 0.6f, 0.67f, true},
        {"fighters left, TV top right", {{0, 100, 700, 440}, {700, 100, 580, 200}}, 0.95f, 1, true},
        {"only a narrow gap", {{0, 100, 1000, 440}}, 0.35f, 0.47f, true},
        {"nowhere", {{0, 100, 1280, 440}}, 0.35f, 0.35f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = ClearViewPlacer::place(stage, box, c.obstacles, {0.5f, 0.3f}, 0.35f);
        EXPECT_EQ(p.clear, c.clear);
        EXPECT_GE(p.scale, c.minScale - 1e-4f);
        EXPECT_LE(p.scale, c.maxScale + 1e-4f);
        EXPECT_NEAR(p.rect.width, box.x * p.scale, 0.01f);
        // Inside the stage always; clear of every obstacle when it says so.
        EXPECT_GE(p.rect.x, stage.x - 0.5f);
        EXPECT_LE(p.rect.right(), stage.right() + 0.5f);
        EXPECT_GE(p.rect.y, stage.y - 0.5f);
        EXPECT_LE(p.rect.bottom(), stage.bottom() + 0.5f);
        if (p.clear) {
            for (const UiRect& o : c.obstacles) EXPECT_FALSE(overlaps(p.rect, o));
        }
    }
    // Nothing in the way: centred on the preferred spot.
    auto free = ClearViewPlacer::place(stage, box, {}, {0.5f, 0.3f}, 0.35f);
    EXPECT_NEAR(free.rect.center().x, 640, 40);
    EXPECT_NEAR(free.rect.center().y, 100 + 0.3f * 440, 40);
}

// A placement still clear and nearly as large as the best stays put, so the texts do not
// hop as the camera turns; one that an obstacle reaches moves.
TEST(ClearViewPlacer, KeepsAClearPlacementAndLeavesACoveredOne) {
    const UiRect stage{0, 0, 1000, 600};
    ClearViewPlacer::Placement current{{700, 350, 270, 90}, 0.9f, true};
    std::vector<UiRect> fighters{{300, 0, 300, 600}};
    auto kept = ClearViewPlacer::place(stage, {300, 100}, fighters, {0.5f, 0.3f}, 0.35f, &current);
    EXPECT_EQ(kept.rect, current.rect);
    fighters.push_back({650, 300, 200, 200});
    auto moved = ClearViewPlacer::place(stage, {300, 100}, fighters, {0.5f, 0.3f}, 0.35f, &current);
    EXPECT_FALSE(moved.rect == current.rect);
    EXPECT_TRUE(moved.clear);
    for (const UiRect& o : fighters) EXPECT_FALSE(overlaps(moved.rect, o));
}

// A clear placement gives way once a box a quarter larger fits than the one it holds: the
// texts grow back as the fighters move off.
TEST(ClearViewPlacer, LeavesAClearPlacementMuchSmallerThanWhatFits) {
    const UiRect stage{0, 0, 1000, 600};
    const std::vector<UiRect> fighters{{300, 0, 300, 600}};
    struct Case {
        float held;
        bool kept;
    };
    for (const Case& c : {Case{0.85f, true}, Case{0.75f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.held);
        ClearViewPlacer::Placement current{{700, 350, 300 * c.held, 100 * c.held}, c.held, true};
        auto p = ClearViewPlacer::place(stage, {300, 100}, fighters, {0.5f, 0.3f}, 0.35f, &current);
        EXPECT_EQ(p.rect == current.rect, c.kept);
        EXPECT_FLOAT_EQ(p.scale, c.kept ? c.held : 1.0f);
    }
}

}  // namespace rs::test
