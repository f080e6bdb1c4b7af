/*
 * Runs one WebSocket client connection as a chain of asynchronous steps: look-up, connect,
 * handshake, then a repeating read beside queued writes. Public calls post their work to the
 * stream's executor, where the socket, outbox_ and the writing and closing flags are handled.
 * Received messages and the error text cross to the caller under mutex_. Handlers hold a
 * shared_ptr to the session, which keeps it alive while work is pending. Endings meet in finish,
 * where the first one wins.
 */
#ifndef __EMSCRIPTEN__
#include "platform/net/BeastSession.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <chrono>

namespace rs {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// Name look-up, TCP connect and the opening handshake together; past this the game hears
// of a failure instead of waiting on a server that never answers.
constexpr auto kConnectTimeout = std::chrono::seconds(10);
}  // namespace

BeastSession::BeastSession(asio::io_context& io) : resolver_(io), ws_(io) {}

void BeastSession::start(WebSocketUrl url) {
    url_ = std::move(url);
    // start needs a shared_ptr owner already in place. A close that was requested earlier is
    // honoured before any network work begins.
    asio::post(ws_.get_executor(), [self = shared_from_this()] {
        if (self->closeRequested_) return self->closeOnIo();
        // Set once and not renewed, so connecting and the handshake share what is left of the same
        // ten seconds.
        beast::get_lowest_layer(self->ws_).expires_after(kConnectTimeout);
        self->resolver_.async_resolve(
            self->url_.host, std::to_string(self->url_.port),
            [self](beast::error_code ec, asio::ip::tcp::resolver::results_type results) {
                self->onResolved(ec, std::move(results));
            });
    });
}

void BeastSession::onResolved(beast::error_code ec, asio::ip::tcp::resolver::results_type results) {
    if (ec) return fail("could not find the host", ec);
    if (closeRequested_) return closeOnIo();
    beast::get_lowest_layer(ws_).async_connect(
        results, [self = shared_from_this()](beast::error_code e, const asio::ip::tcp::endpoint&) {
            self->onConnected(e);
        });
}

void BeastSession::onConnected(beast::error_code ec) {
    if (ec) return fail("could not connect", ec);
    if (closeRequested_) return closeOnIo();
    // Sends small messages at once instead of letting TCP hold them back to combine them.
    beast::get_lowest_layer(ws_).socket().set_option(asio::ip::tcp::no_delay(true));
    // A larger incoming message makes the read fail, which ends the connection.
    ws_.read_message_max(MessageConnection::kMaxMessageBytes);
    ws_.binary(true);
    ws_.async_handshake(url_.hostHeader(), url_.path,
                        [self = shared_from_this()](beast::error_code e) { self->onHandshake(e); });
}

void BeastSession::onHandshake(beast::error_code ec) {
    if (ec) return fail("the WebSocket handshake failed", ec);
    // From here the stream keeps its own time: no idle limit, so a quiet game stays
    // connected; the server decides how long silence may last.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout t =
        websocket::stream_base::timeout::suggested(beast::role_type::client);
    t.handshake_timeout = std::chrono::seconds(2);  // the closing handshake
    ws_.set_option(t);
    state_ = ConnectionState::Open;
    if (closeRequested_) return closeOnIo();
    readNext();
    // Messages sent while still connecting have been waiting in outbox_; this starts them, as no
    // write completion exists yet to do so.
    if (!outbox_.empty()) writeNext();
}

// Keeps one read pending at a time by calling itself once a message is stored. An error or a text
// message ends the loop, since neither path starts another read.
void BeastSession::readNext() {
    ws_.async_read(readBuffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            if (ec == websocket::error::closed) {
                auto r = self->ws_.reason();
                std::string why = "closed by the server (code " + std::to_string(r.code) + ")";
                if (!r.reason.empty()) why += ": " + std::string(r.reason.c_str());
                return self->finish(ConnectionState::Closed, why);
            }
            // After a requested close a failing read is expected, so it counts as Closed and not
            // as Failed.
            if (self->closeRequested_) return self->finish(ConnectionState::Closed, "closed");
            return self->fail("the connection broke", ec);
        }
        if (!self->ws_.got_binary()) {
            return self->finish(ConnectionState::Failed, "the server sent a text message");
        }
        auto data = self->readBuffer_.cdata();
        auto* p = static_cast<const std::uint8_t*>(data.data());
        {
            std::lock_guard lock(self->mutex_);
            self->inbox_.emplace_back(p, p + data.size());
        }
        // async_read appends to the buffer, so without this the next message would begin with the
        // bytes of this one.
        self->readBuffer_.consume(self->readBuffer_.size());
        self->readNext();
    });
}

// Only one write may be in flight on the stream, and writing_ guards that. The message stays at
// the front of outbox_ until the write completes because the buffer only refers to its bytes.
void BeastSession::writeNext() {
    writing_ = true;
    ws_.async_write(asio::buffer(outbox_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        self->writing_ = false;
                        if (ec) return self->fail("sending failed", ec);
                        self->outbox_.pop_front();
                        // The count covers waiting messages and the one being written, so it drops
                        // only when a write has succeeded.
                        --self->queued_;
                        // A close asked for during the write was put off by closeOnIo and is taken
                        // up here, ahead of any messages still queued.
                        if (self->closeRequested_) return self->closeOnIo();
                        if (!self->outbox_.empty()) self->writeNext();
                    });
}

void BeastSession::closeOnIo() {
    closeRequested_ = true;
    ConnectionState s = state_;
    if (s == ConnectionState::Closed || s == ConnectionState::Failed) return;
    if (s == ConnectionState::Connecting) {
        // The pending look-up, connect or handshake ends with an error that finish ignores.
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        return finish(ConnectionState::Closed, "closed before it opened");
    }
    // A close frame may not be sent while a write is in flight; the write's end comes back.
    if (writing_ || closing_) return;
    closing_ = true;
    ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
        self->finish(ConnectionState::Closed, "closed");
    });
}

// State and reason change together under the lock, and later calls return early. Closing the
// socket makes pending operations end with errors, whose own calls to finish then change nothing
// and keep the first reason.
void BeastSession::finish(ConnectionState end, std::string why) {
    {
        std::lock_guard lock(mutex_);
        ConnectionState s = state_;
        if (s == ConnectionState::Closed || s == ConnectionState::Failed) return;
        error_ = std::move(why);
        state_ = end;
    }
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void BeastSession::fail(const char* phase, beast::error_code ec) {
    if (closeRequested_) return finish(ConnectionState::Closed, "closed");
    finish(ConnectionState::Failed, std::string(phase) + ": " + ec.message());
}

std::string BeastSession::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// True means the message was accepted for sending, not that it arrived. Over the queue limit the
// whole connection is failed, not just this message, and finish is posted because it touches the
// socket.
bool BeastSession::send(Message message) {
    ConnectionState s = state_;
    if (s == ConnectionState::Closed || s == ConnectionState::Failed) return false;
    if (message.size() > MessageConnection::kMaxMessageBytes) return false;
    if (++queued_ > MessageConnection::kMaxQueuedMessages) {
        asio::post(ws_.get_executor(), [self = shared_from_this()] {
            self->finish(ConnectionState::Failed, "too many messages waiting to be sent");
        });
        return false;
    }
    asio::post(ws_.get_executor(), [self = shared_from_this(), m = std::move(message)]() mutable {
        if (self->closeRequested_ || self->state_ == ConnectionState::Failed) return;
        self->outbox_.push_back(std::move(m));
        // While connecting the message just waits; while a write is running, its completion picks
        // the message up.
        if (self->state_ == ConnectionState::Open && !self->writing_) self->writeNext();
    });
    return true;
}

// Does not look at the state, so messages that arrived before the connection ended can still be
// read afterwards, in order of arrival.
std::optional<BeastSession::Message> BeastSession::receive() {
    std::lock_guard lock(mutex_);
    if (inbox_.empty()) return std::nullopt;
    Message m = std::move(inbox_.front());
    inbox_.pop_front();
    return m;
}

void BeastSession::close() {
    // Returns at once. A repeated request finds the end state or closing_ set and starts no second
    // close.
    asio::post(ws_.get_executor(), [self = shared_from_this()] { self->closeOnIo(); });
}

}  // namespace rs
#endif
