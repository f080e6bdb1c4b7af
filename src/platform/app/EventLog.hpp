#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.hpp"

namespace rs {

// Writes what happens in a run as JSON lines ({"frame":N,"time":T,"event":"scene",...}),
// for scripted runs and tests to read back. It records scene loads itself; observers that
// watch game state add their own lines through write(). Each line is flushed at once.
class EventLog : public System {
public:
    // path "-" writes to standard output.
    EventLog(Engine& engine, const std::string& path);
    ~EventLog() override;
    bool ok() const { return out_ != nullptr; }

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

    static std::string escape(std::string_view s);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace rs
