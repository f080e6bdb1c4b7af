#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace rs {

// Every synthesised clip of the game, built once on first use and shared by name, so scenes
// reloading each round hand out the same samples. Names:
//   punch1..4  whoosh1..4  impact1..4  grunt1..3   (groups: "punch", "whoosh", ...)
//   bell  three  two  one  fight  crowd  cheer  click  panel  energyLow  energyOk  logo  music
class SoundBank {
public:
    // The application-wide bank (built on the first call; safe from any thread).
    static const SoundBank& shared();

    SoundBank();

    // The clip of that name; null, with an error line, for an unknown name.
    AudioClipPtr get(std::string_view name) const;
    // The numbered variants of a group, in order ("punch" gives punch1..punch4).
    std::vector<AudioClipPtr> group(std::string_view base) const;
    std::vector<std::string> names() const;
    // Seconds it took to synthesise the bank.
    double buildSeconds() const { return buildSeconds_; }

private:
    void add(const AudioClipPtr& clip);
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
    double buildSeconds_ = 0;
};

}  // namespace rs
