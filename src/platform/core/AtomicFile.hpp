#pragma once
#include <string>
#include <string_view>

namespace rs::files {

inline constexpr std::string_view kTempInfix = ".tmp.";
inline constexpr int kPrivateMode = 0600;
// Read and write for everyone the umask allows, as a file made with open() would be.
int defaultNewFileMode();

// The file a path names once symbolic links in its last part are followed (relative links
// from the link's own folder), so a link is written through, not replaced by a plain file.
// A path that is not a link comes back as it is; a dangling link gives the missing target.
std::string resolveLinks(const std::string& path);

// Writes text to path so that a crash or a full disk at any moment leaves either the old file
// or the new one: a temp file in the same folder (TARGET.tmp.XXXXXX), flushed to disk, renamed
// over the target, then the folder flushed. A link is followed and its target replaced in the
// target's own folder. An existing file keeps its mode; a new one gets newFileMode. On failure
// the temp file is removed, the target is untouched and error says why. A target that exists
// but is not a plain file (a device, a pipe) is written straight into: it cannot be torn and
// must not be replaced by a file.
bool writeAtomically(const std::string& path, std::string_view text, std::string& error,
                     int newFileMode = kPrivateMode);

}  // namespace rs::files
