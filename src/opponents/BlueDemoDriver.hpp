#pragma once
#include <cstdint>
#include <vector>

#include "opponents/DemoDriver.hpp"

namespace rs {

// Drives the Blue demo fighter behind the main menu through control set 2 (the plan is
// DemoDriver's). Its punches sound when inmenu is set or the Blue side won the last match
// ("Whowin").
class BlueDemoDriver : public DemoDriver {
public:
    BlueDemoDriver() : DemoDriver(2) {}

    PlayerFighter* brukoplayer2 = nullptr;
    Transform* root2 = nullptr;
    int32_t whatplayerwin = 0;
    AudioSource* punchsource = nullptr;
    std::vector<AudioClipPtr> punchsounds;

protected:
    Links links() override {
        return {brukoplayer2, root2, &whatplayerwin, punchsource, &punchsounds};
    }
};

}  // namespace rs
