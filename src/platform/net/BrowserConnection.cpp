/*
 * Runs a WebSocket client connection on the browser's own socket. Socket events reach the object
 * through free functions that get it back from their userData pointer: opened() flushes what
 * send() queued while connecting, received() fills the inbox that receive() empties, and failed()
 * and closed() settle how the connection ended. Every end state goes through finish(), which keeps
 * the first one. The queues and flags have no lock, as events and public calls share one thread.
 */
#ifdef __EMSCRIPTEN__
#include "platform/net/BrowserConnection.hpp"

#include <emscripten/websocket.h>

#include "platform/net/FailedConnection.hpp"
#include "platform/net/WebSocketUrl.hpp"

namespace rs {

namespace {

// userData is the this pointer registered in the constructor, so the cast must name exactly that
// type.
BrowserConnection* owner(void* userData) {
    return static_cast<BrowserConnection*>(userData);
}

EM_BOOL onOpen(int, const EmscriptenWebSocketOpenEvent*, void* userData) {
    owner(userData)->opened();
    return EM_TRUE;
}

EM_BOOL onMessage(int, const EmscriptenWebSocketMessageEvent* e, void* userData) {
    owner(userData)->received(e->data, e->numBytes, e->isText);
    return EM_TRUE;
}

EM_BOOL onError(int, const EmscriptenWebSocketErrorEvent*, void* userData) {
    owner(userData)->failed();
    return EM_TRUE;
}

EM_BOOL onClose(int, const EmscriptenWebSocketCloseEvent* e, void* userData) {
    owner(userData)->closed(e->code, e->reason, e->wasClean);
    return EM_TRUE;
}

}  // namespace

// The parse only vets the address: its result is dropped and the browser gets the original text. A
// refusal still returns an object, so callers read the reason from error() and need no null check.
std::unique_ptr<MessageConnection> MessageConnection::open(std::string_view url) {
    std::string error;
    if (!WebSocketUrl::parse(url, error))
        return std::make_unique<FailedConnection>("bad address: " + error);
    if (!emscripten_websocket_is_supported())
        return std::make_unique<FailedConnection>("this browser has no WebSocket");
    return std::make_unique<BrowserConnection>(std::string(url));
}

BrowserConnection::BrowserConnection(const std::string& url) {
    EmscriptenWebSocketCreateAttributes attrs;
    emscripten_websocket_init_create_attributes(&attrs);
    attrs.url = url.c_str();
    attrs.protocols = nullptr;
    attrs.createOnMainThread = EM_TRUE;
    EMSCRIPTEN_WEBSOCKET_T s = emscripten_websocket_new(&attrs);
    // socket_ stays 0 on this path, which makes the destructor leave at once.
    if (s <= 0) {
        // An https page may not open a ws:// socket, among other refusals.
        finish(ConnectionState::Failed, "the browser refused to open a WebSocket to " + url);
        return;
    }
    socket_ = s;
    // Browser events wait until this code returns to the event loop, so none is lost between
    // creating the socket and hooking it.
    emscripten_websocket_set_onopen_callback(s, this, onOpen);
    emscripten_websocket_set_onmessage_callback(s, this, onMessage);
    emscripten_websocket_set_onerror_callback(s, this, onError);
    emscripten_websocket_set_onclose_callback(s, this, onClose);
}

BrowserConnection::~BrowserConnection() {
    if (socket_ <= 0) return;
    // The callbacks point at this object: unhook them before it goes.
    emscripten_websocket_set_onopen_callback(socket_, nullptr, nullptr);
    emscripten_websocket_set_onmessage_callback(socket_, nullptr, nullptr);
    emscripten_websocket_set_onerror_callback(socket_, nullptr, nullptr);
    emscripten_websocket_set_onclose_callback(socket_, nullptr, nullptr);
    emscripten_websocket_close(socket_, 1000, "");
    emscripten_websocket_delete(socket_);
}

bool BrowserConnection::send(std::span<const std::uint8_t> message) {
    if (state_ == ConnectionState::Closed || state_ == ConnectionState::Failed) return false;
    if (message.size() > kMaxMessageBytes) return false;
    if (state_ == ConnectionState::Connecting) {
        // The queue holds 4096 messages; one more ends the connection instead of merely being
        // refused.
        if (pending_.size() >= kMaxQueuedMessages) {
            finish(ConnectionState::Failed, "too many messages waiting to be sent");
            return false;
        }
        pending_.emplace_back(message.begin(), message.end());
        return true;
    }
    // The browser copies the bytes; a const cast only because the C interface lacks const.
    auto* data = const_cast<std::uint8_t*>(message.data());
    if (emscripten_websocket_send_binary(socket_, data, message.size()) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        finish(ConnectionState::Failed, "sending failed");
        return false;
    }
    return true;
}

std::optional<MessageConnection::Message> BrowserConnection::receive() {
    if (inbox_.empty()) return std::nullopt;
    Message m = std::move(inbox_.front());
    inbox_.pop_front();
    return m;
}

void BrowserConnection::close() {
    // Set before the socket is closed, so that closed() reports the caller's own close and not one
    // by the server.
    closeRequested_ = true;
    if (state_ == ConnectionState::Connecting) {
        pending_.clear();
        if (socket_ > 0) emscripten_websocket_close(socket_, 1000, "");
        // The state is final at once; a later close event from the socket reaches finish() and
        // changes nothing.
        finish(ConnectionState::Closed, "closed before it opened");
    } else if (state_ == ConnectionState::Open) {
        emscripten_websocket_close(socket_, 1000, "");
    }
}

void BrowserConnection::opened() {
    if (state_ != ConnectionState::Connecting) return;
    // This must come before the loop: while Connecting, send() would put each message back into
    // pending_ instead of on the socket.
    state_ = ConnectionState::Open;
    while (!pending_.empty() && state_ == ConnectionState::Open) {
        Message m = std::move(pending_.front());
        pending_.pop_front();
        send(m);
    }
}

void BrowserConnection::received(const std::uint8_t* data, std::size_t size, bool text) {
    if (state_ != ConnectionState::Open) return;
    if (text) return finish(ConnectionState::Failed, "the server sent a text message");
    if (size > kMaxMessageBytes) return finish(ConnectionState::Failed, "message too large");
    inbox_.emplace_back(data, data + size);
}

void BrowserConnection::failed() {
    // Only noted here, since an error event carries no cause: the close event that follows brings
    // the code and sets the state.
    sawError_ = true;
}

void BrowserConnection::closed(unsigned short code, const char* reason, bool clean) {
    if (closeRequested_) return finish(ConnectionState::Closed, "closed");
    // A clean close while open with code 1001 and reason bye reads: closed by the server (code
    // 1001): bye.
    std::string detail = " (code " + std::to_string(code) + ")";
    if (reason && *reason) detail += ": " + std::string(reason);
    // Browsers say little about why a socket failed, for privacy: the code is all there is.
    if (state_ == ConnectionState::Connecting) {
        finish(ConnectionState::Failed, "could not connect" + detail);
    } else if (clean && !sawError_) {
        finish(ConnectionState::Closed, "closed by the server" + detail);
    } else {
        finish(ConnectionState::Failed, "the connection broke" + detail);
    }
}

void BrowserConnection::finish(ConnectionState end, std::string why) {
    // A late close event must not overwrite the first cause, such as a text message from the
    // server.
    if (state_ == ConnectionState::Closed || state_ == ConnectionState::Failed) return;
    state_ = end;
    error_ = std::move(why);
}

}  // namespace rs
#endif
