/*
 * Opens native WebSocket connections and forwards each call to a shared BeastSession. An address
 * that cannot be used still yields an object, a FailedConnection with the reason, so open reports
 * errors without returning null.
 */
#ifndef __EMSCRIPTEN__
#include "platform/net/BeastConnection.hpp"

#include "platform/net/BeastSession.hpp"
#include "platform/net/FailedConnection.hpp"
#include "platform/net/NetIoThread.hpp"

namespace rs {

std::unique_ptr<MessageConnection> MessageConnection::open(std::string_view url) {
    std::string error;
    auto parsed = WebSocketUrl::parse(url, error);
    if (!parsed) return std::make_unique<FailedConnection>("bad address: " + error);
    if (parsed->secure) {
        // TLS ends at the proxy in front of the relays; native clients reach a relay directly.
        return std::make_unique<FailedConnection>("wss:// is only supported in the browser");
    }
    return std::make_unique<BeastConnection>(*parsed);
}

BeastConnection::BeastConnection(const WebSocketUrl& url)
    : session_(std::make_shared<BeastSession>(NetIoThread::instance().context())) {
    // The session is started here and not in its own constructor, because start uses
    // shared_from_this, which needs an owning shared_ptr to exist.
    session_->start(url);
}

BeastConnection::~BeastConnection() {
    // Only asks for the close; the session's queued handlers hold their own references and finish
    // it later.
    session_->close();
}

ConnectionState BeastConnection::state() const {
    return session_->state();
}
std::string BeastConnection::error() const {
    return session_->error();
}

bool BeastConnection::send(std::span<const std::uint8_t> message) {
    return session_->send(Message(message.begin(), message.end()));
}

std::optional<MessageConnection::Message> BeastConnection::receive() {
    return session_->receive();
}

void BeastConnection::close() {
    session_->close();
}

}  // namespace rs
#endif
