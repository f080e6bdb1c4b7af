#include "platform/net/WebSocketUrl.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace rs {

namespace {

bool hostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

// The path is sent in the handshake's request line: nothing that could end or split it.
bool pathChar(char c) {
    return c > ' ' && c < 0x7f;
}

}  // namespace

std::optional<WebSocketUrl> WebSocketUrl::parse(std::string_view url, std::string& error) {
    WebSocketUrl u;
    if (url.starts_with("ws://")) {
        url.remove_prefix(5);
    } else if (url.starts_with("wss://")) {
        url.remove_prefix(6);
        u.secure = true;
        u.port = 443;
    } else {
        error = "the address must start with ws:// or wss://";
        return std::nullopt;
    }
    std::size_t slash = url.find('/');
    // With no slash the position is npos, and substr takes all that is left.
    std::string_view authority = url.substr(0, slash);
    if (slash != std::string_view::npos) u.path = std::string(url.substr(slash));
    if (!std::all_of(u.path.begin(), u.path.end(), pathChar)) {
        error = "the path holds a space or a control character";
        return std::nullopt;
    }
    std::string_view portText;
    if (authority.starts_with('[')) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "an IPv6 address needs its closing ]";
            return std::nullopt;
        }
        // The host is kept without brackets: for [::1]:8030 close is 4, the host is ::1 and rest
        // is :8030.
        u.host = std::string(authority.substr(1, close - 1));
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            error = "junk after the IPv6 address";
            return std::nullopt;
        }
        if (!rest.empty()) portText = rest.substr(1);
        if (u.host.empty() || !std::all_of(u.host.begin(), u.host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            })) {
            error = "not an IPv6 address";
            return std::nullopt;
        }
    } else {
        // The first colon ends the host, so an IPv6 address without brackets is refused: fe80::1
        // gives host fe80 and port text :1, which is no number.
        std::size_t colon = authority.find(':');
        u.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
        if (u.host.empty() || !std::all_of(u.host.begin(), u.host.end(), hostChar)) {
            error = "no host, or a host with characters a host name cannot have";
            return std::nullopt;
        }
        if (colon != std::string_view::npos && portText.empty()) {
            error = "a colon with no port after it";
            return std::nullopt;
        }
    }
    if (!portText.empty()) {
        unsigned port = 0;
        // from_chars stops at the first non-digit, so end must be checked too: 80x parses as 80
        // but leaves the x. A number too big for unsigned sets ec, while 70000 parses and is
        // caught by the range check.
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (ec != std::errc() || end != portText.data() + portText.size() || port == 0 ||
            port > 65535) {
            error = "the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        u.port = std::uint16_t(port);
    }
    return u;
}

std::string WebSocketUrl::hostHeader() const {
    // parse() lets a colon into the host only for IPv6, so ::1 with port 8030 gives [::1]:8030.
    bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace rs
