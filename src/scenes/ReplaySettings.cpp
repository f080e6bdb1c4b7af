/*
 * Names a settings file in a new folder without creating the file itself.
 */
#include "scenes/ReplaySettings.hpp"

#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <cstdlib>
#endif

namespace rs {

namespace fs = std::filesystem;

std::string temporarySettingsPath() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::string pattern = (base / "ringside-replay-XXXXXX").string();
    // mkdtemp overwrites the X's in pattern with the chosen name.
    if (!mkdtemp(pattern.data())) return {};
    return (fs::path(pattern) / "settings.txt").string();
}

// Deletes the whole parent folder, so path must come from temporarySettingsPath().
void removeTemporarySettings(const std::string& path) {
    std::error_code ec;
    fs::remove_all(fs::path(path).parent_path(), ec);
}

}  // namespace rs
