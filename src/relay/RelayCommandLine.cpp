/*
 * Turns the relay's command-line flags into a RelayConfig. Numeric flags sit in a table of range
 * and setter, so one loop checks and stores them, while --help and --host are handled by name.
 */
#include "relay/RelayCommandLine.hpp"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace rs::relay {

namespace {

// Requires the whole text to be one number in lo..hi: for "80x" the parse stops at x, short of the
// end, and an empty text or an overflow sets ec.
bool readInt(std::string_view text, long long lo, long long hi, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

}  // namespace

// The address and port here repeat RelayConfig's defaults and have to change with them.
std::string relayUsage() {
    return "usage: ringside-relay [--host H] [--port P] [--max-clients N] [--max-rooms N]\n"
           "         [--max-clients-per-address N] [--room-requests-per-minute N]\n"
           "         [--messages-per-second N] [--hello-timeout-ms MS] [--idle-timeout-ms MS]\n"
           "         [--test-delay-ms MS] [--test-jitter-ms MS]\n"
           "Listens on 127.0.0.1:8030 unless told; --port 0 takes any free port.\n"
           "WebSocket clients and GET /stats share the port.\n";
}

// Values are stored as they are read, so after a failure config keeps the flags that came before
// the bad one.
bool parseRelayCommandLine(int argc, const char* const* argv, RelayConfig& config, bool& help,
                           std::string& error) {
    using Setter = std::function<void(long long)>;
    struct IntFlag {
        long long lo, hi;
        Setter set;
    };
    const std::map<std::string_view, IntFlag> ints = {
        {"--port", {0, 65535, [&](long long v) { config.port = std::uint16_t(v); }}},
        {"--max-clients", {1, 100000, [&](long long v) { config.maxClients = int(v); }}},
        {"--max-rooms", {1, 100000, [&](long long v) { config.maxRooms = int(v); }}},
        {"--max-clients-per-address",
         {1, 100000, [&](long long v) { config.maxClientsPerAddress = int(v); }}},
        {"--room-requests-per-minute",
         {1, 1000000,
          [&](long long v) {
              config.roomRequestsPerMinute = int(v);
              // Raises the burst to a full minute's allowance but does not lower it: 60 gives a
              // burst of 60, 5 leaves the default 20.
              config.roomRequestsBurst = std::max(config.roomRequestsBurst, int(v));
          }}},
        {"--messages-per-second",
         {1, 100000,
          [&](long long v) {
              config.messagesPerSecond = int(v);
              // Two seconds' worth, the same ratio as the defaults of 200 and 100.
              config.messageBurst = int(2 * v);
          }}},
        {"--hello-timeout-ms", {10, 600000, [&](long long v) { config.helloTimeout = Millis(v); }}},
        {"--idle-timeout-ms", {10, 3600000, [&](long long v) { config.idleTimeout = Millis(v); }}},
        {"--test-delay-ms", {0, 10000, [&](long long v) { config.testDelay = Millis(v); }}},
        {"--test-jitter-ms", {0, 10000, [&](long long v) { config.testJitter = Millis(v); }}},
    };
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            // Returns at once, so later flags go unread and the jitter check below is skipped.
            return true;
        }
        if (i + 1 >= argc) {
            error = std::string(flag) +
                    (ints.count(flag) || flag == "--host" ? " needs a value" : ": unknown flag");
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so "--port --help" fails
        // as a bad number.
        std::string_view value = argv[++i];
        if (flag == "--host") {
            if (value.empty()) {
                error = "--host needs a value";
                return false;
            }
            config.host = std::string(value);
            continue;
        }
        auto it = ints.find(flag);
        if (it == ints.end()) {
            error = std::string(flag) + ": unknown flag";
            return false;
        }
        long long v = 0;
        if (!readInt(value, it->second.lo, it->second.hi, v)) {
            error = std::string(flag) + " takes a whole number from " +
                    std::to_string(it->second.lo) + " to " + std::to_string(it->second.hi);
            return false;
        }
        it->second.set(v);
    }
    // Checked after the loop so that the two flags may come in either order.
    if (config.testJitter > config.testDelay) {
        error = "--test-jitter-ms may not be larger than --test-delay-ms";
        return false;
    }
    return true;
}

}  // namespace rs::relay
