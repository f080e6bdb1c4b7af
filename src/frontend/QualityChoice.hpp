#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"

namespace rs {

class Button;

// The graphics quality row of the settings panel: one button per level (low, medium,
// high). A press stores "graphicsQuality" and hands the level to the renderer at once; the
// button of the level the renderer draws at is marked (so a choice the first run measured,
// or one made in the other panel, shows too).
class QualityChoice : public Component {
public:
    std::array<Button*, 3> buttons{};
    Color markedColor, markedText, plainColor, plainText;

    void choose(int level);
    // The renderer's level; without a renderer the stored one, high when none is stored.
    int current() const;

    void start() override;
    void update() override;

private:
    void mark();
    int marked_ = -1;
};

}  // namespace rs
