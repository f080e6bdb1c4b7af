#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/RelayProtocol.hpp"
#include "relay/RelayConfig.hpp"

namespace rs::relay {

// What the stats page shows: counters, the messages of the last whole second, and the
// time each forwarded message spent inside the relay (from read to written) over the
// last few thousand messages.
class RelayStats {
public:
    void messageIn(Clock::time_point now);
    void forwarded(Clock::duration inside);
    void dropped(relay_protocol::ErrorCode why) { ++drops_[std::size_t(why)]; }
    void refusedConnection() { ++refusedConnections_; }

    // The page's JSON body, with the live counts the server passes in.
    std::string json(int rooms, int clients, Clock::time_point now);
    // Median and 99th percentile of the kept samples, in microseconds (0 with none).
    std::pair<double, double> latencyMicros() const;
    std::uint64_t dropCount(relay_protocol::ErrorCode why) const {
        return drops_[std::size_t(why)];
    }

private:
    void rollSecond(Clock::time_point now);

    static constexpr std::size_t kSamples = 8192;
    std::vector<std::int64_t> samples_;  // nanoseconds, a ring once full
    std::size_t nextSample_ = 0;
    std::uint64_t messagesIn_ = 0, messagesForwarded_ = 0, refusedConnections_ = 0;
    std::array<std::uint64_t, relay_protocol::kLastErrorCode + 1> drops_{};
    Clock::time_point secondStart_{};
    std::uint64_t thisSecond_ = 0, lastSecond_ = 0;
};

}  // namespace rs::relay
