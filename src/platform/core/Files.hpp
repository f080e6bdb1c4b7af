#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rs::files {

// Files named from outside (the command line). Every open is non-blocking, so a FIFO or a
// device put where a file was expected cannot hang the game at start; once the type has been
// checked the descriptor is switched back to blocking for ordinary reads and writes.
// Failures come back with a reason fit for a message ("not a regular file (a folder)",
// "No space left on device").

// Reads a regular file whole. Anything larger than limit bytes is refused.
bool readRegular(const std::string& path, size_t limit, std::string& text, std::string& error);

enum class OutputKind {
    File,    // a regular file only
    Stream,  // a regular file, a terminal, or a pipe that already has a reader
    Any,     // whatever opens for writing (devices too), except a pipe with no reader
};

// Opens path for writing, created or emptied. Returns the descriptor, or -1 with error.
int openOutput(const std::string& path, OutputKind kind, std::string& error);

// Writes all of data, going on after short writes and interruptions. On failure errno
// says why.
bool writeAll(int fd, std::string_view data);

// Writes data to path (created or replaced), checking every write and the close.
bool writeFile(const std::string& path, std::string_view data, std::string& error);

// A check before a run: could path be written at all? It must not be a folder, an existing
// file must be writable, and a new one needs a writable folder. Nothing is created.
bool checkWritable(const std::string& path, std::string& error);

}  // namespace rs::files
