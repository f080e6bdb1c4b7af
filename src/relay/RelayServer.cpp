/*
 * Accepts connections, pairs clients by room code and passes payloads between the two seats.
 * clients_ owns the connections while rooms only point at them, so clientEnded must close a
 * client's room as it leaves the map. Messages arrive through handle, where the client's phase
 * decides what is allowed: hello, then lobby, then waiting or paired, and back to the lobby when
 * the other seat leaves. A periodic sweep enforces the silence limits and forgets unused
 * addresses. The maps have no lock, so the handlers must not run at the same time.
 */
#include "relay/RelayServer.hpp"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <vector>

#include "relay/RelayClient.hpp"

namespace rs::relay {

namespace asio = boost::asio;
using asio::ip::tcp;
namespace proto = relay_protocol;

RelayServer::RelayServer(asio::io_context& io, RelayConfig config)
    : io_(io), config_(std::move(config)), acceptor_(io), sweepTimer_(io), acceptRetry_(io) {}

RelayServer::~RelayServer() {
    stop();
}

bool RelayServer::start(std::string& error) {
    boost::system::error_code ec;
    tcp::resolver resolver(io_);
    auto found = resolver.resolve(config_.host, std::to_string(config_.port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) {
        error = "cannot resolve " + config_.host + ": " + ec.message();
        return false;
    }
    // Only the first address found is used. The steps below stop at the first failure, whose code
    // goes into the message.
    tcp::endpoint at = found.begin()->endpoint();
    acceptor_.open(at.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(at, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + config_.host + ":" + std::to_string(config_.port) + ": " +
                ec.message();
        return false;
    }
    // Asked of the socket, because with port 0 the system has chosen one.
    port_ = acceptor_.local_endpoint().port();
    acceptNext();
    scheduleSweep();
    return true;
}

// The clients are shut down from a copy after the maps are cleared: the copy keeps them alive
// through the loop, and shutdown does not call clientEnded. stopped_ halts handlers that were
// already queued and makes a second call harmless.
void RelayServer::stop() {
    if (stopped_) return;
    stopped_ = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    sweepTimer_.cancel();
    acceptRetry_.cancel();
    auto all = clients_;
    clients_.clear();
    rooms_.clear();
    for (auto& [p, c] : all) c->shutdown();
}

int RelayServer::protocolClientCount() const {
    return int(std::count_if(clients_.begin(), clients_.end(), [](const auto& e) {
        return e.second->phase() != RelayClient::Phase::Http;
    }));
}

void RelayServer::acceptNext() {
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (stopped_) return;
        if (ec) {
            // Out of descriptors and the like: try again shortly rather than spin.
            acceptRetry_.expires_after(Millis(50));
            return acceptRetry_.async_wait([this](boost::system::error_code e) {
                if (!e && !stopped_) acceptNext();
            });
        }
        boost::system::error_code e;
        std::string address = socket.remote_endpoint(e).address().to_string();
        // The lookup creates an entry for a new address even if the connection is refused; the
        // sweep removes it later. By default the 17th connection from one address is refused.
        if (e || int(clients_.size()) >= config_.maxClients ||
            addresses_[address].clients >= config_.maxClientsPerAddress) {
            stats_.refusedConnection();
            socket.close(e);
        } else {
            auto client = std::make_shared<RelayClient>(std::move(socket), *this, address);
            clients_[client.get()] = client;
            ++addresses_[address].clients;
            client->start();
        }
        acceptNext();
    });
}

void RelayServer::scheduleSweep() {
    // A quarter of the shorter timeout, kept between 10 and 100 ms: the defaults give 100, while a
    // 20 ms hello limit gives 5 and is raised to 10.
    auto every = std::min({Millis(100), config_.helloTimeout / 4, config_.idleTimeout / 4});
    sweepTimer_.expires_after(std::max(every, Millis(10)));
    sweepTimer_.async_wait([this](boost::system::error_code ec) {
        if (!ec && !stopped_) sweep();
    });
}

void RelayServer::sweep() {
    auto now = Clock::now();
    // A timeout drops a client and so changes clients_, and may end the other seat too; the copy
    // keeps the loop and the objects valid.
    std::vector<std::shared_ptr<RelayClient>> all;
    all.reserve(clients_.size());
    for (auto& [p, c] : clients_) all.push_back(c);
    for (auto& c : all) c->checkTimeouts(now);
    // An address is forgotten once it has no connection and its bucket has refilled.
    for (auto it = addresses_.begin(); it != addresses_.end();) {
        // Forgetting sooner would hand the address a new burst on its next request. By default an
        // empty bucket takes a minute to refill.
        bool idle = it->second.clients == 0 &&
                    (!it->second.roomRequests || it->second.roomRequests->full(now));
        it = idle ? addresses_.erase(it) : std::next(it);
    }
    scheduleSweep();
}

void RelayServer::handle(RelayClient& client, proto::Message message, Clock::time_point now) {
    using Phase = RelayClient::Phase;
    proto::Kind kind = proto::kindOf(message);
    // Answered even before the hello, without moving the phase on.
    if (kind == proto::Kind::Ping)
        return client.send(proto::Pong{std::get<proto::Ping>(message).token});
    switch (client.phase()) {
        case Phase::AwaitHello: {
            if (kind != proto::Kind::Hello)
                return client.drop(proto::ErrorCode::BadMessage, "the first message must be hello");
            auto& hello = std::get<proto::Hello>(message);
            if (hello.protocolVersion != proto::kVersion) {
                return client.drop(proto::ErrorCode::ProtocolMismatch,
                                   "this relay speaks protocol " + std::to_string(proto::kVersion) +
                                       ", the client " + std::to_string(hello.protocolVersion));
            }
            client.setBuildId(hello.buildId);
            client.setPhase(Phase::Lobby);
            return client.send(
                proto::Welcome{proto::kVersion, std::uint32_t(config_.idleTimeout.count())});
        }
        case Phase::Lobby:
            if (kind == proto::Kind::CreateRoom) return createRoom(client, now);
            if (kind == proto::Kind::JoinRoom)
                return joinRoom(client, std::get<proto::JoinRoom>(message).code, now);
            // A payload that crossed the peer's leaving on the way is no fault.
            if (kind == proto::Kind::Payload) return;
            return client.drop(proto::ErrorCode::BadMessage,
                               std::string(proto::kindName(kind)) + " out of turn");
        case Phase::Waiting:
            if (kind == proto::Kind::Payload) return;  // nobody to send it to yet
            return client.drop(proto::ErrorCode::BadMessage,
                               std::string(proto::kindName(kind)) + " while in a room");
        case Phase::Paired:
            if (kind == proto::Kind::Payload)
                return forward(client, std::move(std::get<proto::Payload>(message).bytes), now);
            return client.drop(proto::ErrorCode::BadMessage,
                               std::string(proto::kindName(kind)) + " while in a room");
        case Phase::Http:
        case Phase::Ended:
            return;
    }
}

// The bucket belongs to the address, so reconnecting does not renew it, and it is made on the
// first request. The defaults allow 20 at once, then one every 3 s. On false the client has
// already been dropped, so the caller just returns.
bool RelayServer::takeRoomRequest(RelayClient& client, Clock::time_point now) {
    Address& a = addresses_[client.address()];
    if (!a.roomRequests)
        a.roomRequests.emplace(config_.roomRequestsBurst, config_.roomRequestsPerMinute / 60.0,
                               now);
    if (a.roomRequests->take(now)) return true;
    client.drop(proto::ErrorCode::TooManyJoins,
                "too many room requests from this address; try again in a minute");
    return false;
}

void RelayServer::createRoom(RelayClient& client, Clock::time_point now) {
    if (!takeRoomRequest(client, now)) return;
    if (int(rooms_.size()) >= config_.maxRooms)
        return client.drop(proto::ErrorCode::RelayFull, "the relay has no free room");
    proto::RoomCode code = codes_.next();
    while (rooms_.count(code)) code = codes_.next();
    rooms_[code].seats[0] = &client;
    client.room = code;
    client.seat = proto::Seat::Host;
    // The phase is set before sending, because a send that overflows the queue ends the client and
    // a later setPhase would undo that.
    client.setPhase(RelayClient::Phase::Waiting);
    client.send(proto::RoomCreated{code});
}

void RelayServer::joinRoom(RelayClient& client, const proto::RoomCode& code,
                           Clock::time_point now) {
    if (!takeRoomRequest(client, now)) return;
    auto it = rooms_.find(code);
    if (it == rooms_.end())
        return client.drop(proto::ErrorCode::NoSuchRoom, "no room " + proto::codeText(code));
    Room& room = it->second;
    if (room.seats[1])
        return client.drop(proto::ErrorCode::RoomFull,
                           "room " + proto::codeText(code) + " is full");
    // The host seat is filled for as long as a room exists: createRoom sets it at once and
    // clientEnded erases the room when either side leaves.
    RelayClient& host = *room.seats[0];
    if (host.buildId() != client.buildId()) {
        return client.drop(
            proto::ErrorCode::BuildMismatch,
            "the host runs build " + host.buildId() + ", this game " + client.buildId());
    }
    room.seats[1] = &client;
    client.room = code;
    client.seat = proto::Seat::Guest;
    host.setPhase(RelayClient::Phase::Paired);
    client.setPhase(RelayClient::Phase::Paired);
    host.send(proto::PeerJoined{proto::Seat::Host, client.buildId()});
    client.send(proto::PeerJoined{proto::Seat::Guest, host.buildId()});
}

// With a delay of 100 ms and a jitter of 30 the result lies 70 to 130 ms after now. The order of
// messages is kept by RelayClient::deliver, not here.
Clock::time_point RelayServer::deliveryTime(Clock::time_point now) {
    if (config_.testDelay.count() == 0 && config_.testJitter.count() == 0) return now;
    std::uniform_int_distribution<long long> jitter(-config_.testJitter.count(),
                                                    config_.testJitter.count());
    auto delay = std::max(Millis(0), config_.testDelay + Millis(jitter(jitter_)));
    return now + delay;
}

// Called only in the Paired phase, where from.room is set. now is passed on as the read time, from
// which the receiving client measures how long forwarding took.
void RelayServer::forward(RelayClient& from, std::vector<std::uint8_t> payload,
                          Clock::time_point now) {
    auto it = rooms_.find(*from.room);
    if (it == rooms_.end()) return;
    RelayClient* to = it->second.seats[from.seat == proto::Seat::Host ? 1 : 0];
    if (!to) return;
    to->deliver(proto::write(proto::Payload{std::move(payload)}), now, deliveryTime(now));
}

// Either seat's leaving ends the room and sends the other back to the lobby, free to create or
// join again.
void RelayServer::clientEnded(RelayClient& client, proto::LeaveReason reason) {
    if (client.room) {
        auto it = rooms_.find(*client.room);
        if (it != rooms_.end()) {
            RelayClient* other = it->second.seats[client.seat == proto::Seat::Host ? 1 : 0];
            rooms_.erase(it);
            if (other) {
                // The room link is cleared before the send: if that send ends the other client
                // too, the nested call finds no room to close.
                other->room.reset();
                other->setPhase(RelayClient::Phase::Lobby);
                other->send(proto::PeerLeft{reason});
            }
        }
        client.room.reset();
    }
    auto a = addresses_.find(client.address());
    if (a != addresses_.end()) --a->second.clients;
    // Drops the server's ownership, so nothing here may touch the client afterwards.
    clients_.erase(&client);
}

}  // namespace rs::relay
