#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/net/MessageConnection.hpp"

namespace rs {

// The browser backend: the page's own WebSocket, reached through emscripten's
// <emscripten/websocket.h>. Its callbacks run on the main thread between frames, so the
// queues need no lock.
class BrowserConnection final : public MessageConnection {
public:
    explicit BrowserConnection(const std::string& url);
    ~BrowserConnection() override;

    ConnectionState state() const override { return state_; }
    std::string error() const override { return error_; }
    bool send(std::span<const std::uint8_t> message) override;
    std::optional<Message> receive() override;
    void close() override;

    // Called by the socket's callbacks (file-local functions in the .cpp).
    void opened();
    void received(const std::uint8_t* data, std::size_t size, bool text);
    void closed(unsigned short code, const char* reason, bool clean);
    void failed();

private:
    void finish(ConnectionState end, std::string why);

    int socket_ = 0;  // EMSCRIPTEN_WEBSOCKET_T; 0 when none
    ConnectionState state_ = ConnectionState::Connecting;
    std::string error_;
    std::deque<Message> inbox_;
    std::deque<Message> pending_;  // sent before the socket opened
    bool closeRequested_ = false;
    bool sawError_ = false;
};

}  // namespace rs
