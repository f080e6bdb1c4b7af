#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchRecording.hpp"

namespace rs {

// The folder of the last matches played: each saved as its own recording file, named by
// the time it was saved and a counter (match-20261226-081500-000.rsrec, UTC), so the names
// sort oldest to newest. Saving a new one removes the oldest past the number kept.
//
// Only files of that naming are listed, counted or removed: anything else a player leaves in
// the folder stays. Temp files of saves that were killed half-way are removed when they are
// older than a minute. In the browser the folder is in the page's IndexedDB with the settings
// (a save persists it), where the game keeps only the last match (keep 1). Main thread only;
// one shelf per folder.
class RecordingShelf {
public:
    static constexpr size_t kDefaultKeep = 20;
    static constexpr std::string_view kFolderName = "recordings";
    // The counter within one second: a save past it fails (the game saves once a match).
    static constexpr int kMaxPerSecond = 1000;

    explicit RecordingShelf(std::string folder, size_t keep = kDefaultKeep);

    // The shelf's folder beside the settings file: ".../Ringside/recordings".
    static std::string folderBeside(const std::string& settingsPath);

    const std::string& folder() const { return folder_; }
    size_t keep() const { return keep_; }

    // Saves the recording as the newest (the folder made if needed, the file written
    // atomically), then removes the oldest past keep(). The path saved, or nothing with
    // error set; a failed save removes nothing.
    std::optional<std::string> save(const MatchRecording& recording,
                                    std::chrono::system_clock::time_point now, std::string& error);

    // The recordings' paths, newest first.
    std::vector<std::string> list() const;

    // Whether a file name is one the shelf makes (match-YYYYMMDD-HHMMSS-NNN.rsrec).
    static bool isRecordingName(std::string_view fileName);
    static std::string nameFor(std::chrono::system_clock::time_point when, int counter);

private:
    std::vector<std::string> names() const;  // oldest first
    void removeStaleTemps() const;

    std::string folder_;
    size_t keep_;
};

}  // namespace rs
