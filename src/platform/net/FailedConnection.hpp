#pragma once
#include <string>

#include "platform/net/MessageConnection.hpp"

namespace rs {

// A connection that never opened, such as one to an address that could not be read: it
// carries the reason, so callers meet one kind of failure however it came.
class FailedConnection final : public MessageConnection {
public:
    explicit FailedConnection(std::string reason) : reason_(std::move(reason)) {}
    ConnectionState state() const override { return ConnectionState::Failed; }
    std::string error() const override { return reason_; }
    bool send(std::span<const std::uint8_t>) override { return false; }
    std::optional<Message> receive() override { return std::nullopt; }
    void close() override {}

private:
    std::string reason_;
};

}  // namespace rs
