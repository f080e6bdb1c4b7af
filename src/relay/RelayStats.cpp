/*
 * Keeps the relay's running counters and renders them as one JSON object. Incoming messages and
 * page requests both roll the one-second window, so the reported rate moves on even when traffic
 * stops. Forwarded messages feed a bounded set of latency samples, which is reduced to percentiles
 * only on request. Nothing is locked, so calls must all come from one thread.
 */
#include "relay/RelayStats.hpp"

#include <algorithm>
#include <cstdio>

namespace rs::relay {

void RelayStats::rollSecond(Clock::time_point now) {
    // A zero start time means nothing has been counted yet; the first call opens the window.
    if (secondStart_ == Clock::time_point{}) secondStart_ = now;
    auto since = now - secondStart_;
    if (since < std::chrono::seconds(1)) return;
    // A quiet gap of more than a second means the last whole second saw nothing.
    lastSecond_ = since < std::chrono::seconds(2) ? thisSecond_ : 0;
    thisSecond_ = 0;
    secondStart_ = now;
}

void RelayStats::messageIn(Clock::time_point now) {
    // Roll first, so this message counts in the new window and not in the one just closed.
    rollSecond(now);
    ++messagesIn_;
    ++thisSecond_;
}

void RelayStats::forwarded(Clock::duration inside) {
    ++messagesForwarded_;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(inside).count();
    if (samples_.size() < kSamples) {
        samples_.push_back(ns);
    } else {
        // The index stays 0 while the vector fills, so the first overwrite hits the oldest sample.
        samples_[nextSample_] = ns;
        nextSample_ = (nextSample_ + 1) % kSamples;
    }
}

std::pair<double, double> RelayStats::latencyMicros() const {
    if (samples_.empty()) return {0, 0};
    // Selection reorders its input, so it works on a copy and the ring keeps its age order.
    std::vector<std::int64_t> s = samples_;
    auto at = [&s](double q) {
        // With 8192 samples, 0.5 picks index 4095 and 0.99 picks 8109.
        auto k = std::size_t(q * double(s.size() - 1));
        std::nth_element(s.begin(), s.begin() + std::ptrdiff_t(k), s.end());
        return double(s[k]) / 1000.0;
    };
    double median = at(0.5);
    double p99 = at(0.99);
    return {median, p99};
}

std::string RelayStats::json(int rooms, int clients, Clock::time_point now) {
    rollSecond(now);
    auto [median, p99] = latencyMicros();
    std::string drops;
    for (std::uint8_t c = 1; c <= relay_protocol::kLastErrorCode; ++c) {
        if (!drops.empty()) drops += ",";
        drops += "\"" + std::string(relay_protocol::errorName(relay_protocol::ErrorCode(c))) +
                 "\":" + std::to_string(drops_[c]);
    }
    // Only a fixed number of numeric fields goes through this buffer; the per-code list is
    // appended as a string.
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"rooms\":%d,\"clients\":%d,\"messages_per_second\":%llu,"
                  "\"messages_in\":%llu,\"messages_forwarded\":%llu,"
                  "\"added_latency_us\":{\"median\":%.1f,\"p99\":%.1f,\"samples\":%zu},"
                  "\"refused_connections\":%llu,",
                  rooms, clients, (unsigned long long)lastSecond_, (unsigned long long)messagesIn_,
                  (unsigned long long)messagesForwarded_, median, p99, samples_.size(),
                  (unsigned long long)refusedConnections_);
    return std::string(buf) + "\"dropped\":{" + drops + "}}\n";
}

}  // namespace rs::relay
