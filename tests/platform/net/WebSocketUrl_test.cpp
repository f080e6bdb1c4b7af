/*
 * Checks the parsing of WebSocket addresses with two tables, one of addresses that must split into
 * the right parts and one of texts that must be refused. Every refusal must also fill in the error
 * text passed by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/WebSocketUrl.hpp"

using rs::WebSocketUrl;

namespace {

TEST(WebSocketUrl, ReadsTheAddressesClientsUse) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        int port;
        const char* path;
        const char* hostHeader;
    };
    // A missing port becomes 80 for ws and 443 for wss, and a missing path becomes "/". An IPv6
    // host loses its brackets when parsed and gets them back in the header, where they keep its
    // colons apart from the port's.
    const std::vector<Case> cases = {
        {"ws://127.0.0.1:8030", false, "127.0.0.1", 8030, "/", "127.0.0.1:8030"},
        {"ws://relay.example:9000/room", false, "relay.example", 9000, "/room",
         "relay.example:9000"},
        {"ws://localhost", false, "localhost", 80, "/", "localhost:80"},
        {"wss://relay.example/r?x=1", true, "relay.example", 443, "/r?x=1", "relay.example:443"},
        {"ws://[::1]:8030/", false, "::1", 8030, "/", "[::1]:8030"},
        {"ws://[::1]", false, "::1", 80, "/", "[::1]:80"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto u = WebSocketUrl::parse(c.url, error);
        ASSERT_TRUE(u) << c.url << ": " << error;
        EXPECT_EQ(u->secure, c.secure) << c.url;
        EXPECT_EQ(u->host, c.host) << c.url;
        EXPECT_EQ(u->port, c.port) << c.url;
        EXPECT_EQ(u->path, c.path) << c.url;
        EXPECT_EQ(u->hostHeader(), c.hostHeader) << c.url;
    }
}

TEST(WebSocketUrl, RefusesWhatCannotBeAnAddress) {
    // Ports run from 1 to 65535, so 0 and 65536 are the nearest misses. A line break must not
    // pass, because the host goes into a header line that it would split.
    for (const char* url :
         {"", "http://127.0.0.1:8030", "127.0.0.1:8030", "ws://", "ws://:8030",
          "ws://host:", "ws://host:0", "ws://host:65536", "ws://host:80x", "ws://host:-1",
          "ws://ho st:1", "ws://host\r\nX: y:1", "ws://host/a b", "ws://host/\x01", "ws://[::1",
          "ws://[]:1", "ws://[::1]x", "ws://[zz]:1", "ws://a@b:1"}) {
        std::string error;
        EXPECT_FALSE(WebSocketUrl::parse(url, error)) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
}

}  // namespace
