#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace rs {

// Every clip of the game (synthesised in code; the countdown words spoken at build time), shared by
// name, so scenes reloading each round hand out the same samples. A clip is built the first time it
// is asked for (a headless fight never pays for the menu tune); buildAll() builds the rest. Safe
// from any thread. Names:
//   punch1..4  whoosh1..4  impact1..4  grunt1..3   (groups: "punch", "whoosh", ...)
//   bell  three  two  one  fight  crowd  cheer  click  panel  energyLow  energyOk  logo  music
class SoundBank {
public:
    // The application-wide bank.
    static SoundBank& shared();

    SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The clip of that name; null, with an error line, for an unknown name.
    AudioClipPtr get(std::string_view name);
    // The numbered variants of a group, in order ("punch" gives punch1..punch4).
    std::vector<AudioClipPtr> group(std::string_view base);
    std::vector<std::string> names() const;
    void buildAll();
    // Seconds spent synthesising so far.
    double buildSeconds() const;

private:
    struct Entry {
        std::function<AudioClipPtr()> make;
        AudioClipPtr clip;
    };
    AudioClipPtr build(Entry& e);
    std::map<std::string, Entry, std::less<>> clips_;
    mutable std::mutex mutex_;
    double buildSeconds_ = 0;
};

}  // namespace rs
