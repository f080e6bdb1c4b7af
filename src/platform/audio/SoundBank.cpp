#include "platform/audio/SoundBank.hpp"

#include <chrono>
#include <string>

#include "platform/audio/Synth.hpp"
#include "platform/core/Log.hpp"

namespace rs {

const SoundBank& SoundBank::shared() {
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < Synth::punchVariants; ++i) add(Synth::punch(i));
    for (int i = 0; i < Synth::whooshVariants; ++i) add(Synth::whoosh(i));
    for (int i = 0; i < Synth::impactVariants; ++i) add(Synth::impact(i));
    for (int i = 0; i < Synth::gruntVariants; ++i) add(Synth::grunt(i));
    for (auto w : {Synth::Word::Three, Synth::Word::Two, Synth::Word::One, Synth::Word::Fight})
        add(Synth::countdown(w));
    add(Synth::bell());
    add(Synth::crowd());
    add(Synth::cheer());
    add(Synth::click());
    add(Synth::panel());
    add(Synth::energyLow());
    add(Synth::energyOk());
    add(Synth::logo());
    add(Synth::music());
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void SoundBank::add(const AudioClipPtr& clip) {
    clips_[clip->name] = clip;
}

AudioClipPtr SoundBank::get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Log::error("SoundBank: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<AudioClipPtr> SoundBank::group(std::string_view base) const {
    std::vector<AudioClipPtr> out;
    for (int i = 1;; ++i) {
        auto it = clips_.find(std::string(base) + std::to_string(i));
        if (it == clips_.end()) break;
        out.push_back(it->second);
    }
    return out;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace rs
