#pragma once
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/RelayProtocol.hpp"
#include "relay/RateBucket.hpp"
#include "relay/RelayConfig.hpp"

namespace rs::relay {

class RelayServer;

// One connection to the relay. It starts as HTTP: a WebSocket upgrade makes it a client of
// the protocol, GET /stats is answered and closed, anything else gets 404. Every message is
// checked here (size by the stream, then rate, kind and layout) before the server sees it.
class RelayClient : public std::enable_shared_from_this<RelayClient> {
public:
    enum class Phase { Http, AwaitHello, Lobby, Waiting, Paired, Ended };

    RelayClient(boost::asio::ip::tcp::socket socket, RelayServer& server, std::string address);
    void start();

    const std::string& address() const { return address_; }
    Phase phase() const { return phase_; }
    void setPhase(Phase p) { phase_ = p; }
    const std::string& buildId() const { return buildId_; }
    void setBuildId(std::string id) { buildId_ = std::move(id); }
    std::optional<relay_protocol::RoomCode> room;
    relay_protocol::Seat seat = relay_protocol::Seat::Host;

    // Queues a message to this client.
    void send(const relay_protocol::Message& m);
    // Queues a payload read from the other seat at readAt, to be written at due.
    void deliver(std::vector<std::uint8_t> bytes, Clock::time_point readAt, Clock::time_point due);
    // Ends the client for breaking a rule: the error goes out, then the connection closes.
    void drop(relay_protocol::ErrorCode code, const std::string& reason);
    // Ends the client at once, writing nothing more (the relay is stopping).
    void shutdown();
    // Drops the client if it has been silent too long.
    void checkTimeouts(Clock::time_point now);

private:
    struct Outgoing {
        std::vector<std::uint8_t> bytes;
        std::optional<Clock::time_point> readAt;  // a forwarded payload: when it was read
    };
    struct Held {
        Outgoing message;
        Clock::time_point due;
    };

    void onRequest(boost::beast::error_code ec);
    void answerHttp();
    void onAccepted(boost::beast::error_code ec);
    void readNext();
    void onMessage(Clock::time_point now);
    void queue(Outgoing o);
    void writeNext();
    void releaseHeld();
    void closeSoon();
    void end(relay_protocol::LeaveReason reason);

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    RelayServer& server_;
    std::string address_;
    Phase phase_ = Phase::Http;
    std::string buildId_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::deque<Outgoing> outbox_;
    std::deque<Held> held_;  // the test delay's queue, ordered by due time
    boost::asio::steady_timer heldTimer_;
    bool writing_ = false;
    bool closing_ = false;  // an error is on its way out; nothing more is read or queued
    Clock::time_point connectedAt_;
    Clock::time_point lastHeard_;
    RateBucket messages_;
};

}  // namespace rs::relay
