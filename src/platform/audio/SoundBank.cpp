/*
 * Maps clip names to maker functions and keeps each clip once it has been made. The constructor
 * registers all the names without synthesising anything, and later calls only fill in entries.
 * get(), group() and buildAll() take the mutex and go through build(), which makes a clip when its
 * entry is still empty. The countdown words try the carried recording before the formant version.
 */
#include "platform/audio/SoundBank.hpp"

#include <chrono>
#include <string>

#include "platform/audio/SpokenWord.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/Log.hpp"

namespace rs {

SoundBank& SoundBank::shared() {
    static SoundBank bank;
    return bank;
}

namespace {

// The countdown is a real voice carried in the binary; the formant speaker stands in only if
// those bytes were ever broken (SpokenWord logs that).
AudioClipPtr spoken(Synth::Word w) {
    auto clip = SpokenWord::countdown(w);
    return clip ? clip : Synth::countdown(w);
}

}  // namespace

SoundBank::SoundBank() {
    auto add = [this](std::string name, std::function<AudioClipPtr()> make) {
        clips_[std::move(name)] = Entry{std::move(make), nullptr};
    };
    // Names count from 1 but variants from 0, so "punch1" is variant 0. The inner lambda copies
    // make and i because it is called long after this loop has ended.
    auto numbered = [&](const char* base, int count, AudioClipPtr (*make)(int)) {
        for (int i = 0; i < count; ++i)
            add(base + std::to_string(i + 1), [make, i] { return make(i); });
    };
    numbered("punch", Synth::punchVariants, [](int v) { return Synth::punch(v); });
    numbered("whoosh", Synth::whooshVariants, [](int v) { return Synth::whoosh(v); });
    numbered("impact", Synth::impactVariants, [](int v) { return Synth::impact(v); });
    numbered("grunt", Synth::gruntVariants, [](int v) { return Synth::grunt(v); });
    add("three", [] { return spoken(Synth::Word::Three); });
    add("two", [] { return spoken(Synth::Word::Two); });
    add("one", [] { return spoken(Synth::Word::One); });
    add("fight", [] { return spoken(Synth::Word::Fight); });
    add("bell", [] { return Synth::bell(); });
    add("crowd", [] { return Synth::crowd(); });
    add("cheer", [] { return Synth::cheer(); });
    add("click", [] { return Synth::click(); });
    add("panel", [] { return Synth::panel(); });
    add("energyLow", [] { return Synth::energyLow(); });
    add("energyOk", [] { return Synth::energyOk(); });
    add("logo", [] { return Synth::logo(); });
    add("music", [] { return Synth::music(); });
}

// The caller must hold mutex_; it is not recursive, so locking here would deadlock. Only the
// make() call is timed, so work a clip puts off until later is not counted. A null result is not
// remembered, and the next request tries again.
AudioClipPtr SoundBank::build(Entry& e) {
    if (!e.clip) {
        auto t0 = std::chrono::steady_clock::now();
        e.clip = e.make();
        buildSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return e.clip;
}

AudioClipPtr SoundBank::get(std::string_view name) {
    {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(name);
        if (it != clips_.end()) return build(it->second);
    }
    Log::error("SoundBank: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<AudioClipPtr> SoundBank::group(std::string_view base) {
    std::vector<AudioClipPtr> out;
    std::lock_guard lock(mutex_);
    // Stops at the first missing number, so variants must be numbered without gaps. An unknown
    // base gives an empty list and no error line.
    for (int i = 1;; ++i) {
        auto it = clips_.find(std::string(base) + std::to_string(i));
        if (it == clips_.end()) break;
        out.push_back(build(it->second));
    }
    return out;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    // Needs no lock: the set of keys is fixed after construction, and build() changes only the
    // entries' values.
    for (const auto& [name, entry] : clips_) out.push_back(name);
    return out;
}

void SoundBank::buildAll() {
    std::lock_guard lock(mutex_);
    for (auto& [name, entry] : clips_) build(entry);
}

double SoundBank::buildSeconds() const {
    std::lock_guard lock(mutex_);
    return buildSeconds_;
}

}  // namespace rs
