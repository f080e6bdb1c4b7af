#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.hpp"

namespace rs {

// Writes what happens in a run as JSON lines ({"frame":N,"time":T,"event":"scene",...}),
// for scripted runs and tests to read back. It records scene loads itself; observers that
// watch game state add their own lines through write(). Each line is written at once.
//
// Every write is checked. The first one that fails logs one error line and the log stops
// (failed() is true, so the run can end with an error); when the reader of a pipe has gone
// away (`--events - | head`) the run is asked to quit instead, as a finished reader means.
class EventLog : public System {
public:
    // path "-" writes to standard output; otherwise a regular file, a terminal or a pipe
    // that already has a reader. When it cannot be opened ok() is false and error() says why.
    EventLog(Engine& engine, const std::string& path);
    // Writes to a descriptor already open (owned from now on); name is for messages.
    EventLog(Engine& engine, int fd, std::string name);
    ~EventLog() override;
    bool ok() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }
    // A write failed (other than a reader going away): events after it are lost.
    bool failed() const { return failed_; }
    // The reader of the pipe went away; the run was asked to quit.
    bool readerGone() const { return readerGone_; }

    struct Field {
        std::string key;
        std::string json;  // already encoded value
    };
    static Field str(std::string key, std::string_view value);
    static Field num(std::string key, double value);
    static Field boolean(std::string key, bool value);
    void write(std::string_view event, const std::vector<Field>& fields = {});

    // Per-frame observers (installed by the game side) run after update each frame.
    std::vector<std::function<void(EventLog&)>> observers;

    void afterSceneLoad() override;
    void afterUpdate() override;
    // Closes the file, so that a failure to finish it still counts for the run.
    void applicationQuit() override { close(); }

    static std::string escape(std::string_view s);

private:
    void close();

    int fd_ = -1;
    bool ownsFd_ = false;
    std::string name_;
    std::string error_;
    bool failed_ = false;
    bool readerGone_ = false;
};

}  // namespace rs
