#pragma once
#include <memory>

#include "platform/net/MessageConnection.hpp"
#include "platform/net/WebSocketUrl.hpp"

namespace rs {

class BeastSession;

// The native backend: WebSocket over Boost.Beast, its work done on NetIoThread. The session
// it drives outlives it until the last pending operation has finished.
class BeastConnection final : public MessageConnection {
public:
    explicit BeastConnection(const WebSocketUrl& url);
    ~BeastConnection() override;

    ConnectionState state() const override;
    std::string error() const override;
    bool send(std::span<const std::uint8_t> message) override;
    std::optional<Message> receive() override;
    void close() override;

private:
    std::shared_ptr<BeastSession> session_;
};

}  // namespace rs
