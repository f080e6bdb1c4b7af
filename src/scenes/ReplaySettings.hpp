#pragma once
#include <string>

namespace rs {

// A settings file in a fresh folder of its own under the system's temporary folder (empty
// when none can be made), and its removal with the folder.
std::string temporarySettingsPath();
void removeTemporarySettings(const std::string& path);

}  // namespace rs
