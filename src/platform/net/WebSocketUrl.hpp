#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

// The parts of a "ws://HOST:PORT/PATH" address. HOST is a name, an IPv4 address or a
// bracketed IPv6 one; PORT defaults to 80 (443 for wss); PATH to "/".
struct WebSocketUrl {
    bool secure = false;  // wss
    std::string host;     // without brackets
    std::uint16_t port = 80;
    std::string path = "/";

    // The url's parts, or nothing with a reason in error.
    static std::optional<WebSocketUrl> parse(std::string_view url, std::string& error);
    // HOST:PORT as the Host header of the opening handshake carries it.
    std::string hostHeader() const;
};

}  // namespace rs
