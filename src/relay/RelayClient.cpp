/*
 * Carries one connection from its HTTP request to its closed socket. After the upgrade a loop of
 * single reads checks each message and hands it to the server, while replies and forwarded
 * payloads leave through outbox_, one write at a time. Pending handlers hold a shared pointer to
 * the client, so it outlives its removal from the server's map. Reads, timers and sends look at
 * phase_ and closing_ before going on, because the client may have ended meanwhile. end tells the
 * server and shutdown closes the socket, in that order.
 */
#include "relay/RelayClient.hpp"

#include <boost/asio/post.hpp>

#include "relay/RelayServer.hpp"

namespace rs::relay {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace proto = relay_protocol;

namespace {
// How long a dropped client's error and closing handshake may take before the socket is
// simply closed: a client that stopped reading must not hold its connection open.
constexpr auto kClosingTime = std::chrono::seconds(1);
constexpr std::uint32_t kMaxHttpHeader = 4096;
}  // namespace

RelayClient::RelayClient(asio::ip::tcp::socket socket, RelayServer& server, std::string address)
    : ws_(std::move(socket)),
      server_(server),
      address_(std::move(address)),
      heldTimer_(ws_.get_executor()),
      messages_(server.config().messageBurst, server.config().messagesPerSecond, Clock::now()) {}

// Separate from the constructor because shared_from_this works only once a shared_ptr owns the
// client. Both times start at the connection, so a slow HTTP request counts against the hello
// limit.
void RelayClient::start() {
    connectedAt_ = lastHeard_ = Clock::now();
    beast::error_code ignored;
    ws_.next_layer().socket().set_option(
        asio::socket_base::send_buffer_size(server_.config().socketSendBuffer), ignored);
    // A connection that never finishes its request, or its opening handshake, ends here.
    ws_.next_layer().expires_after(server_.config().helloTimeout);
    parser_.emplace();
    parser_->header_limit(kMaxHttpHeader);
    http::async_read(
        ws_.next_layer(), buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
}

void RelayClient::onRequest(beast::error_code ec) {
    if (ec) {
        if (ec == beast::error::timeout) server_.stats().dropped(proto::ErrorCode::Timeout);
        return end(proto::LeaveReason::Dropped);
    }
    if (!websocket::is_upgrade(parser_->get())) return answerHttp();
    ws_.read_message_max(proto::kMaxMessage);
    ws_.binary(true);
    ws_.async_accept(parser_->release(),
                     [self = shared_from_this()](beast::error_code e) { self->onAccepted(e); });
}

// response_ is a member because the write refers to it until it completes. The deadline set in
// start still covers this write, so a peer that does not read its answer loses the connection when
// it passes.
void RelayClient::answerHttp() {
    const auto& req = parser_->get();
    response_.version(11);
    response_.keep_alive(false);
    response_.set(http::field::server, "ringside-relay");
    if (req.method() == http::verb::get && req.target() == "/stats") {
        response_.result(http::status::ok);
        response_.set(http::field::content_type, "application/json");
        response_.body() =
            server_.stats().json(server_.roomCount(), server_.protocolClientCount(), Clock::now());
    } else {
        response_.result(http::status::not_found);
        response_.set(http::field::content_type, "text/plain");
        response_.body() = "ringside-relay: WebSocket clients, or GET /stats\n";
    }
    response_.prepare_payload();
    http::async_write(
        ws_.next_layer(), response_, [self = shared_from_this()](beast::error_code, std::size_t) {
            beast::error_code ignored;
            self->ws_.next_layer().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
            self->end(proto::LeaveReason::Closed);
        });
}

void RelayClient::onAccepted(beast::error_code ec) {
    if (ec) return end(proto::LeaveReason::Dropped);
    // Without this the deadline from start would still run and cut a healthy client off, 5 s after
    // connecting by default.
    ws_.next_layer().expires_never();
    ws_.next_layer().socket().set_option(asio::ip::tcp::no_delay(true));
    // Silence is timed by the server's sweep; the stream only bounds the closing handshake.
    websocket::stream_base::timeout t{};
    t.handshake_timeout = kClosingTime;
    t.idle_timeout = websocket::stream_base::none();
    t.keep_alive_pings = false;
    ws_.set_option(t);
    // The stream answers pings itself and never hands control frames to a read, so they
    // are counted here: a flood of them is a flood too. The client is cut off without an
    // error message, once the stream's own read has returned.
    ws_.control_callback([this](websocket::frame_type, beast::string_view) {
        // The callback captures a plain this, since ws_ owns it and a shared pointer would keep
        // the client alive for good. Control frames take tokens from the same bucket as data
        // messages.
        if (closing_ || phase_ == Phase::Ended || messages_.take(Clock::now())) return;
        server_.stats().dropped(proto::ErrorCode::Flood);
        end(proto::LeaveReason::Dropped);
        closing_ = true;
        asio::post(ws_.get_executor(), [self = shared_from_this()] { self->shutdown(); });
    });
    phase_ = Phase::AwaitHello;
    readNext();
}

void RelayClient::readNext() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (self->closing_ || self->phase_ == Phase::Ended) return;
        if (ec) {
            if (ec == websocket::error::message_too_big) {
                // The stream has already failed the connection with "too big" (1009).
                self->server_.stats().dropped(proto::ErrorCode::BadMessage);
                return self->end(proto::LeaveReason::Dropped);
            }
            return self->end(ec == websocket::error::closed ? proto::LeaveReason::Closed
                                                            : proto::LeaveReason::Dropped);
        }
        self->onMessage(Clock::now());
        // onMessage parses the bytes in place, so they are released only now; left in, they would
        // be joined to the next message. Handling may also have ended the client, hence the second
        // look at the state.
        self->buffer_.consume(self->buffer_.size());
        if (!self->closing_ && self->phase_ != Phase::Ended) self->readNext();
    });
}

// The token is taken before anything is parsed, so a flood costs little. Each failed check drops
// the client, and only a message that passes them all counts as a sign of life; WebSocket pings do
// not.
void RelayClient::onMessage(Clock::time_point now) {
    const RelayConfig& cfg = server_.config();
    server_.stats().messageIn(now);
    if (!messages_.take(now)) {
        return drop(proto::ErrorCode::Flood,
                    "more than " + std::to_string(cfg.messagesPerSecond) + " messages a second");
    }
    if (!ws_.got_binary()) return drop(proto::ErrorCode::BadMessage, "text message");
    auto data = buffer_.cdata();
    proto::ReadResult r =
        proto::read(std::span(static_cast<const std::uint8_t*>(data.data()), data.size()));
    if (r.error == proto::ReadError::WrongVersion) {
        return drop(proto::ErrorCode::ProtocolMismatch,
                    "this relay speaks protocol " + std::to_string(proto::kVersion) +
                        ", the client " + std::to_string(r.version));
    }
    if (!r.ok()) return drop(proto::ErrorCode::BadMessage, proto::readErrorName(r.error));
    proto::Kind kind = proto::kindOf(r.message);
    if (!proto::sentByClient(kind)) {
        return drop(proto::ErrorCode::BadMessage,
                    std::string(proto::kindName(kind)) + " is sent only by the relay");
    }
    lastHeard_ = now;
    server_.handle(*this, std::move(r.message), now);
}

void RelayClient::send(const proto::Message& m) {
    queue({proto::write(m), std::nullopt});
}

// A message that is due goes straight to the queue, but only if none is held. Otherwise it waits
// behind the others: with the last one due at 120 ms, a message computed for 90 ms is moved to
// 120.
void RelayClient::deliver(std::vector<std::uint8_t> bytes, Clock::time_point readAt,
                          Clock::time_point due) {
    if (closing_ || phase_ == Phase::Ended) return;
    if (held_.empty() && due <= Clock::now()) return queue({std::move(bytes), readAt});
    // Held messages keep their order: none is due before the one ahead of it.
    if (!held_.empty()) due = std::max(due, held_.back().due);
    held_.push_back({{std::move(bytes), readAt}, due});
    // The timer already runs for the front message; releaseHeld sets it again for the rest.
    if (held_.size() > 1) return;
    heldTimer_.expires_at(due);
    heldTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (!ec) self->releaseHeld();
    });
}

void RelayClient::releaseHeld() {
    if (closing_ || phase_ == Phase::Ended) return;
    auto now = Clock::now();
    while (!held_.empty() && held_.front().due <= now) {
        queue(std::move(held_.front().message));
        if (held_.empty()) return;  // queue dropped the client
        held_.pop_front();
    }
    if (held_.empty()) return;
    heldTimer_.expires_at(held_.front().due);
    heldTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (!ec) self->releaseHeld();
    });
}

// The limit counts the message being written too: with 256 in outbox_, the next one ends the
// client. end comes before shutdown because shutdown marks the phase Ended, after which end would
// no longer tell the server.
void RelayClient::queue(Outgoing o) {
    if (closing_ || phase_ == Phase::Ended) return;
    if (int(outbox_.size()) >= server_.config().maxQueuedPerClient) {
        // It does not read, so an error would not reach it either.
        server_.stats().dropped(proto::ErrorCode::SlowReader);
        end(proto::LeaveReason::Dropped);
        return shutdown();
    }
    outbox_.push_back(std::move(o));
    if (!writing_) writeNext();
}

// The stream allows one write at a time, so writing_ guards the start and each completion starts
// the next. The buffer only points at the front entry's bytes, which must stay in outbox_ until
// the handler pops them; appending to a deque leaves them in place.
void RelayClient::writeNext() {
    writing_ = true;
    ws_.async_write(asio::buffer(outbox_.front().bytes), [self = shared_from_this()](
                                                             beast::error_code ec, std::size_t) {
        self->writing_ = false;
        if (ec) {
            self->end(proto::LeaveReason::Dropped);
            return self->shutdown();
        }
        if (self->outbox_.front().readAt)
            self->server_.stats().forwarded(Clock::now() - *self->outbox_.front().readAt);
        self->outbox_.pop_front();
        if (!self->outbox_.empty()) return self->writeNext();
        if (self->closing_) self->closeSoon();
    });
}

// Tells the server first, so the room and the other seat are settled at once, then empties the
// queues and sends the error. The write handler starts the closing handshake once outbox_ is
// empty.
void RelayClient::drop(proto::ErrorCode code, const std::string& reason) {
    if (closing_ || phase_ == Phase::Ended) return;
    server_.stats().dropped(code);
    bool http = phase_ == Phase::Http;
    end(code == proto::ErrorCode::Timeout ? proto::LeaveReason::TimedOut
                                          : proto::LeaveReason::Dropped);
    closing_ = true;
    held_.clear();
    if (http) return shutdown();
    // What is being written finishes; the rest gives way to the error.
    while (outbox_.size() > (writing_ ? 1u : 0u)) outbox_.pop_back();
    outbox_.push_back(
        {proto::write(proto::Error{code, reason.substr(0, proto::kMaxReason)}), std::nullopt});
    // The held-message timer now bounds the closing instead. A releaseHeld already on its way
    // finds closing_ set and returns.
    heldTimer_.cancel();
    heldTimer_.expires_after(kClosingTime);
    heldTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (!ec) self->shutdown();
    });
    if (!writing_) writeNext();
}

// Runs after the last write, so the close frame follows the error message.
void RelayClient::closeSoon() {
    ws_.async_close(websocket::close_code::policy_error,
                    [self = shared_from_this()](beast::error_code) { self->shutdown(); });
}

// May run more than once. Closing the socket makes pending operations finish with an error, which
// lets go of their shared pointers. It does not call the server, which suits RelayServer::stop,
// whose maps are already cleared by then.
void RelayClient::shutdown() {
    closing_ = true;
    phase_ = Phase::Ended;
    held_.clear();
    heldTimer_.cancel();
    beast::error_code ignored;
    ws_.next_layer().socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    ws_.next_layer().socket().close(ignored);
}

void RelayClient::checkTimeouts(Clock::time_point now) {
    if (closing_ || phase_ == Phase::Ended || phase_ == Phase::Http) return;
    const RelayConfig& cfg = server_.config();
    // Measured from connecting, so pings sent before the hello do not put it off.
    if (phase_ == Phase::AwaitHello && now - connectedAt_ > cfg.helloTimeout) {
        return drop(proto::ErrorCode::Timeout,
                    "no hello within " + std::to_string(cfg.helloTimeout.count()) + " ms");
    }
    if (now - lastHeard_ > cfg.idleTimeout) {
        drop(proto::ErrorCode::Timeout,
             "silent for " + std::to_string(cfg.idleTimeout.count()) + " ms");
    }
}

// The phase changes before the server is called, so the server hears of a client once, with the
// first reason given, even if clientEnded leads back here.
void RelayClient::end(proto::LeaveReason reason) {
    if (phase_ == Phase::Ended) return;
    phase_ = Phase::Ended;
    server_.clientEnded(*this, reason);
}

}  // namespace rs::relay
