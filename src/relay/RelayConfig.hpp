#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace rs::relay {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// Everything the relay can be told on its command line, with the defaults it runs with.
struct RelayConfig {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8030;  // 0: any free port (tests), printed at start

    int maxClients = 2000;  // connections of any kind at once
    int maxRooms = 1000;
    int maxClientsPerAddress = 16;
    // Room requests (create or join, good code or not) per address: a burst, then this
    // many a minute, so guessing codes takes years.
    int roomRequestsBurst = 20;
    int roomRequestsPerMinute = 20;
    // Messages a client may send: a burst, then this many a second. Lockstep sends one
    // command every 20 ms step, plus a ping and a pose hash each second.
    int messageBurst = 200;
    int messagesPerSecond = 100;
    // Messages waiting for a client that does not read; past this it is dropped.
    int maxQueuedPerClient = 256;
    // The kernel's send buffer for each connection, fixed rather than grown on demand: a
    // few seconds of a match's messages, and a bound on what a client that stops reading
    // can hold in the kernel before the queue above notices it.
    int socketSendBuffer = 64 * 1024;

    Millis helloTimeout{5000};  // from connect to the first message (HTTP request or hello)
    Millis idleTimeout{15000};  // a client silent this long is dropped

    // Test option: each forwarded message held back this long, plus or minus the jitter,
    // keeping the order of each seat's messages.
    Millis testDelay{0};
    Millis testJitter{0};
};

}  // namespace rs::relay
