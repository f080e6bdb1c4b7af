#pragma once
#include <cstdint>
#include <vector>

#include "opponents/DemoDriver.hpp"

namespace rs {

// Drives the Red demo fighter behind the main menu through control set 1 (the plan is
// DemoDriver's). Its punches sound when inmenu is set or the Red side won the last match
// ("Whowin").
class RedDemoDriver : public DemoDriver {
public:
    RedDemoDriver() : DemoDriver(1) {}

    PlayerFighter* brukoplayer1 = nullptr;
    Transform* root1 = nullptr;
    int32_t whatplaerwin = 0;
    AudioSource* punchSource = nullptr;
    std::vector<AudioClipPtr> punchSounds;

protected:
    Links links() override {
        return {brukoplayer1, root1, &whatplaerwin, punchSource, &punchSounds};
    }
};

}  // namespace rs
