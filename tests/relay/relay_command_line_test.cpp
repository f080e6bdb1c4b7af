// The relay's flags: each reaches its setting, and a bad one is refused with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "relay/RelayCommandLine.hpp"

using namespace rs::relay;

namespace {

bool parse(std::vector<const char*> args, RelayConfig& c, std::string& error) {
    args.insert(args.begin(), "ringside-relay");
    bool help = false;
    return parseRelayCommandLine(int(args.size()), args.data(), c, help, error);
}

// The values all differ, so a flag stored in another flag's setting makes a check fail.
TEST(RelayCommandLine, FlagsReachTheirSettings) {
    RelayConfig c;
    std::string error;
    ASSERT_TRUE(parse({"--port",
                       "9000",
                       "--host",
                       "0.0.0.0",
                       "--max-clients",
                       "50",
                       "--max-rooms",
                       "20",
                       "--max-clients-per-address",
                       "4",
                       "--room-requests-per-minute",
                       "60",
                       "--messages-per-second",
                       "70",
                       "--hello-timeout-ms",
                       "300",
                       "--idle-timeout-ms",
                       "900",
                       "--test-delay-ms",
                       "100",
                       "--test-jitter-ms",
                       "30"},
                      c, error))
        << error;
    EXPECT_EQ(c.port, 9000);
    EXPECT_EQ(c.host, "0.0.0.0");
    EXPECT_EQ(c.maxClients, 50);
    EXPECT_EQ(c.maxRooms, 20);
    EXPECT_EQ(c.maxClientsPerAddress, 4);
    EXPECT_EQ(c.roomRequestsPerMinute, 60);
    // No flag names a burst, as it follows from the rate: 60 requests a minute give a burst of 60,
    // while 70 messages a second give twice the rate, 140.
    EXPECT_EQ(c.roomRequestsBurst, 60);
    EXPECT_EQ(c.messagesPerSecond, 70);
    EXPECT_EQ(c.messageBurst, 140);
    EXPECT_EQ(c.helloTimeout, Millis(300));
    EXPECT_EQ(c.idleTimeout, Millis(900));
    EXPECT_EQ(c.testDelay, Millis(100));
    EXPECT_EQ(c.testJitter, Millis(30));
    // Unless told, only this machine can reach it.
    EXPECT_EQ(RelayConfig{}.host, "127.0.0.1");
}

TEST(RelayCommandLine, RefusesBadFlagsWithTheReason) {
    // reasonHas is only a piece of the expected message, so the wording around it may change
    // freely.
    struct Case {
        std::vector<const char*> args;
        const char* reasonHas;
    };
    // An unknown name is reported as such even when its value is missing too. 65536 is one past
    // the largest port, and "80x" must not pass as 80. A jitter of 20 ms on a delay of 10 ms is
    // refused, while the 30 on 100 above is accepted.
    const std::vector<Case> cases = {
        {{"--bogus", "1"}, "unknown flag"},
        {{"--bogus"}, "unknown flag"},
        {{"--port"}, "needs a value"},
        {{"--port", "65536"}, "0 to 65535"},
        {{"--port", "-1"}, "0 to 65535"},
        {{"--port", "80x"}, "whole number"},
        {{"--max-clients", "0"}, "1 to"},
        {{"--host", ""}, "needs a value"},
        {{"--test-delay-ms", "10", "--test-jitter-ms", "20"}, "jitter"},
    };
    for (const Case& k : cases) {
        // Config and error are new for each case, so nothing set by one refused command line
        // reaches the next.
        RelayConfig c;
        std::string error;
        EXPECT_FALSE(parse(k.args, c, error)) << k.args[0];
        EXPECT_NE(error.find(k.reasonHas), std::string::npos) << k.args[0] << ": " << error;
    }
}

}  // namespace
