// The real fight scenes' countdown: each spoken word has faded (below 5 % of its peak)
// before the next beat, so three, two, one and "fight" never talk over one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/GameWorld.hpp"
#include "match/MatchController.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioClip.hpp"

namespace rs::test {
namespace {

// Seconds from the clip's start to its last sample above 5 % of its peak.
double audibleLength(const AudioClip& clip) {
    std::vector<float> v = clip.samples();
    float peak = 0;
    for (float x : v) peak = std::max(peak, std::fabs(x));
    size_t last = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (std::fabs(v[i]) > 0.05f * peak) last = i;
    return static_cast<double>(last) / clip.sampleRate();
}

class Countdown : public GameWorld {};

TEST_F(Countdown, EachWordHasFadedBeforeTheNextBeat) {
    store.setInt(settings_keys::player, 2);
    load(scene_names::twoPlayer);
    auto* gc = engine.scene().findObjectOfType<MatchController>();
    ASSERT_NE(gc, nullptr);
    const std::pair<const char*, AudioClipPtr> words[] = {
        {"three", gc->threeSound}, {"two", gc->twoSound}, {"one", gc->oneSound}};
    for (const auto& [word, clip] : words) {
        ASSERT_TRUE(clip) << word;
        double audible = audibleLength(*clip);
        EXPECT_LT(audible, MatchController::kCountdownBeat) << word;
        EXPECT_GT(audible, 0.2) << word << " is cut short";
    }
    ASSERT_TRUE(gc->fightSound);
}

}  // namespace
}  // namespace rs::test
