#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "platform/net/RelayProtocol.hpp"
#include "relay/RateBucket.hpp"
#include "relay/RelayConfig.hpp"
#include "relay/RelayStats.hpp"
#include "relay/RoomCodes.hpp"

namespace rs::relay {

class RelayClient;

// The relay: accepts connections on one port (WebSocket clients and GET /stats), keeps the
// rooms and forwards each seat's payloads to the other seat. Everything runs on the one
// thread that runs the io_context, so nothing here is locked. Rooms share nothing, and a
// client's fault ends that client alone (and tells its room's other seat).
class RelayServer {
public:
    RelayServer(boost::asio::io_context& io, RelayConfig config);
    ~RelayServer();

    // Binds and starts accepting; false with the reason when the address cannot be bound.
    bool start(std::string& error);
    // Stops accepting and closes every client; the io_context then runs out of work.
    void stop();
    std::uint16_t port() const { return port_; }
    const RelayConfig& config() const { return config_; }
    RelayStats& stats() { return stats_; }
    int roomCount() const { return int(rooms_.size()); }
    int clientCount() const { return int(clients_.size()); }
    // Connections that speak the protocol (not the ones still in HTTP, such as /stats).
    int protocolClientCount() const;

    // Called by the clients, on the io thread.
    void handle(RelayClient& client, relay_protocol::Message message, Clock::time_point now);
    void clientEnded(RelayClient& client, relay_protocol::LeaveReason reason);
    // The moment a payload read now should be written to the other seat.
    Clock::time_point deliveryTime(Clock::time_point now);

private:
    struct Room {
        RelayClient* seats[2] = {nullptr, nullptr};
    };
    struct Address {
        int clients = 0;
        std::optional<RateBucket> roomRequests;
    };

    void acceptNext();
    void sweep();
    void scheduleSweep();
    bool takeRoomRequest(RelayClient& client, Clock::time_point now);
    void createRoom(RelayClient& client, Clock::time_point now);
    void joinRoom(RelayClient& client, const relay_protocol::RoomCode& code, Clock::time_point now);
    void forward(RelayClient& from, std::vector<std::uint8_t> payload, Clock::time_point now);

    boost::asio::io_context& io_;
    RelayConfig config_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer sweepTimer_;
    boost::asio::steady_timer acceptRetry_;
    std::uint16_t port_ = 0;
    bool stopped_ = false;

    std::unordered_map<RelayClient*, std::shared_ptr<RelayClient>> clients_;
    std::map<std::string, Address> addresses_;
    std::map<relay_protocol::RoomCode, Room> rooms_;
    RoomCodes codes_;
    RelayStats stats_;
    std::mt19937 jitter_{std::random_device{}()};
};

}  // namespace rs::relay
