#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

enum class ConnectionState {
    Connecting,  // messages sent now wait for the connection to open
    Open,
    Closed,  // closed by either end in an orderly way; error() says which
    Failed,  // could not connect, or broke; error() says why
};
const char* connectionStateName(ConnectionState s);

// A connection that carries whole binary messages to and from a WebSocket server. It knows
// nothing of what the messages mean. Every call returns at once and is made from one thread
// (the game's main loop): the native backend does its work on a background thread of its
// own and hands messages over through queues; the browser's arrives between frames.
//
//   auto c = MessageConnection::open("ws://127.0.0.1:8030");
//   c->send(bytes);                      // queued until the connection is open
//   while (auto m = c->receive()) ...    // each frame: the messages that arrived, in order
//   if (c->state() == ConnectionState::Failed) show(c->error());
class MessageConnection {
public:
    using Message = std::vector<std::uint8_t>;

    // Starts connecting to url, "ws://HOST:PORT[/PATH]" ("wss://" too in the browser). A
    // url that cannot be read gives a connection already Failed, with the reason.
    static std::unique_ptr<MessageConnection> open(std::string_view url);

    // Closes the connection if it is still open; messages not yet sent may be lost.
    virtual ~MessageConnection() = default;

    virtual ConnectionState state() const = 0;
    // Why the connection failed or closed; empty while it is connecting or open.
    virtual std::string error() const = 0;

    // Queues one message. False (and nothing sent) once the connection is closed or failed,
    // or when the message is larger than kMaxMessageBytes.
    virtual bool send(std::span<const std::uint8_t> message) = 0;
    // The oldest message received and not yet taken, if any. Messages that arrived before
    // the connection closed can still be taken after it.
    virtual std::optional<Message> receive() = 0;
    // Starts an orderly close; the state becomes Closed once it is done (or at once if the
    // connection never opened).
    virtual void close() = 0;

    // The largest message either way; a larger incoming one fails the connection.
    static constexpr std::size_t kMaxMessageBytes = 1 << 20;
    // Messages queued to send but not yet written; past this send() fails the connection,
    // as a server that stopped reading would otherwise grow the queue without end.
    static constexpr std::size_t kMaxQueuedMessages = 4096;
};

}  // namespace rs
